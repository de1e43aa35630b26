// Renders the main window on each page to PNG files, for looking at the program without a
// desktop: velmora-screenshots OUTDIR WIDTHxHEIGHT [page ...]
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <cstdio>

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/program.h"
#include "services/null_audio_engine.h"
#include "support/fake_platform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR WIDTHxHEIGHT [page ...]\n", argv[0]);
        return 2;
    }
    velmora::InstallFontSubstitutes();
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
    for (const QString& page : pages) {
        window.ShowPage(page);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        const QString file = out + QLatin1Char('/') + page + QStringLiteral(".png");
        window.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
