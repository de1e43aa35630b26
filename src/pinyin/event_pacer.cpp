#include "pinyin/event_pacer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace velmora {

void QtEventPacer::processPendingEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool QtEventPacer::wait(int ms) {
    // A quitting application ends every local loop at once; report that instead of
    // pretending the time has passed, so callers stop rather than rush on.
    QEventLoop loop;
    bool elapsed = false;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        elapsed = true;
        loop.quit();
    });
    timer.start(ms);
    loop.exec();
    return elapsed;
}

}  // namespace velmora
