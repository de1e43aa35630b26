/*
 * Builds a main window for tests over a temporary program folder, a fake platform and a fake audio
 * engine. The constructor only writes option.ini and sets the reported language id, and start()
 * then builds the context and the window, so tests write option.ini and data files before calling
 * start().
 */
#pragma once

#include <QString>
#include <memory>

#include "app/app_context.h"
#include "app/main_window.h"
#include "support/fake_audio_engine.h"
#include "support/fake_platform.h"
#include "support/program_folder_fixture.h"

namespace velmora::testing {

// A main window over a fresh program folder with the given option.ini text.
struct MainWindowFixture {
    TempProgramFolder folder;
    FakePlatform platform;
    FakeAudioEngine engine;
    std::unique_ptr<AppContext> context;
    // Declared after context, so it is destroyed first while the context it holds a reference to
    // still exists.
    std::unique_ptr<MainWindow> window;

    explicit MainWindowFixture(const QString& options = QString(),
                               std::uint16_t languageId = 1033) {
        // A null string writes no option.ini at all, while an empty but non-null string would
        // write an empty file.
        if (!options.isNull()) folder.writeText(QStringLiteral("option.ini"), options);
        platform.languageId = languageId;
    }
    MainWindow& start() {
        context = std::make_unique<AppContext>(folder.paths(), platform, engine);
        window = std::make_unique<MainWindow>(*context);
        return *window;
    }
};

}  // namespace velmora::testing
