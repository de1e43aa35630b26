#pragma once

#include <memory>

namespace velmora {

namespace audio {
class AudioEngine;
}

class AppContext;
class MainWindow;
class Tsplash;

// The windows of a started program.
struct ProgramWindows {
    std::unique_ptr<Tsplash> splash;
    std::unique_ptr<MainWindow> window;
    ProgramWindows();
    ProgramWindows(ProgramWindows&&) noexcept;
    ProgramWindows& operator=(ProgramWindows&&) noexcept;
    ~ProgramWindows();
};

// Program entry up to the event loop: the splash, the main window with its start-up
// sequence, and the main window shown maximised. Needs a QApplication.
ProgramWindows StartProgram(AppContext& context);

// The audio engine the program plays through.
std::unique_ptr<audio::AudioEngine> CreateAudioEngine();

// The whole program: entry, event loop, and the end of the process.
int RunProgram(int argc, char** argv);

}  // namespace velmora
