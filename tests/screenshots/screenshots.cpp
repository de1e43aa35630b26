// Renders the main window on each page to PNG files, for looking at the program without a
// desktop: velmora-screenshots OUTDIR WIDTHxHEIGHT [page ...]
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <cstdio>

#include "app/app_context.h"
#include "app/appearance.h"
#include "app/main_window.h"
#include "app/page.h"
#include "app/program.h"
#include "services/null_audio_engine.h"
#include "support/fake_platform.h"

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
        const QString file = out + QLatin1Char('/') + page + (recorder ? "-recorder" : "") +
                             QStringLiteral(".png");
        window.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
