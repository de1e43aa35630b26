// The shared read-aloud against the fake audio engine, on a simulated clock: the step
// timers fire every 200 or 500 ms, each sound lasts as long as the test says, and the
// times at which sounds start tell the first-sentence delay and the gaps between sentences.
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>

#include "pages/lessons/read_aloud.h"
#include "pinyin/event_pacer.h"
#include "services/sound.h"
#include "support/fake_audio_engine.h"

namespace velmora::testing {
namespace {

using Reader = ReadAloud::Reader;
using Mark = ReadAloud::Mark;

// Lets the test act while a step lets the interface events run.
class HookPacer : public EventPacer {
public:
    std::function<void()> hook;
    int passes = 0;
    void processPendingEvents() override {
        ++passes;
        if (hook) hook();
    }
    bool wait(int) override { return true; }
};

// A text of `sentences` three-line groups after the title group.
QStringList Text(int sentences, int extraLines = 0) {
    QStringList lines = {QStringLiteral("Bǐaotí"), QStringLiteral("标题"), QStringLiteral("Title")};
    for (int k = 1; k <= sentences; ++k) {
        lines << QStringLiteral("pinyin %1").arg(k) << QStringLiteral("句子%1").arg(k)
              << QStringLiteral("English %1").arg(k);
    }
    for (int i = 0; i < extraLines; ++i) lines << QStringLiteral("extra %1").arg(i);
    return lines;
}

QString Sound(int k) {
    return QStringLiteral("/lesson/s%1.mp3").arg(k);
}

struct ReadAloudFixture : ::testing::Test {
    FakeAudioEngine engine;
    SoundService sound{engine, ProgramPaths(QStringLiteral("/nowhere/"))};
    HookPacer pacer;
    ReadAloud readAloud{sound, pacer};

    QList<std::pair<int, Mark>> marks[2];
    QList<bool> buttons[2];

    // The simulated clock: when each sound started, and how long sounds last.
    int now = 0;
    int soundMs = 1000;
    QList<std::pair<int, QString>> started;
    QList<int> ended;
    audio::Handle playing = 0;
    int playingEnds = 0;

    void SetUp() override {
        engine.opens = [](const QString&) { return true; };
        for (Reader r : {Reader::Lesson, Reader::Dialogue}) {
            const int i = static_cast<int>(r);
            readAloud.bind(r,
                           {.showButton = [this, i](bool reading) { buttons[i].append(reading); },
                            .markLine =
                                [this, i](int line, Mark m) {
                                    marks[i].append({line, m});
                                }});
        }
    }

    void click(Reader r, const QStringList& text) {
        readAloud.ButtonClick(
            r, [text] { return text; }, [](int k) { return Sound(k); });
    }

    // Runs the reading's timer until the reading ends (or `until` ms have passed).
    void run(Reader r, int until = 60000) {
        const int interval = readAloud.timer(r)->interval();
        while (readAloud.isReading(r) && now < until) {
            now += interval;
            if (playing && playingEnds <= now) {
                engine.finish(playing);
                ended.append(playingEnds);
                playing = 0;
            }
            const qsizetype before = engine.playedPaths().size();
            readAloud.Step(r);
            if (engine.playedPaths().size() > before) {
                started.append({now, engine.playedPaths().last()});
                playing = sound.CurrentSound;
                playingEnds = now + soundMs;
            }
        }
    }

    QStringList startedPaths() const {
        QStringList out;
        for (const auto& s : started) out << s.second;
        return out;
    }
};

TEST_F(ReadAloudFixture, LessonReadsTheTitleAndEverySentenceInOrderThenReturnsToIdle) {
    click(Reader::Lesson, Text(2));
    EXPECT_TRUE(readAloud.isReading(Reader::Lesson));
    EXPECT_TRUE(readAloud.Timer1->isActive());
    EXPECT_EQ(readAloud.hint(Reader::Lesson), QStringLiteral("Stop"));
    EXPECT_EQ(ReadAloud::PictureHolder(true), QStringLiteral("imgStop"));
    run(Reader::Lesson);
    EXPECT_EQ(startedPaths(), QStringList({Sound(0), Sound(1), Sound(2)}));
    // Each line shows blue while its sound starts and red once it has.
    const int lesson = static_cast<int>(Reader::Lesson);
    const QList<std::pair<int, Mark>> expected = {{2, Mark::Playing}, {2, Mark::Heard},
                                                  {5, Mark::Playing}, {5, Mark::Heard},
                                                  {8, Mark::Playing}, {8, Mark::Heard}};
    EXPECT_EQ(marks[lesson], expected);
    EXPECT_EQ(buttons[lesson], QList<bool>({true, false}));
    EXPECT_FALSE(readAloud.Timer1->isActive());
    EXPECT_EQ(readAloud.hint(Reader::Lesson), QStringLiteral("Read the whole text in Chinese"));
    EXPECT_EQ(ReadAloud::PictureHolder(false), QStringLiteral("img_qwld"));
    // The last sound plays out.
    EXPECT_EQ(engine.activity(sound.CurrentSound), audio::Activity::Playing);
}

// The first sound starts two skipping ticks and one reading tick after the click; after a
// sound ends, two ticks skip the companion lines: 400 to 600 ms of silence for lessons,
// 1000 to 1500 ms for dialogues, whenever in the tick the sound ends.
TEST_F(ReadAloudFixture, FirstSentenceDelayAndGapsFollowTheTimers) {
    struct Case {
        Reader reader;
        int soundMs;
        int firstMs;
        int gapLeast, gapMost;
    };
    const Case cases[] = {
        {Reader::Lesson, 1000, 600, 400, 400},  // ends on a tick
        {Reader::Lesson, 1010, 600, 590, 590},  // ends just after one
        {Reader::Lesson, 1190, 600, 410, 410},  // ends just before one
        {Reader::Lesson, 2345, 600, 400, 600},     {Reader::Dialogue, 1000, 500, 1000, 1000},
        {Reader::Dialogue, 1010, 500, 1490, 1490}, {Reader::Dialogue, 2750, 500, 1000, 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.reader == Reader::Lesson ? "lesson " : "dialogue ") << c.soundMs);
        now = 0;
        started.clear();
        ended.clear();
        playing = 0;
        soundMs = c.soundMs;
        click(c.reader, Text(4));
        run(c.reader);
        ASSERT_EQ(started.size(), c.reader == Reader::Lesson ? 5 : 4);
        EXPECT_EQ(started.first().first, c.firstMs);
        for (qsizetype i = 1; i < started.size(); ++i) {
            const int gap = started[i].first - ended[i - 1];
            EXPECT_GE(gap, c.gapLeast);
            EXPECT_LE(gap, c.gapMost);
        }
    }
}

TEST_F(ReadAloudFixture, ShortAndCutTextsEndAtTheRightStep) {
    struct Case {
        const char* what;
        Reader reader;
        QStringList text;
        QStringList played;
    };
    QStringList cut = Text(2);
    cut.removeLast();  // the last group lacks its third line
    const Case cases[] = {
        {"title only", Reader::Lesson, Text(0), {Sound(0)}},
        {"last group without its third line", Reader::Lesson, cut, {Sound(0), Sound(1)}},
        {"empty or unreadable text", Reader::Lesson, {}, {}},
        {"dialogue of five lines", Reader::Dialogue, Text(1).mid(0, 5), {}},
        {"dialogue of six lines", Reader::Dialogue, Text(1), {Sound(1)}},
        {"dialogue never reads its title", Reader::Dialogue, Text(2), {Sound(1), Sound(2)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        started.clear();
        click(c.reader, c.text);
        const int before = now;
        run(c.reader);
        EXPECT_EQ(startedPaths(), c.played);
        EXPECT_FALSE(readAloud.isReading(c.reader));
        // With nothing to read, the reading ends at its very first step.
        if (c.played.isEmpty()) {
            EXPECT_EQ(now - before, readAloud.timer(c.reader)->interval());
        }
    }
}

TEST_F(ReadAloudFixture, TheButtonStopsAReadingAndItsSoundAtOnce) {
    click(Reader::Lesson, Text(3));
    run(Reader::Lesson, 700);
    ASSERT_EQ(startedPaths(), QStringList({Sound(0)}));
    click(Reader::Lesson, Text(3));
    EXPECT_FALSE(readAloud.isReading(Reader::Lesson));
    EXPECT_FALSE(readAloud.Timer1->isActive());
    EXPECT_EQ(engine.activity(playing), audio::Activity::Stopped);
    EXPECT_EQ(buttons[static_cast<int>(Reader::Lesson)], QList<bool>({true, false}));
    // A late tick of the stopped timer does nothing.
    readAloud.Step(Reader::Lesson);
    EXPECT_EQ(engine.playedPaths().size(), 1);
}

TEST_F(ReadAloudFixture, OnlyOneReadingRunsAtATime) {
    click(Reader::Lesson, Text(3));
    run(Reader::Lesson, 700);
    ASSERT_TRUE(readAloud.isReading(Reader::Lesson));
    // The dialogue's reading ends the lesson's: its timer stops, its button is idle again;
    // the new reading silences the sound in progress.
    click(Reader::Dialogue, Text(3));
    EXPECT_TRUE(readAloud.isReading(Reader::Dialogue));
    EXPECT_FALSE(readAloud.Timer1->isActive());
    EXPECT_TRUE(readAloud.Timer_duihua->isActive());
    EXPECT_EQ(buttons[static_cast<int>(Reader::Lesson)], QList<bool>({true, false}));
    EXPECT_EQ(buttons[static_cast<int>(Reader::Dialogue)], QList<bool>({true}));
    EXPECT_EQ(engine.activity(playing), audio::Activity::Stopped);
    EXPECT_EQ(readAloud.position(), ReadAloud::StartPosition(Reader::Dialogue));

    // A page rebuilding its view ends any reading and lets the sound play out.
    playing = 0;
    run(Reader::Dialogue, now + 500);
    ASSERT_EQ(engine.activity(sound.CurrentSound), audio::Activity::Playing);
    readAloud.EndReading();
    EXPECT_FALSE(readAloud.reader().has_value());
    EXPECT_FALSE(readAloud.Timer_duihua->isActive());
    EXPECT_EQ(buttons[static_cast<int>(Reader::Dialogue)], QList<bool>({true, false}));
    EXPECT_EQ(engine.activity(sound.CurrentSound), audio::Activity::Playing);
}

TEST_F(ReadAloudFixture, WhatHappensWhileAStepLetsEventsRun) {
    click(Reader::Lesson, Text(3));
    // A tick that comes in while the events run only waits, even when the sound could not
    // be opened (the missing title sound).
    engine.opens = [](const QString& path) { return path != Sound(0); };
    pacer.hook = [this] { readAloud.Step(Reader::Lesson); };
    run(Reader::Lesson, 600);
    EXPECT_EQ(pacer.passes, 1);
    EXPECT_EQ(readAloud.position(), 3);
    EXPECT_EQ(marks[0].last(), std::make_pair(2, Mark::Heard));

    // The learner stops the reading while the events run: the line keeps its blue, and
    // nothing moves on.
    pacer.hook = [this] { click(Reader::Lesson, Text(3)); };
    run(Reader::Lesson);
    EXPECT_FALSE(readAloud.isReading(Reader::Lesson));
    EXPECT_EQ(marks[0].last(), std::make_pair(5, Mark::Playing));
    EXPECT_EQ(readAloud.position(), 5);
}

TEST_F(ReadAloudFixture, TimersHaveTheirIntervalsAndStartDisabled) {
    ReadAloud fresh(sound, pacer);
    EXPECT_EQ(fresh.Timer1->interval(), 200);
    EXPECT_EQ(fresh.Timer_duihua->interval(), 500);
    EXPECT_FALSE(fresh.Timer1->isActive());
    EXPECT_FALSE(fresh.Timer_duihua->isActive());
    EXPECT_EQ(fresh.hint(Reader::Lesson), ReadAloud::IdleHint());
    EXPECT_EQ(fresh.hint(Reader::Dialogue), ReadAloud::IdleHint());
}

}  // namespace
}  // namespace velmora::testing
