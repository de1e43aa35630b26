#include "app/program.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QScreen>

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/splash.h"
#include "services/qt_platform.h"
#include "services/sdl_audio_engine.h"

namespace velmora {

ProgramWindows::ProgramWindows() = default;
ProgramWindows::ProgramWindows(ProgramWindows&&) noexcept = default;
ProgramWindows& ProgramWindows::operator=(ProgramWindows&&) noexcept = default;

ProgramWindows::~ProgramWindows() {
    window.reset();
    splash.reset();
}

void InstallFontSubstitutes() {
    const QStringList song = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC")};
    for (const char* name : {"MS Song", "Ms song", "SimSun", "宋体"}) {
        QFont::insertSubstitutions(QString::fromUtf8(name), song);
    }
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif CJK SC")});
    QFont::insertSubstitutions(QStringLiteral("Arial"),
                               {QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
}

ProgramWindows StartProgram(AppContext& context) {
    ProgramWindows windows;
    windows.splash = std::make_unique<Tsplash>();
    windows.splash->placeOnScreen();
    windows.splash->show();
    windows.splash->repaint();
    QApplication::setApplicationDisplayName(QStringLiteral("Velmora"));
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
    InstallFontSubstitutes();
    QtPlatform platform;
    const std::unique_ptr<audio::AudioEngine> engine = CreateAudioEngine();
    AppContext context(ProgramPaths(), platform, *engine);
    int code = 0;
    {
        ProgramWindows windows = StartProgram(context);
        platform.setOwner(windows.window.get());
        code = QApplication::exec();
        if (windows.splash && windows.splash->isVisible()) windows.splash->close();
    }
    return code;
}

}  // namespace velmora
