/*
 * Exercises SoundService against SdlAudioEngine, mostly on the disk driver, so the samples
 * actually played can be read back from a raw file and checked frame by frame. The test WAVs hold
 * ramps whose values give each frame's position, so a gap, a restart or a cut shows up as a break
 * in the sequence. The fixture writes the sounds and opens output in SetUp. Each test plays
 * through SoundService, waits until nothing is playing, then calls finish(). The remaining tests
 * use the dummy driver, a driver that does not exist, or a fake engine and platform, to check
 * undecodable data, idle stops and a failed start.
 */
#include "services/sound.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

#include "services/sdl_audio_engine.h"
#include "support/fake_audio_engine.h"
#include "support/fake_platform.h"
#include "support/sound_fixtures.h"

using namespace velmora;
using namespace velmora::testing;
using audio::SdlAudioEngine;

namespace {

// A is long enough that a cut made a tenth of a second in lands well before its middle at kA / 2,
// and B is short so the tests end quickly.
constexpr int kA = 88200;  // 2 s
constexpr int kB = 13230;  // 0.3 s

// Content sound on the disk driver: what was played can be read back afterwards.
class SoundOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        // The output file is chosen before initOutput opens the device, so everything the engine
        // writes lands in out.raw.
        driver.setOutputFile(path("out.raw"));
        // A's left channel climbs from 1 and B's falls from -1, wrapping at 30000. The sign of a
        // heard frame therefore tells which sound it came from, and its size tells how far that
        // sound had got.
        ASSERT_TRUE(WriteWav(path("a.wav"), 44100, 2, Ramp(kA, 2, +1, 30000)));
        ASSERT_TRUE(WriteWav(path("b.wav"), 44100, 2, Ramp(kB, 2, -1, 30000)));
        ASSERT_TRUE(engine.initOutput());
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    // How far A has got in the output so far.
    int heardOfA() const {
        // Takes the largest left sample heard so far. Because A's ramp climbs, this is the number
        // of A's frames played, as long as fewer than 30000 have been played, after which the ramp
        // wraps.
        int last = 0;
        for (const HeardFrame& f : Heard(ReadRaw(path("out.raw")))) last = std::max(last, f.left);
        return last;
    }
    std::vector<HeardFrame> finish() {
        // The engine is shut down before the file is read, so the frames returned are all there
        // will be.
        engine.shutdown();
        return Heard(ReadRaw(path("out.raw")));
    }

    // Declaration order matters here. sound is built from engine and from dir's path, so both are
    // declared above it and are still alive while it is destroyed.
    QTemporaryDir dir;
    AudioDriver driver{"disk"};
    SdlAudioEngine engine;
    SoundService sound{engine, ProgramPaths(dir.path() + QLatin1Char('/'))};
};

}  // namespace

TEST_F(SoundOnDisk, NewSoundCutsTheOldOneOffAndStartsFromItsBeginning) {
    int waveforms = 0;
    // Counts ShowModelWaveform calls, one for A and one for B, since each file played becomes the
    // model.
    sound.ShowModelWaveform = [&] { ++waveforms; };
    sound.PlaySoundFile(path("a.wav"));
    // 4410 frames is 0.1 s of A; waiting for it makes the cut land mid-sound rather than before A
    // has started.
    ASSERT_TRUE(WaitUntil([&] { return heardOfA() > 4410; }));
    sound.PlaySoundFile(path("b.wav"));
    EXPECT_EQ(sound.ModelSoundPath, path("b.wav"));
    EXPECT_EQ(waveforms, 2);
    EXPECT_TRUE(sound.IsCurrentSoundPlaying());
    ASSERT_TRUE(WaitUntil([&] { return !sound.IsCurrentSoundPlaying(); }));
    const std::vector<HeardFrame> heard = finish();

    // A from its start, without a gap, up to the cut; then all of B from its start.
    std::size_t i = 0;
    // Every positive frame is A, and the first non-positive one is B's first frame, -1. Frame i of
    // A must be i % 30000 + 1, so any gap or restart in A fails here.
    for (; i < heard.size() && heard[i].left > 0; ++i) {
        ASSERT_EQ(heard[i].left, static_cast<int>(i % 30000) + 1);
    }
    const std::size_t cut = i;
    EXPECT_LT(cut, static_cast<std::size_t>(kA / 2)) << "A stopped long before its end";
    // Exactly kB frames follow the cut, each -(i - cut) - 1, so B plays whole from its first
    // frame; frame cut + 2, for example, holds -3.
    ASSERT_EQ(heard.size() - cut, static_cast<std::size_t>(kB));
    for (; i < heard.size(); ++i) ASSERT_EQ(heard[i].left, -static_cast<int>(i - cut) - 1);
}

TEST_F(SoundOnDisk, MissingFileSilencesTheSoundAndKeepsTheModel) {
    int waveforms = 0;
    sound.ShowModelWaveform = [&] { ++waveforms; };
    sound.PlaySoundFile(path("a.wav"));
    ASSERT_TRUE(WaitUntil([&] { return heardOfA() > 4410; }));
    // The missing file stops A at once but leaves the model path and the waveform count as they
    // were after A.
    sound.PlaySoundFile(path("missing.mp3"));
    EXPECT_FALSE(sound.IsCurrentSoundPlaying());
    EXPECT_EQ(sound.ModelSoundPath, path("a.wav"));
    EXPECT_EQ(waveforms, 1);
    // Gives an A that had not been silenced time to keep adding frames before finish stops the
    // engine.
    QThread::msleep(300);
    const std::vector<HeardFrame> heard = finish();
    ASSERT_FALSE(heard.empty());
    EXPECT_LT(heard.size(), static_cast<std::size_t>(kA / 2)) << "A did not play on";
}

TEST_F(SoundOnDisk, ClickSoundDoesNotInterruptContent) {
    // The click adds 10000 on the left only, so the right channel shows A untouched.
    Samples click(8820 * 2);
    for (std::size_t i = 0; i < click.size(); i += 2) click[i] = 10000;
    ASSERT_TRUE(WriteWav(path("click.wav"), 44100, 2, click));
    // With its defaults, Ramp gives frame i the value i % 20000 + 1, as the checks below expect.
    ASSERT_TRUE(WriteWav(path("a1.wav"), 44100, 2, Ramp(44100, 2)));
    sound.PlaySoundFile(path("a1.wav"));
    ASSERT_TRUE(WaitUntil([&] { return heardOfA() > 4410; }));
    // The click goes straight to the engine, not through SoundService. The content sound stays
    // current and playing.
    engine.playClick(path("click.wav"));
    EXPECT_TRUE(sound.IsCurrentSoundPlaying());
    ASSERT_TRUE(WaitUntil([&] { return !sound.IsCurrentSoundPlaying(); }));
    const std::vector<HeardFrame> heard = finish();
    // 44100 frames in all means the output ends with A. The shorter click, started within A, was
    // mixed into it rather than lengthening or cutting it.
    ASSERT_EQ(heard.size(), 44100u);
    int clicked = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        const int a = static_cast<int>(i % 20000) + 1;
        ASSERT_EQ(heard[i].right, a) << i;
        if (heard[i].left == a + 10000) ++clicked;
    }
    // Each of the click's 8820 frames was mixed in whole.
    EXPECT_EQ(clicked, 8820);
}

// A movie's sound from memory: it cuts the content sound off like any other, is heard whole
// although the caller's copy of the image is gone, and becomes nobody's model.
TEST_F(SoundOnDisk, SoundFromMemoryReplacesTheContentSound) {
    sound.PlaySoundFile(path("a.wav"));
    ASSERT_TRUE(WaitUntil([&] { return heardOfA() > 4410; }));
    // Kept so the test can check that the sound from memory gets a handle of its own.
    const audio::Handle a = sound.CurrentSound;
    {
        QByteArray image = WavImage(44100, 2, Ramp(kB, 2, -1, 30000));
        // A non-zero handle means the data opened and is now the current sound.
        EXPECT_NE(sound.PlaySoundData(image), 0u);
    }
    EXPECT_NE(sound.CurrentSound, a);
    // Playing from memory leaves the model path on the last file played.
    EXPECT_EQ(sound.ModelSoundPath, path("a.wav"));
    ASSERT_TRUE(WaitUntil([&] { return !sound.IsCurrentSoundPlaying(); }));
    const std::vector<HeardFrame> heard = finish();
    std::size_t i = 0;
    while (i < heard.size() && heard[i].left > 0) ++i;
    ASSERT_EQ(heard.size() - i, static_cast<std::size_t>(kB));
    for (std::size_t k = 0; k < kB; ++k) ASSERT_EQ(heard[i + k].left, -static_cast<int>(k) - 1);
}

TEST(Sound, SoundDataThatDoesNotOpenPlaysNothing) {
    AudioDriver driver("dummy");
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    SoundService sound(engine, ProgramPaths(QStringLiteral("/nowhere/")));
    // Neither an empty image nor 5000 bytes of one repeated value opens, so no handle is returned
    // and no current sound is set.
    for (const QByteArray& image : {QByteArray(), QByteArray(5000, '\x11')}) {
        EXPECT_EQ(sound.PlaySoundData(image), 0u);
        EXPECT_EQ(sound.CurrentSound, 0u);
        EXPECT_FALSE(sound.IsCurrentSoundPlaying());
    }
}

TEST(Sound, BeforeAnyContentSoundNothingPlaysAndStopIsHarmless) {
    AudioDriver driver("dummy");
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    SoundService sound(engine, ProgramPaths(QStringLiteral("/nowhere/")));
    EXPECT_EQ(sound.CurrentSound, 0u);
    EXPECT_FALSE(sound.IsCurrentSoundPlaying());
    // Called twice with nothing ever played; neither call may fail or start anything.
    sound.StopCurrentSound();
    sound.StopCurrentSound();
    EXPECT_FALSE(sound.IsCurrentSoundPlaying());
    EXPECT_TRUE(sound.ModelSoundPath.isEmpty());
}

TEST(Sound, SoundThatRanOutIsNoLongerPlayingButStaysOpen) {
    AudioDriver driver("dummy");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("short.mp3"));
    // 4410 one-channel frames at 22050 Hz last a fifth of a second, so the wait below ends soon.
    ASSERT_TRUE(WriteMp3(file, 22050, 1, Tone(4410, 1, 22050, 500, 8000)));
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    SoundService sound(engine, ProgramPaths(dir.path() + QLatin1Char('/')));
    sound.PlaySoundFile(file);
    EXPECT_TRUE(sound.IsCurrentSoundPlaying());
    ASSERT_TRUE(WaitUntil([&] { return !sound.IsCurrentSoundPlaying(); }));
    // After the sound runs out, its handle stays set and the engine still reports its length, 4410
    // frames times 2 bytes here.
    EXPECT_NE(sound.CurrentSound, 0u);
    EXPECT_EQ(engine.lengthBytes(sound.CurrentSound), 4410 * 2);
}

TEST(Sound, StartAudioSaysOnceWhenThereIsNoDevice) {
    // Each case sets whether the fake engine's output start and version check succeed, along with
    // the messages StartAudio must show for that outcome. The first case expects none.
    struct Case {
        bool outputOk;
        bool versionOk;
        QStringList messages;
    };
    const Case cases[] = {
        {true, true, {}},
        {false, true, {QStringLiteral("Can not start default sound device!")}},
        {true, false, {QStringLiteral("An incorrect version of FAKEAUDIO was loaded")}},
    };
    for (const Case& c : cases) {
        FakeAudioEngine engine;
        engine.outputOk = c.outputOk;
        engine.versionOk = c.versionOk;
        FakePlatform platform;
        StartAudio(engine, platform);
        EXPECT_EQ(platform.messageTexts(), c.messages);
        // Every box shown is an error box with only an Ok button and no caption.
        for (const FakePlatform::MessageBoxCall& box : platform.messageBoxes) {
            EXPECT_EQ(box.icon, Platform::Icon::Error);
            EXPECT_EQ(box.buttons, Platform::Ok);
            EXPECT_TRUE(box.caption.isEmpty());
        }
    }
}

TEST(Sound, WithoutADeviceContentSoundIsSilentAndSaysNothing) {
    AudioDriver driver("no-such-driver");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.wav"));
    ASSERT_TRUE(WriteWav(file, 44100, 2, Ramp(4410, 2)));
    SdlAudioEngine engine;
    FakePlatform platform;
    // With a driver that does not exist, StartAudio reports the failed device once.
    StartAudio(engine, platform);
    EXPECT_EQ(platform.messageTexts(),
              QStringList{QStringLiteral("Can not start default sound device!")});
    SoundService sound(engine, ProgramPaths(dir.path() + QLatin1Char('/')));
    // None of these calls may play, set a model or show another box. The count stays at the single
    // box from StartAudio.
    sound.PlaySoundFile(file);
    sound.PlayClickSound(QStringLiteral("a.wav"));
    EXPECT_FALSE(sound.IsCurrentSoundPlaying());
    EXPECT_TRUE(sound.ModelSoundPath.isEmpty());
    sound.StopCurrentSound();
    EXPECT_EQ(platform.messageBoxes.size(), 1);
}
