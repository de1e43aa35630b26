/*
 * Tests the Recorder in two settings: over the real SdlAudioEngine with SDL's disk driver, which
 * records from a raw file and writes playback to another, and over FakeAudioEngine, where the test
 * pushes recorded blocks itself through engine.recording. Tables also check the pure helpers
 * WavHeader, InputTypeText and WaveformLines. The recorder's buffer starts with a 44-byte WAV
 * header that is rewritten to match the data size, and its view fields mirror the panel's buttons,
 * status text and timers. Recording ends on a second record click, on StopRecording, or at a timer
 * tick once the buffer passes kStopBytes.
 */
#include "services/recorder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <cstring>

#include "services/sdl_audio_engine.h"
#include "services/sound.h"
#include "support/fake_audio_engine.h"
#include "support/fake_platform.h"
#include "support/sound_fixtures.h"

using namespace velmora;
using namespace velmora::testing;
using audio::SdlAudioEngine;
using recorder::WaveLine;

namespace {

// Reads a little-endian 32-bit value; the top byte is widened first so that shifting it by 24
// cannot overflow an int.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Truncates toward zero, the rounding the expected waveform counts are computed with.
std::size_t Trunc(double v) {
    return static_cast<std::size_t>(std::trunc(v));
}

// The recorded input: a stereo ramp, left rising, right falling, so that every recorded
// byte can be checked against what went in.
Samples KnownInput() {
    // Eight seconds of stereo frames, 1411200 bytes, which is more than the stop limit, so even
    // the longest test never runs out of input.
    Samples s = Ramp(44100 * 8, 2, 1, 32000);
    // Odd indices are the right channel in interleaved order; negating them makes the right ramp
    // fall.
    for (std::size_t i = 1; i < s.size(); i += 2) s[i] = static_cast<std::int16_t>(-s[i]);
    return s;
}

// The recorder over the real engine: the disk driver records from a file (faster than real
// time) and writes what is played to another.
class RecorderOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteRaw(path("in.raw"), KnownInput()));
        driver.setInputFile(path("in.raw"));
        driver.setOutputFile(path("out.raw"));
        // Playback runs in real time (512 frames at 44.1 kHz, the disk driver's own default);
        // recording reads its input several times faster. The variable is set before the
        // first device starts, so the later change replaces it in place: adding a variable
        // while SDL's threads read the environment could move it under them.
        driver.setDelay(512 * 1000 / 44100);
        // Output starts first, with the real-time delay; recording starts after the delay has been
        // changed to 4 ms.
        ASSERT_TRUE(engine.initOutput());
        driver.setDelay(4);
        ASSERT_TRUE(engine.initRecording());
        // Every waveform draw is kept so tests can check which strips were drawn, and how many
        // times.
        rec.DrawWaveform = [this](Recorder::Strip strip) { drawn.push_back(strip); };
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    // Polls until the buffer, header included, holds at least the given number of bytes; false on
    // timeout.
    bool recordUntil(std::size_t bytes) {
        return WaitUntil([&] { return rec.bufferSize() >= bytes; });
    }

    // Declared first because sound uses dir.path(); members are built in declaration order.
    QTemporaryDir dir;
    // Built before the engine and destroyed after it, since members are destroyed in reverse
    // order.
    AudioDriver driver{"disk"};
    SdlAudioEngine engine;
    FakePlatform platform;
    SoundService sound{engine, ProgramPaths(dir.path() + QLatin1Char('/'))};
    // Declared after sound and platform, which it keeps references to.
    Recorder rec{sound, platform};
    std::vector<Recorder::Strip> drawn;
};

}  // namespace

TEST(RecorderParts, WavHeaderOf44100HzStereo) {
    const auto h = recorder::WavHeader(36, 0);
    // RIFF size 36 is the header less its first 8 bytes, with no data; 44100 Hz is 0xAC44 and the
    // byte rate 176400 = 44100 × 2 channels × 2 bytes is 0x02B110, both stored low byte first.
    const unsigned char expected[44] = {'R', 'I', 'F',  'F',  36,  0,   0,    0,    'W', 'A', 'V',
                                        'E', 'f', 'm',  't',  ' ', 16,  0,    0,    0,   1,   0,
                                        2,   0,   0x44, 0xAC, 0,   0,   0x10, 0xB1, 2,   0,   4,
                                        0,   16,  0,    'd',  'a', 't', 'a',  0,    0,   0,   0};
    EXPECT_EQ(std::memcmp(h.data(), expected, 44), 0);
    // 352800 data bytes are two seconds, and the RIFF size is that plus 36.
    const auto sized = recorder::WavHeader(352836, 352800);
    // Only three bytes are read because both values fit in 24 bits.
    EXPECT_EQ(sized[4] | sized[5] << 8 | sized[6] << 16, 352836);
    EXPECT_EQ(sized[40] | sized[41] << 8 | sized[42] << 16, 352800);
}

TEST(RecorderParts, InputTypeTexts) {
    // Codes 0x01 to 0x0A have names; 0x00 and anything above 0x0A are "undefined".
    const std::pair<int, const char*> cases[] = {
        {0x01, "digital"},   {0x02, "line-in"},   {0x03, "microphone"}, {0x04, "midi synth"},
        {0x05, "analog cd"}, {0x06, "telephone"}, {0x07, "pc speaker"}, {0x08, "wave/pcm"},
        {0x09, "aux"},       {0x0A, "analog"},    {0x00, "undefined"},  {0x0B, "undefined"},
        {0xFF, "undefined"}};
    for (const auto& [type, text] : cases) {
        EXPECT_EQ(recorder::InputTypeText(type), QString::fromLatin1(text)) << type;
    }
}

TEST(RecorderParts, WaveformColumns) {
    // 57 rows: the middle row is 28.
    struct Case {
        std::uint32_t word;
        std::vector<WaveLine> lines;
    };
    // The low 16 bits draw above the middle row and the high 16 bits below it, each scaled by
    // 28/32768 and truncated: 16384 gives 14 rows each way (14 to 42), 2400 gives 2 rows up (top
    // 26) and 1200 gives 1 row down (bottom 29). Words 0 and kLevelEnded draw nothing.
    const Case cases[] = {
        {0, {}},
        {audio::kLevelEnded, {}},
        {16384u | (16384u << 16), {{0, 14, 42}}},
        {32768u, {{0, 0, 28}}},
        {32768u << 16, {{0, 28, 56}}},
        {32768u | (32768u << 16), {{0, 0, 56}}},
        {1000u, {{0, 28 - 0, 28}}},  // under one row: nothing
        {2400u | (1200u << 16), {{0, 26, 29}}},
    };
    for (const Case& c : cases) {
        std::vector<WaveLine> expected;
        for (const WaveLine& l : c.lines) {
            // A line with no height is expected to be dropped, so the 1000 row expects an empty
            // result.
            if (l.bottom > l.top) expected.push_back(l);
        }
        EXPECT_EQ(recorder::WaveformLines({c.word}, 57), expected) << std::hex << c.word;
    }
    // The x of a line is the index of its word: words drawing nothing still take a column, so the
    // two lines sit at 1 and 3.
    const auto lines = recorder::WaveformLines({0, 32768u, audio::kLevelEnded, 32768u << 16}, 57);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].x, 1);
    EXPECT_EQ(lines[1].x, 3);
}

TEST_F(RecorderOnDisk, TwoSecondRecordingIsAValidWav) {
    // The first click starts the recording and switches the panel to its recording state.
    rec.imgRecordClick();
    EXPECT_TRUE(rec.isRecording());
    EXPECT_TRUE(rec.view.recordShowsStop);
    EXPECT_FALSE(rec.view.playEnabled);
    EXPECT_TRUE(rec.view.timerOn);
    EXPECT_EQ(rec.view.status, QStringLiteral("Recording,Please read out loud."));
    // Header plus two seconds of 16-bit stereo at 44100 Hz.
    ASSERT_TRUE(recordUntil(44 + 2 * 176400));
    // The second click stops, and the panel returns to its idle state with play enabled.
    rec.imgRecordClick();
    EXPECT_FALSE(rec.isRecording());
    EXPECT_FALSE(rec.view.recordShowsStop);
    EXPECT_TRUE(rec.view.playEnabled);
    EXPECT_FALSE(rec.view.timerOn);
    EXPECT_EQ(rec.view.status, QStringLiteral("Record"));
    EXPECT_TRUE(platform.messageBoxes.isEmpty());

    const std::vector<std::uint8_t> buffer = rec.bufferCopy();
    const std::size_t size = buffer.size();
    ASSERT_GE(size, 44u + 2 * 176400);
    // After the stop both size fields match the buffer: RIFF is the size less 8, data the size
    // less the 44-byte header.
    EXPECT_EQ(Read32(buffer, 4), size - 8);
    EXPECT_EQ(Read32(buffer, 40), size - 44);
    // Every recorded byte is the input's, in order.
    const Samples input = KnownInput();
    ASSERT_LE(size - 44, input.size() * 2);
    // The input samples are compared as raw bytes, so the recording must keep both the channel
    // order and the byte order of the input.
    EXPECT_EQ(std::memcmp(buffer.data() + 44, input.data(), size - 44), 0);

    // Saved as a file, the buffer is a WAV of its length.
    QFile out(path("recording.wav"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(reinterpret_cast<const char*>(buffer.data()), static_cast<qint64>(size));
    out.close();
    // A decode-only stream is enough to check that the engine reads the saved file as a WAV whose
    // data length is the recorded one.
    const audio::Handle check = engine.streamFromFile(path("recording.wav"), true);
    ASSERT_NE(check, 0u);
    EXPECT_EQ(engine.lengthBytes(check), static_cast<std::int64_t>(size - 44));

    const double seconds = (size - 44) / 176400.0;
    // Once stopped, the waveform keeps 50 levels per second plus one: exactly two seconds would
    // give trunc(2 × 50 + 1) = 101.
    EXPECT_EQ(rec.WaveLevels.size(), Trunc(seconds * 50 + 1));
    // The first 20 ms are 882 frames, and the ramp peaks at 882 on both sides, since the right
    // side's -882 counts by its size.
    EXPECT_EQ(rec.WaveLevels.front(), (882u << 16) | 882u)
        << "first 20 ms: left 1..882, right -1..-882";
    EXPECT_EQ(rec.WaveLevels[1], (1764u << 16) | 1764u);
    // Exactly one draw, of the recording strip, at the stop.
    EXPECT_EQ(drawn, std::vector<Recorder::Strip>{Recorder::Strip::Recording});
    EXPECT_FALSE(engine.activity(rec.RecordChannel) != audio::Activity::Stopped);
}

TEST_F(RecorderOnDisk, StopsByItselfAtTheTickAfterOneMillionBytes) {
    ASSERT_TRUE(rec.StartRecording());
    ASSERT_TRUE(recordUntil(200000));
    // A tick below the limit is live: the recording goes on with the status in red and play
    // disabled.
    EXPECT_EQ(rec.PosTimerTimer(), Recorder::Tick::Live);
    EXPECT_TRUE(rec.isRecording());
    EXPECT_TRUE(rec.view.statusRed);
    EXPECT_TRUE(rec.view.timerOn);
    EXPECT_FALSE(rec.view.playEnabled);

    ASSERT_TRUE(recordUntil(recorder::kStopBytes + 1));
    // The first tick after the buffer passes kStopBytes ends the recording and the panel returns
    // to idle.
    EXPECT_EQ(rec.PosTimerTimer(), Recorder::Tick::Stopped);
    EXPECT_FALSE(rec.isRecording());
    EXPECT_FALSE(rec.view.timerOn);
    EXPECT_FALSE(rec.view.recordShowsStop);
    EXPECT_TRUE(rec.view.playEnabled);
    const std::size_t size = rec.bufferSize();
    // view.pos holds the byte count the tick read, already past the limit.
    EXPECT_GT(rec.view.pos.toULongLong(), recorder::kStopBytes);
    // The tick shows the size it read; a block may still land before the device closes.
    EXPECT_LE(rec.view.pos.toULongLong(), size);
    QThread::msleep(100);
    // Waiting 100 ms shows that the device delivers no block after the stop.
    EXPECT_EQ(rec.bufferSize(), size) << "nothing arrives after the stop";
    // The header is rewritten to the final size.
    EXPECT_EQ(Read32(rec.bufferCopy(), 4), size - 8);
}

TEST_F(RecorderOnDisk, LiveTickFixesTheHeaderAndMeasures51PerSecond) {
    ASSERT_TRUE(rec.StartRecording());
    ASSERT_TRUE(recordUntil(300000));
    ASSERT_EQ(rec.PosTimerTimer(), Recorder::Tick::Live);
    const std::vector<std::uint8_t> buffer = rec.bufferCopy();
    const std::uint32_t riff = Read32(buffer, 4);
    // During the recording the live tick keeps the data size 36 less than the RIFF size.
    EXPECT_EQ(Read32(buffer, 40), riff - 36);
    // The header shows what the tick saw, so blocks that arrived after it can leave the buffer
    // longer, never shorter.
    EXPECT_LE(riff + 8, buffer.size());
    EXPECT_GE(riff + 8, 300000u);
    // While recording, the count is 51 per second of data with no added one: 176400 data bytes
    // would give 51 levels.
    EXPECT_EQ(rec.WaveLevels.size(), Trunc((riff - 36) / 176400.0 * 51));
    EXPECT_EQ(drawn, std::vector<Recorder::Strip>{Recorder::Strip::Recording});
    // Measuring the recording for the waveform must leave no engine stream open.
    EXPECT_EQ(engine.openStreams(), 0) << "both measuring streams are released";
    rec.StopRecording();
}

TEST_F(RecorderOnDisk, PlayingTheRecordingTwiceRestartsIt) {
    // A short input: once it has run out the device records silence, which is never heard.
    constexpr int kRamp = 25000;
    // Replaces the fixture's input before recording starts: kRamp frames rising from 1, with both
    // channels equal.
    ASSERT_TRUE(WriteRaw(path("in.raw"), Ramp(kRamp, 2, 1, kRamp)));
    ASSERT_TRUE(rec.StartRecording());
    // Waiting for 5000 frames past the ramp makes sure the whole ramp, followed by silence, has
    // been recorded.
    ASSERT_TRUE(recordUntil(44 + (kRamp + 5000) * 4));
    rec.imgRecordClick();
    // The first play click starts the recording from its beginning.
    rec.imgPlayClick();
    // More than 2000 frames must have been heard before the second click, which restarts the
    // playback.
    ASSERT_TRUE(WaitUntil([&] { return Heard(ReadRaw(path("out.raw"))).size() > 2000; }));
    rec.imgPlayClick();
    ASSERT_TRUE(
        WaitUntil([&] { return engine.activity(rec.RecordPlayback) == audio::Activity::Stopped; }));
    // Shuts the engine down before the output file is read.
    engine.shutdown();
    const std::vector<HeardFrame> heard = Heard(ReadRaw(path("out.raw")));
    // The ramp from its start, cut off by the second click, then all of it again.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        // A left value of 1 marks a start of the ramp; both sides must be equal throughout.
        if (heard[i].left == 1) starts.push_back(i);
        ASSERT_EQ(heard[i].right, heard[i].left);
    }
    ASSERT_EQ(starts.size(), 2u);
    // The second start comes after at least 2000 heard frames but before the first run could have
    // ended, so the first run was cut off.
    EXPECT_GE(starts[1], 2000u);
    EXPECT_LT(starts[1], static_cast<std::size_t>(kRamp));
    // From the second start the whole ramp plays once, in order, and nothing follows it.
    ASSERT_EQ(heard.size() - starts[1], static_cast<std::size_t>(kRamp));
    for (std::size_t i = starts[1]; i < heard.size(); ++i) {
        ASSERT_EQ(heard[i].left, static_cast<int>(i - starts[1]) + 1);
    }
}

TEST_F(RecorderOnDisk, ModelOfTenMillisecondsGivesOneColumn) {
    // Without a model sound path, and then with a missing file, nothing is measured or drawn.
    EXPECT_FALSE(rec.ShowModelWaveform()) << "no model yet";
    sound.ModelSoundPath = path("missing.mp3");
    EXPECT_FALSE(rec.ShowModelWaveform());
    EXPECT_TRUE(drawn.empty());

    // 441 frames at 44100 Hz are 10 ms of a 1000 Hz tone at amplitude 20000.
    ASSERT_TRUE(WriteWav(path("tiny.wav"), 44100, 1, Tone(441, 1, 44100, 1000, 20000)));
    int cleared = 0;
    rec.ClearModelWaveform = [&] { ++cleared; };
    sound.PlaySoundFile(path("tiny.wav"));
    // The sound service reaches the recorder through its hook; here it is called directly.
    ASSERT_TRUE(rec.ShowModelWaveform());
    // The clear hook runs once before the new model is measured.
    EXPECT_EQ(cleared, 1);
    // 10 ms gives trunc(0.01 × 50 + 1) = 1 level.
    ASSERT_EQ(rec.WaveLevels.size(), 1u);
    // The sampled tone need not hit its exact peak, hence the margin of 60.
    EXPECT_NEAR(static_cast<int>(rec.WaveLevels[0] & 0xFFFF), 20000, 60);
    EXPECT_EQ(drawn, std::vector<Recorder::Strip>{Recorder::Strip::Model});
}

TEST_F(RecorderOnDisk, ModelButtonReplaysTheModel) {
    ASSERT_TRUE(WriteWav(path("model.wav"), 44100, 2, Ramp(4410, 2)));
    int waveforms = 0;
    // Counts each waveform request from the sound service and then serves it.
    sound.ShowModelWaveform = [&] {
        ++waveforms;
        rec.ShowModelWaveform();
    };
    sound.PlaySoundFile(path("model.wav"));
    const audio::Handle first = sound.CurrentSound;
    // The model button plays the model again as a new handle, which asks for the waveform a second
    // time.
    rec.imgJiqiClick();
    EXPECT_NE(sound.CurrentSound, first);
    EXPECT_TRUE(sound.IsCurrentSoundPlaying());
    EXPECT_EQ(waveforms, 2);
    EXPECT_EQ(rec.WaveLevels.size(), 6u);  // 0.1 s: trunc(0.1 × 50 + 1)
}

TEST(Recorder, WithoutADeviceRecordingCannotStart) {
    AudioDriver driver("no-such-driver");
    SdlAudioEngine engine;
    FakePlatform platform;
    // Starting audio without a device and then clicking record leave exactly two messages, in this
    // order.
    StartAudio(engine, platform);
    SoundService sound(engine, ProgramPaths(QStringLiteral("/nowhere/")));
    Recorder rec(sound, platform);
    rec.imgRecordClick();
    EXPECT_EQ(platform.messageTexts(),
              (QStringList{QStringLiteral("Can not start default sound device!"),
                           QStringLiteral("Can not start recording!")}));
    // The last message box shows the error icon.
    EXPECT_EQ(platform.messageBoxes.back().icon, Platform::Icon::Error);
    // Nothing is buffered, not even a header, and the panel stays idle.
    EXPECT_EQ(rec.bufferSize(), 0u);
    EXPECT_FALSE(rec.view.recordShowsStop);
    EXPECT_FALSE(rec.view.playEnabled);
    EXPECT_FALSE(rec.view.timerOn);
    EXPECT_EQ(rec.PosTimerTimer(), Recorder::Tick::Idle);
}

TEST(Recorder, UnreadableRecordingIsReported) {
    struct NoMemoryStreams : FakeAudioEngine {
        // Every memory stream fails, so the stopped recording cannot be made playable.
        audio::Handle streamFromMemory(const void*, std::size_t, bool) override { return 0; }
    };
    NoMemoryStreams engine;
    FakePlatform platform;
    SoundService sound(engine, ProgramPaths(QStringLiteral("/nowhere/")));
    Recorder rec(sound, platform);
    int draws = 0;
    rec.DrawWaveform = [&](Recorder::Strip) { ++draws; };
    rec.imgRecordClick();
    const char block[64] = {};
    // A single 64-byte block of silence is fed as recorded data.
    ASSERT_TRUE(engine.recording(block, sizeof block));
    rec.imgRecordClick();
    EXPECT_EQ(platform.messageTexts(),
              QStringList{QStringLiteral("Error creating stream from recorded data!")});
    // No waveform is drawn when the recording cannot be read back.
    EXPECT_EQ(draws, 0);
    EXPECT_TRUE(rec.view.playEnabled);
    // Play stays enabled, yet clicking it plays nothing.
    rec.imgPlayClick();
    EXPECT_TRUE(engine.playedPaths().isEmpty());
}

TEST(Recorder, NewRecordingFreesThePlaybackBeforeClearingTheBuffer) {
    FakeAudioEngine engine;
    FakePlatform platform;
    SoundService sound(engine, ProgramPaths(QStringLiteral("/nowhere/")));
    Recorder rec(sound, platform);
    const char block[400] = {};
    rec.imgRecordClick();
    engine.recording(block, sizeof block);
    rec.imgRecordClick();
    // Stopping the recording has made a playback stream from memory.
    const audio::Handle playback = rec.RecordPlayback;
    ASSERT_NE(playback, 0u);
    rec.imgRecordClick();
    ASSERT_GE(engine.events.size(), 2);
    // Starting again must free that stream first and only then start recording, so the last two
    // engine events are free and record.
    const FakeAudioEngine::Event freed = engine.events[engine.events.size() - 2];
    EXPECT_EQ(freed.what, QStringLiteral("free"));
    EXPECT_EQ(freed.path, QStringLiteral("<memory>"));
    EXPECT_EQ(engine.events.back().what, QStringLiteral("record"));
    EXPECT_EQ(engine.activity(playback), audio::Activity::Stopped);
    // The new recording's buffer holds only its header.
    EXPECT_EQ(rec.bufferSize(), 44u);
}

TEST(Recorder, SelectingAnInputSwitchesTheOthersOff) {
    FakeAudioEngine engine;
    // Fields are name, enabled, volume and type; only Line starts enabled.
    engine.inputs = {{QStringLiteral("Line"), true, 0.25f, audio::kInputLine},
                     {QStringLiteral("Mic"), false, 0.8f, audio::kInputMicrophone}};
    FakePlatform platform;
    SoundService sound(engine, ProgramPaths(QStringLiteral("/nowhere/")));
    Recorder rec(sound, platform);
    const Recorder::InputList list = rec.ListInputs();
    EXPECT_EQ(list.names, (QStringList{QStringLiteral("Line"), QStringLiteral("Mic")}));
    // The selected entry is the index of the enabled input.
    EXPECT_EQ(list.selected, 0);
    // Choosing Mic enables it and disables Line.
    rec.cmb_ldChange(1);
    EXPECT_FALSE(engine.inputs[0].enabled);
    EXPECT_TRUE(engine.inputs[1].enabled);
    const Recorder::InputInfo info = rec.UpdateInputInfo(1);
    EXPECT_EQ(info.type, QStringLiteral("microphone"));
    // The volume fraction is shown as a percentage: 0.8 gives 80, 0.25 gives 25.
    EXPECT_EQ(info.volume, 80);
    EXPECT_EQ(rec.UpdateInputInfo(0).volume, 25);
    // An index of -1 has no input and is described as undefined.
    EXPECT_EQ(rec.UpdateInputInfo(-1).type, QStringLiteral("undefined"));
}

TEST(Recorder, ClosedPanelStillStopsTheRecordingAtTheLimit) {
    FakeAudioEngine engine;
    FakePlatform platform;
    SoundService sound(engine, ProgramPaths(QStringLiteral("/nowhere/")));
    Recorder rec(sound, platform);
    rec.imgRecordClick();
    // Closing the panel while recording turns the position timer off and a limit watch on.
    rec.imgClose2Click();
    EXPECT_FALSE(rec.view.timerOn);
    EXPECT_TRUE(rec.view.limitWatchOn);
    const std::vector<char> block(500000);
    engine.recording(block.data(), block.size());
    // After 500000 bytes the watch only counts and recording goes on.
    EXPECT_EQ(rec.LimitWatchTimer(), Recorder::Tick::Counted);
    EXPECT_TRUE(rec.isRecording());
    engine.recording(block.data(), block.size());
    // A second block takes the buffer to 1000044 bytes, header included, and the watch ends the
    // recording and itself.
    EXPECT_EQ(rec.LimitWatchTimer(), Recorder::Tick::Stopped);
    EXPECT_FALSE(rec.isRecording());
    EXPECT_FALSE(rec.view.limitWatchOn);
    EXPECT_TRUE(rec.view.playEnabled);
    EXPECT_EQ(rec.bufferSize(), 1000044u);

    // Closing the panel when nothing records watches nothing.
    rec.imgClose2Click();
    EXPECT_FALSE(rec.view.limitWatchOn);
}
