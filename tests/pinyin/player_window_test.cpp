#include <QLabel>
#include <QtTest>

#include "app/app_context.h"
#include "app/main_window.h"
#include "pinyin/event_pacer.h"
#include "support/fake_audio_engine.h"
#include "support/fake_platform.h"
#include "support/program_folder_fixture.h"

using namespace velmora;

namespace {

class NoWaitPacer : public EventPacer {
public:
    void processPendingEvents() override {}
    bool wait(int) override { return true; }
};

}  // namespace

// The program's one syllable player, seen from the main window.
class PlayerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void writesEachNumberedFormIntoTheScratchLabel() {
        velmora::testing::TempProgramFolder folder;
        velmora::testing::FakePlatform platform;
        velmora::testing::FakeAudioEngine engine;
        engine.opens = [](const QString&) { return true; };
        NoWaitPacer pacer;
        AppContext context(folder.paths(), platform, engine);
        context.syllables.setPacer(pacer);
        {
            MainWindow window(context);
            engine.events.clear();  // start-up opens the first initial's model sound
            context.syllables.PlayPinyinSyllables(QString::fromUtf8("nǚ ér"));
            QCOMPARE(window.TntLabel16->text(), QString("er2"));
        }
        // The player outlives the window: it must not reach for its label, and, the program
        // ending with its window, it plays nothing more.
        context.syllables.PlayPinyinSyllables(QString::fromUtf8("mā"));
        QCOMPARE(engine.openedPaths().size(), 2);
    }
};

QTEST_MAIN(PlayerWindowTest)
#include "player_window_test.moc"
