// Renders the main window on each page to PNG files, for looking at the program without a
// desktop: velmora-screenshots OUTDIR WIDTHxHEIGHT [page ...]
// A page may be followed by "+recorder" (the recorder panel over it) and by steps, each
// "@NAME" (clicks the button of that objectName) or "@NAME#ROW" (chooses a row of that list
// or grid's first column, or an entry of that combo box), run in order once the page is
// entered; a control that is no button (a picture) is clicked with the mouse, and
// "@wait#MS" lets the program run MS milliseconds, timers included:
// velmora-screenshots out 1024x768 kyyd@button_kwyd2@TntListBox6#9
// velmora-screenshots out 1024x768 kecheng@Cmb_selectlesson#29@qwld@wait#1300
#include <QAbstractButton>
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

void MouseClick(QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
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
    for (const QString& request : pages) {
        QStringList steps = request.split(QLatin1Char('@'));
        QString page = steps.takeFirst();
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
        QString name = page + (recorder ? "-recorder" : "");
        for (const QString& step : std::as_const(steps)) {
            const QString control = step.section(QLatin1Char('#'), 0, 0);
            bool hasRow = false;
            const int row = step.section(QLatin1Char('#'), 1).toInt(&hasRow);
            QWidget* w = window.page(page)->findChild<QWidget*>(control);
            if (control == QLatin1String("wait") && !w && hasRow) {
                RunFor(row);
            } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && hasRow) {
                combo->setCurrentIndex(row);
                emit combo->activated(row);
            } else if (auto* list = qobject_cast<velmora::ListBox*>(w); list && hasRow) {
                list->choose(row);
            } else if (auto* grid = qobject_cast<velmora::StringGrid*>(w); grid && hasRow) {
                grid->choose(0, row);
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                button->click();
            } else if (w && !hasRow) {
                MouseClick(w);
            } else {
                std::fprintf(stderr, "no control %s to use on %s\n", qPrintable(step), qPrintable(page));
                return 1;
            }
            name += QLatin1Char('-') + QString(step).replace(QLatin1Char('#'), QLatin1Char('-'));
            // Items a rebuild replaced go before the next step looks for a control.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        const QString file = out + QLatin1Char('/') + name + QStringLiteral(".png");
        window.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
