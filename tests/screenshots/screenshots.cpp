// Renders the main window on each page to PNG files, for looking at the program without a
// desktop: velmora-screenshots OUTDIR WIDTHxHEIGHT [page ...]
//
// A page may be followed by steps that bring it into a state before the picture, each after
// a colon: "NAME" clicks the visible control of that objectName, "NAME=ROW" chooses entry ROW
// of a combo or list box (as the learner does), "wait:MS" lets the program run MS
// milliseconds (timers included). For example "kecheng:Cmb_selectlesson=29:qwld:wait:1300".
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <cstdio>

#include "app/app_context.h"
#include "app/appearance.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/page.h"
#include "app/program.h"
#include "services/null_audio_engine.h"
#include "support/fake_platform.h"

namespace {

void Click(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
}

// Runs one state step on the window; false (with a message) for a step it cannot run.
bool RunStep(QWidget& window, const QString& step) {
    const QString name = step.section(QLatin1Char('='), 0, 0);
    QWidget* target = nullptr;
    for (QWidget* w : window.findChildren<QWidget*>(name)) {
        if (w->isVisible()) target = w;
    }
    if (!target) {
        std::fprintf(stderr, "no visible control %s\n", qPrintable(name));
        return false;
    }
    if (!step.contains(QLatin1Char('='))) {
        Click(target);
        return true;
    }
    const int row = step.section(QLatin1Char('='), 1).toInt();
    if (auto* combo = qobject_cast<QComboBox*>(target)) {
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    } else if (auto* list = qobject_cast<velmora::ListBox*>(target)) {
        list->choose(row);
    } else {
        std::fprintf(stderr, "%s is no combo or list box\n", qPrintable(name));
        return false;
    }
    return true;
}

void RunFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR WIDTHxHEIGHT [page ...]\n", argv[0]);
        return 2;
    }
    velmora::InstallAppearance();
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QStringList size = QString::fromLatin1(argv[2]).split(QLatin1Char('x'));
    QDir().mkpath(out);
    velmora::testing::FakePlatform platform;
    velmora::audio::NullAudioEngine engine;
    velmora::AppContext context(velmora::ProgramPaths(QStringLiteral(VELMORA_PROGRAM_DIR)), platform,
                                engine);
    velmora::MainWindow window(context);
    window.setGeometry(0, 0, size.value(0).toInt(), size.value(1).toInt());
    window.show();
    QStringList pages;
    for (int i = 3; i < argc; ++i) pages << QString::fromLatin1(argv[i]);
    if (pages.isEmpty()) {
        for (int i = 0; i < window.Notebook1->count(); ++i) {
            pages << window.Notebook1->widget(i)->objectName();
        }
    }
    for (QString page : pages) {
        QStringList steps = page.split(QLatin1Char(':'));
        page = steps.takeFirst();
        const QString state = steps.isEmpty() ? QString() : QLatin1Char('-') + steps.join(QLatin1Char('-'));
        // "page+recorder" shows the recorder panel over the page.
        const bool recorder = page.endsWith(QLatin1String("+recorder"));
        page.remove(QStringLiteral("+recorder"));
        if (QWidget* panel = window.findChild<QWidget*>(QStringLiteral("panel_ld"))) {
            panel->setVisible(recorder);
            panel->raise();
        }
        // Entered as from its navigation item, so that the page shows what a learner sees.
        window.ShowPage(page);
        if (velmora::Page* object = window.pages().page(page)) object->NavigationEntry();
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        for (int i = 0; i < steps.size(); ++i) {
            if (steps[i] == QLatin1String("wait") && i + 1 < steps.size()) {
                RunFor(steps[++i].toInt());
            } else if (!RunStep(window, steps[i])) {
                return 1;
            }
            for (int j = 0; j < 5; ++j) QCoreApplication::processEvents();
        }
        QString file = out + QLatin1Char('/') + page + (recorder ? "-recorder" : "") + state + QStringLiteral(".png");
        file.replace(QLatin1Char('='), QLatin1Char('-'));
        window.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
