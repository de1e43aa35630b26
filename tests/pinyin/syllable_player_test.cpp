/*
 * Tests SyllablePlayer, which splits pinyin text at spaces, maps each marked syllable to a
 * numbered sound file under data/mp3 and plays the files in turn through SoundService.
 * LoggingPacer writes event passes and waits into the FakeAudioEngine's own event list. One log
 * therefore shows opens, plays, frees, passes and waits in order. Its hooks let a test call back
 * into the player or inspect it mid-sequence. PlayerFixture wires these together over a temporary
 * program folder.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <functional>

#include "pinyin/event_pacer.h"
#include "pinyin/syllable_player.h"
#include "services/sound.h"
#include "support/fake_audio_engine.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

using testing::FakeAudioEngine;
using testing::TempProgramFolder;

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Writes event passes and waits into the engine's log, so that one list shows the order of
// everything; a hook runs inside chosen event passes or waits.
class LoggingPacer : public EventPacer {
public:
    explicit LoggingPacer(FakeAudioEngine& engine) : engine_(engine) {}

    // Receives a 1-based count of the passes that ran while a hook was set; passes made before it
    // was assigned are not counted.
    std::function<void(int pass)> onEvents;
    std::function<void()> onWait;
    // Returned from each wait; false stands for the program quitting during that wait.
    bool waitsEnd = true;

    void processPendingEvents() override {
        engine_.events.append({QStringLiteral("events"), QString(), false});
        if (onEvents) onEvents(++passes_);
    }
    bool wait(int ms) override {
        engine_.events.append({QStringLiteral("wait"), QString::number(ms), false});
        if (onWait) onWait();
        return waitsEnd;
    }

private:
    FakeAudioEngine& engine_;
    int passes_ = 0;
};

// Members are initialised in declaration order, so folder and engine exist before sound, pacer and
// player take references to them.
struct PlayerFixture {
    TempProgramFolder folder;
    FakeAudioEngine engine;
    SoundService sound{engine, folder.paths()};
    LoggingPacer pacer{engine};
    SyllablePlayer player{sound, folder.paths(), pacer};

    void addSounds(const QStringList& names) {
        // Writes a tiny file holding only an ID3 header, so that a sound with that name exists on
        // disk.
        for (const QString& name : names) folder.writeBytes("data/mp3/" + name + ".mp3", "ID3");
    }

    // The log as short lines: "open ma1", "events", "play ma1", "wait 800", "free ma1".
    QStringList log() const {
        QStringList out;
        for (const auto& e : engine.events) {
            if (e.what == QLatin1String("events")) {
                out << e.what;
            } else if (e.what == QLatin1String("wait")) {
                out << "wait " + e.path;
            } else {
                out << e.what + ' ' + QFileInfo(e.path).completeBaseName() +
                           (e.what == QLatin1String("play") && e.restart ? " restart" : "");
            }
        }
        return out;
    }
    QStringList requested() const {
        QStringList out;
        for (const QString& path : engine.openedPaths()) out << QFileInfo(path).fileName();
        return out;
    }
};

TEST(SyllablePlayer, RequestsOneFilePerSyllable) {
    // A syllable that NumberedSyllable rejects, such as m, opens no file but still uses one of the
    // ten passes. So ten m's leave mā unplayed, and twelve ma syllables give only ten files. An
    // empty piece, from a leading or doubled space, ends the run.
    const std::pair<const char*, QStringList> cases[] = {
        {"mā ma", {"ma1.mp3", "ma0.mp3"}},
        {"ɡuó jiā", {"guo2.mp3", "jia1.mp3"}},
        {"nǚ ér", {"nv3.mp3", "er2.mp3"}},
        {"lü", {"lü0.mp3"}},
        {"hǎo ā", {"hao3.mp3", "a1.mp3"}},
        {"Mā", {"Ma1.mp3"}},
        {"zhōng guó ", {"zhong1.mp3", "guo2.mp3"}},
        {"huār hǎo", {"huar1.mp3", "hao3.mp3"}},
        {"m hǎo", {"hao3.mp3"}},
        {"mā  ma", {"ma1.mp3"}},
        {"mā má mǎ mà ma mā má mǎ mà ma mā má",
         {"ma1.mp3", "ma2.mp3", "ma3.mp3", "ma4.mp3", "ma0.mp3", "ma1.mp3", "ma2.mp3", "ma3.mp3",
          "ma4.mp3", "ma0.mp3"}},
        {"m m m m m m m m m m mā", {}},
        {"", {}},
        {" mā", {}},
    };
    for (const auto& [text, files] : cases) {
        SCOPED_TRACE(text);
        PlayerFixture f;
        // Every open succeeds, so the requested names alone decide the result.
        f.engine.opens = [](const QString&) { return true; };
        f.player.PlayPinyinSyllables(U(text));
        EXPECT_EQ(f.requested(), files);
        EXPECT_EQ(f.engine.playedPaths().size(), files.size());
    }
}

TEST(SyllablePlayer, EachSyllableAfterEventsThen800ms) {
    PlayerFixture f;
    f.addSounds({"ma1", "ma0"});
    f.sound.ModelSoundPath = QStringLiteral("model.mp3");
    QStringList scratch;
    f.player.showScratchText = [&scratch](const QString& text) { scratch << text; };
    f.player.PlayPinyinSyllables(U("mā ma"));
    // A sound is freed only just before the next open, so the last syllable stays as CurrentSound
    // and is never freed.
    EXPECT_EQ(f.log(), QStringList({"open ma1", "events", "play ma1", "wait 800", "free ma1",
                                    "open ma0", "events", "play ma0", "wait 800"}));
    EXPECT_EQ(scratch, QStringList({"ma1", "ma0"}));
    EXPECT_TRUE(f.folder.paths().path("data/mp3/ma0.mp3") == f.engine.pathOf(f.sound.CurrentSound));
    EXPECT_EQ(f.sound.ModelSoundPath, QStringLiteral("model.mp3"));
}

TEST(SyllablePlayer, SkippedSyllableIsRequestedStraightAway) {
    PlayerFixture f;
    f.addSounds({"hao3"});
    f.player.PlayPinyinSyllables(U("m hǎo"));
    EXPECT_EQ(f.log(), QStringList({"open hao3", "events", "play hao3", "wait 800"}));
}

TEST(SyllablePlayer, PendingSyllablesKeepsTheUnplayedRest) {
    PlayerFixture f;
    f.addSounds({"ma1"});
    // Only ma1 was written, so the run stops at ma0. PendingSyllables then holds the unplayed
    // rest, ending in a space.
    f.player.PlayPinyinSyllables(U("mā ma mā"));
    EXPECT_EQ(f.engine.playedPaths().size(), 1);
    EXPECT_EQ(f.player.PendingSyllables, U("mā "));

    // Nothing split off: the text is left as it was.
    f.player.PlayPinyinSyllables(QString());
    f.player.PlayPinyinSyllables(U(" mā"));
    EXPECT_EQ(f.player.PendingSyllables, U("mā "));

    // The limit of ten passes leaves the rest too.
    f.engine.opens = [](const QString&) { return true; };
    // Ten a syllables use up the ten passes.
    f.player.PlayPinyinSyllables(U("a a a a a a a a a a ā á"));
    EXPECT_EQ(f.player.PendingSyllables, U("ā á "));
    // Two spaces in a row.
    f.player.PlayPinyinSyllables(U("mā  ma"));
    EXPECT_EQ(f.player.PendingSyllables, U(" ma "));
}

TEST(SyllablePlayer, PendingSyllablesIsEmptyWhileTheLastSyllableSounds) {
    PlayerFixture f;
    f.addSounds({"ma1", "ma0"});
    QStringList pendingAtWaits;
    // Read at each wait, that is while a syllable sounds, giving the text still to play.
    f.pacer.onWait = [&] { pendingAtWaits << f.player.PendingSyllables; };
    f.player.PlayPinyinSyllables(U("mā ma"));
    EXPECT_EQ(pendingAtWaits, QStringList({"ma ", ""}));
}

TEST(SyllablePlayer, ASecondCallDuringEventsRunsToItsEndFirst) {
    PlayerFixture f;
    f.addSounds({"ma1", "ma0", "nv3"});
    // The hook fires inside the first events pass, after ma1 is open but before it plays.
    f.pacer.onEvents = [&f](int pass) {
        if (pass == 1) f.player.PlayPinyinSyllables(U("nǚ"));
    };
    f.player.PlayPinyinSyllables(U("mā ma"));
    EXPECT_EQ(f.log(), QStringList({"open ma1", "events",
                                    // the inner call replaces the sound before it could play
                                    "free ma1", "open nv3", "events", "play nv3", "wait 800",
                                    // the outer sequence goes on with whatever sounds now
                                    "play nv3", "wait 800", "free nv3", "open ma0", "events",
                                    "play ma0", "wait 800"}));
    // The outer call still reaches ma0 after the inner call has run, and nothing is left pending.
    EXPECT_EQ(f.player.PendingSyllables, QString());
}

TEST(SyllablePlayer, StopsWhenTheProgramQuitsDuringAWait) {
    PlayerFixture f;
    f.addSounds({"ma1", "ma0"});
    // Every wait reports the program quitting, so the player stops after the first syllable's
    // wait.
    f.pacer.waitsEnd = false;
    f.player.PlayPinyinSyllables(U("mā ma"));
    EXPECT_EQ(f.requested(), QStringList({"ma1.mp3"}));
}

}  // namespace
}  // namespace velmora
