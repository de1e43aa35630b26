/*
 * Starts and runs the application. RunProgram creates the QApplication, the platform, the audio
 * engine and the context, then calls StartProgram. StartProgram shows the splash and builds the
 * main window, handing it the splash. The windows live in an inner scope of RunProgram, so they
 * are destroyed before the context, platform and engine they use.
 */
#include "app/program.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include "app/app_context.h"
#include "app/appearance.h"
#include "app/main_window.h"
#include "app/splash.h"
#include "services/qt_platform.h"
#include "services/sdl_audio_engine.h"

namespace velmora {

ProgramWindows::ProgramWindows() = default;
ProgramWindows::ProgramWindows(ProgramWindows&&) noexcept = default;
ProgramWindows& ProgramWindows::operator=(ProgramWindows&&) noexcept = default;

ProgramWindows::~ProgramWindows() {
    // The main window goes first, because it was given a raw pointer to the splash.
    window.reset();
    splash.reset();
}

ProgramWindows StartProgram(AppContext& context) {
    InstallAppearance();
    ProgramWindows windows;
    windows.splash = std::make_unique<Tsplash>();
    windows.splash->placeOnScreen();
    // Painted before any start-up work begins: the window system must have mapped it
    // first, or the paint goes nowhere and the splash stays blank until start-up ends.
    windows.splash->ShowPainted();
    windows.window = std::make_unique<MainWindow>(context, windows.splash.get());
    windows.window->ShowMaximisedWindow();
    return windows;
}

std::unique_ptr<audio::AudioEngine> CreateAudioEngine() {
    return std::make_unique<audio::SdlAudioEngine>();
}

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    InstallAppearance();
    QtPlatform platform;
    const std::unique_ptr<audio::AudioEngine> engine = CreateAudioEngine();
    AppContext context(ProgramPaths(), platform, *engine);
    int code = 0;
    {
        ProgramWindows windows = StartProgram(context);
        // The platform gets the main window as its owner only after StartProgram returns.
        platform.setOwner(windows.window.get());
        code = QApplication::exec();
        // If the event loop ends while the splash is still up, it is closed before the windows are
        // destroyed.
        if (windows.splash && windows.splash->isVisible()) windows.splash->close();
    }
    return code;
}

}  // namespace velmora
