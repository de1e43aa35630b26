// Program entry to main window shown, against a bare Qt window's start-up in the same run.
#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/app_context.h"
#include "app/appearance.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/splash.h"
#include "services/audio_engine.h"
#include "services/qt_platform.h"

namespace {

// Runs the event loop in slices of at most 5 ms until the widget is visible, has a native window
// and that window is exposed. One more full pass then handles pending paints. This never returns
// if the window is never exposed.
void WaitUntilExposed(QWidget* w) {
    while (!(w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed())) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QCoreApplication::processEvents();
}

// Takes its argument by value so sorting leaves the caller's vector alone. For an even count it
// picks the upper middle value. It needs at least one value.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // A silent device, so that no "no sound device" message waits for a click.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    velmora::InstallAppearance();
    const velmora::ProgramPaths paths(QStringLiteral(VELMORA_PROGRAM_DIR));
    constexpr int kRuns = 15;

    std::vector<double> bare, program;
    // Each run times the bare widget and then the program, so both meet the same conditions.
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        {
            QWidget w;
            w.resize(1016, 709);
            w.showMaximized();
            WaitUntilExposed(&w);
            bare.push_back(t.nsecsElapsed() / 1e6);
        }
        // Work left by the destroyed windows is handled here, outside the timed spans.
        QCoreApplication::processEvents();

        t.restart();
        {
            velmora::QtPlatform platform;
            const auto engine = velmora::CreateAudioEngine();
            velmora::AppContext context(paths, platform, *engine);
            velmora::ProgramWindows windows = velmora::StartProgram(context);
            WaitUntilExposed(windows.window.get());
            program.push_back(t.nsecsElapsed() / 1e6);
        }
        QCoreApplication::processEvents();
    }
    const double b = Median(bare), p = Median(program);
    std::printf("bare Qt window: %.1f ms (median of %d)\n", b, kRuns);
    std::printf("velmora entry to main window shown: %.1f ms (median of %d)\n", p, kRuns);
    // A ratio above 1 means the program takes longer than the bare window.
    std::printf("startup ratio %.2f\n", p / b);
    return 0;
}
