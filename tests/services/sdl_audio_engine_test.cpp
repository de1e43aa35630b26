/*
 * Tests SdlAudioEngine over SDL's dummy and disk drivers, chosen through AudioDriver, with sound
 * files made by the fixtures in a temporary directory. Handles come from streamFromFile or
 * streamFromMemory as either playable or decode-only streams. level() reads a decode stream one 20
 * ms step at a time, returning the left peak in the low 16 bits and the right peak in the high 16,
 * then kLevelEnded. Failed opens give handle 0, and zero, freed or unknown handles give neutral
 * results rather than errors. Recording goes through recordStart with a callback that returns
 * false to end it, and the disk driver's output file shows what reached the device.
 */
#include "services/sdl_audio_engine.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <cmath>
#include <thread>

#include "support/sound_fixtures.h"

using namespace velmora;
using namespace velmora::testing;
using audio::Activity;
using audio::Handle;
using audio::SdlAudioEngine;

namespace {

class EngineTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

int ThreadCount() {
    // On Linux each thread of the process has one entry under /proc/self/task.
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task"))
                                .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                                .size());
}

// A 0.5 s file of 25 steps of 20 ms: step k alternates ±(k+1)×1000 on the left and
// ±(k+1)×500 on the right, so its peaks are known exactly.
Samples Steps(int rate, int channels) {
    // One step is a fiftieth of a second: 441 frames at 22050 Hz, 882 at 44100 Hz.
    const int step = rate / 50;
    Samples s;
    for (int k = 0; k < 25; ++k) {
        for (int i = 0; i < step; ++i) {
            // Alternating the sign gives each step a peak size of exactly (k+1)×1000 on the left,
            // whichever sign is read.
            const int sign = i % 2 ? -1 : 1;
            s.push_back(static_cast<std::int16_t>(sign * (k + 1) * 1000));
            // The right sample is interleaved after the left only for stereo.
            if (channels == 2) s.push_back(static_cast<std::int16_t>(sign * (k + 1) * 500));
        }
    }
    return s;
}

#ifndef NDEBUG
// The engine belongs to the thread that made it: a call from any other thread is caught.
TEST(EngineThreadRule, CallsFromAnotherThreadAreCaught) {
    // Compiled only without NDEBUG; a call from another thread must end the process with a message
    // containing "own thread".
    EXPECT_DEATH(
        {
            SdlAudioEngine engine;
            std::thread other([&] { engine.activity(1); });
            other.join();
        },
        "own thread");
}
#endif

}  // namespace

TEST(SdlVersion, LoadedLibraryMustBeSameMajorAndNotOlder) {
    struct Case {
        int built[3];
        int loaded[3];
        bool ok;
    };
    // Compatible means the same major version with a minor and patch no older than the build's; a
    // newer major fails.
    const Case cases[] = {
        {{2, 26, 5}, {2, 26, 5}, true},  {{2, 26, 5}, {2, 26, 6}, true},
        {{2, 26, 5}, {2, 28, 0}, true},  {{2, 26, 5}, {2, 26, 4}, false},
        {{2, 26, 5}, {2, 24, 9}, false}, {{2, 26, 5}, {3, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(audio::SdlVersionCompatible(c.built[0], c.built[1], c.built[2], c.loaded[0],
                                              c.loaded[1], c.loaded[2]),
                  c.ok)
            << c.loaded[0] << "." << c.loaded[1] << "." << c.loaded[2];
    }
    SdlAudioEngine engine;
    // The library actually loaded passes the check and has this file name.
    EXPECT_TRUE(engine.libraryVersionMatches());
    EXPECT_EQ(engine.libraryName(), QStringLiteral("libSDL2-2.0.so.0"));
}

TEST_F(EngineTest, WithoutADeviceEverythingFailsQuietly) {
    AudioDriver driver("no-such-driver");
    ASSERT_TRUE(WriteWav(path("a.wav"), 44100, 2, Ramp(4410, 2)));
    SdlAudioEngine engine;
    // Every call fails or returns an empty result with no device; playClick and a repeated
    // shutdown must simply return.
    EXPECT_FALSE(engine.initOutput());
    EXPECT_EQ(engine.streamFromFile(path("a.wav"), false), 0u);
    EXPECT_EQ(engine.streamFromFile(path("a.wav"), true), 0u);
    const QByteArray image = WavImage(44100, 2, Ramp(4410, 2));
    EXPECT_EQ(engine.streamFromMemory(image.constData(), image.size(), false), 0u);
    EXPECT_FALSE(engine.play(0, true));
    engine.playClick(path("a.wav"));
    EXPECT_FALSE(engine.initRecording());
    EXPECT_TRUE(engine.recordInputs().isEmpty());
    EXPECT_FALSE(engine.setRecordInput(0, true));
    EXPECT_EQ(engine.recordStart([](const void*, std::size_t) { return true; }), 0u);
    engine.shutdown();
    engine.shutdown();
}

TEST_F(EngineTest, FailedOpensGiveNoHandle) {
    AudioDriver driver("dummy");
    QFile text(path("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a sound at all, just some words\n");
    text.close();
    QFile empty(path("empty.mp3"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    // The empty name stands for the directory itself; missing, non-sound, empty and directory
    // paths all fail in both stream modes.
    for (const QString& name : {QStringLiteral("missing.mp3"), QStringLiteral("notes.txt"),
                                QStringLiteral("empty.mp3"), QString()}) {
        EXPECT_EQ(engine.streamFromFile(name.isEmpty() ? dir.path() : path(name), false), 0u)
            << name.toStdString();
        EXPECT_EQ(engine.streamFromFile(name.isEmpty() ? dir.path() : path(name), true), 0u);
    }
    const QByteArray garbage(2000, 'x');
    EXPECT_EQ(engine.streamFromMemory(garbage.constData(), garbage.size(), false), 0u);
    // A null pointer with zero length is refused too.
    EXPECT_EQ(engine.streamFromMemory(nullptr, 0, true), 0u);
    // Failed opens leave no stream behind.
    EXPECT_EQ(engine.openStreams(), 0);
}

TEST_F(EngineTest, InvalidAndFreedHandlesAreHarmless) {
    AudioDriver driver("dummy");
    ASSERT_TRUE(WriteWav(path("a.wav"), 44100, 2, Ramp(44100, 2)));
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    const Handle freed = engine.streamFromFile(path("a.wav"), false);
    ASSERT_NE(freed, 0u);
    ASSERT_TRUE(engine.play(freed, true));
    // The stream is freed while it is playing.
    engine.free(freed);
    const Handle next = engine.streamFromFile(path("a.wav"), false);
    EXPECT_NE(next, freed) << "handles are never reused";
    // Zero, a freed handle and a handle never issued all give the same neutral answers: no play,
    // stopped, length 0, 0 seconds and kLevelEnded.
    for (const Handle h : {Handle(0), freed, Handle(987654)}) {
        EXPECT_FALSE(engine.play(h, true));
        engine.stop(h);
        engine.free(h);
        EXPECT_EQ(engine.activity(h), Activity::Stopped);
        EXPECT_EQ(engine.lengthBytes(h), 0);
        EXPECT_EQ(engine.bytesToSeconds(h, 1000), 0.0);
        EXPECT_EQ(engine.level(h), audio::kLevelEnded);
    }
    // A stream that was never played reports stopped.
    EXPECT_EQ(engine.activity(next), Activity::Stopped);
    // A decode-only stream refuses to play.
    EXPECT_FALSE(engine.play(engine.streamFromFile(path("a.wav"), true), true))
        << "a decode stream does not play";
}

TEST_F(EngineTest, LengthAndLevelsOfFilesAndMemory) {
    AudioDriver driver("dummy");
    struct Case {
        const char* name;
        int rate;
        int channels;
        bool memory;
    };
    const Case cases[] = {{"s22m.wav", 22050, 1, false},
                          {"s44s.wav", 44100, 2, false},
                          {"s44m.wav", 44100, 1, false},
                          {"s44s-memory", 44100, 2, true},
                          {"s22m-memory", 22050, 1, true}};
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Samples samples = Steps(c.rate, c.channels);
        const QByteArray image = WavImage(c.rate, c.channels, samples);
        if (!c.memory) {
            ASSERT_TRUE(WriteWav(path(c.name), c.rate, c.channels, samples));
        }
        auto open = [&](bool decodeOnly) {
            return c.memory ? engine.streamFromMemory(image.constData(), image.size(), decodeOnly)
                            : engine.streamFromFile(path(c.name), decodeOnly);
        };
        const Handle playable = open(false);
        const Handle decode = open(true);
        ASSERT_NE(playable, 0u);
        ASSERT_NE(decode, 0u);
        const std::int64_t bytes = engine.lengthBytes(playable);
        // The length in bytes is two per 16-bit sample, for mono and stereo alike.
        EXPECT_EQ(bytes, static_cast<std::int64_t>(samples.size()) * 2);
        EXPECT_DOUBLE_EQ(engine.bytesToSeconds(decode, bytes), 0.5);
        // A decode stream with data left to measure reports playing.
        EXPECT_EQ(engine.activity(decode), Activity::Playing) << "data left to decode";
        for (std::uint32_t k = 0; k < 25; ++k) {
            const std::uint32_t left = (k + 1) * 1000;
            // For mono the left peak fills both halves.
            const std::uint32_t right = c.channels == 2 ? (k + 1) * 500 : left;
            ASSERT_EQ(engine.level(decode), (right << 16) | left) << "step " << k;
        }
        // After the 25 steps the stream keeps returning kLevelEnded and reports stopped.
        EXPECT_EQ(engine.level(decode), audio::kLevelEnded);
        EXPECT_EQ(engine.level(decode), audio::kLevelEnded);
        EXPECT_EQ(engine.activity(decode), Activity::Stopped);
        engine.free(decode);
        engine.free(playable);
    }
    EXPECT_EQ(engine.openStreams(), 0);
}

TEST_F(EngineTest, FullScalePeakReads32768) {
    AudioDriver driver("dummy");
    // 882 frames are one 20 ms step; the single -32768 sample is the only peak.
    Samples s(882, 0);
    s[100] = -32768;
    ASSERT_TRUE(WriteWav(path("clip.wav"), 44100, 1, s));
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    const Handle h = engine.streamFromFile(path("clip.wav"), true);
    // Its size 32768 does not fit a positive int16 yet is reported in full, in both halves since
    // the file is mono.
    EXPECT_EQ(engine.level(h), (32768u << 16) | 32768u);
}

TEST_F(EngineTest, Mp3FilesDecodeToTheirLength) {
    AudioDriver driver("dummy");
    struct Case {
        int rate;
        int channels;
    };
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    for (const Case c : {Case{22050, 1}, Case{44100, 2}, Case{44100, 1}}) {
        // The trace reads as rate then channels, e.g. 220501.
        SCOPED_TRACE(c.rate * 10 + c.channels);
        const int frames = c.rate * 6 / 10;  // 0.6 s
        const QString file = path(QStringLiteral("t%1-%2.mp3").arg(c.rate).arg(c.channels));
        ASSERT_TRUE(
            WriteMp3(file, c.rate, c.channels, Tone(frames, c.channels, c.rate, 440, 12000)));
        const Handle playable = engine.streamFromFile(file, false);
        const Handle decode = engine.streamFromFile(file, true);
        ASSERT_NE(playable, 0u);
        // The decoded length is exactly frames × channels × 2, so the mp3 decodes to the length
        // that was encoded.
        EXPECT_EQ(engine.lengthBytes(playable), static_cast<std::int64_t>(frames) * c.channels * 2);
        EXPECT_NEAR(engine.bytesToSeconds(decode, engine.lengthBytes(playable)), 0.6, 1e-9);
        int levels = 0;
        std::uint32_t middle = 0;
        for (std::uint32_t w = engine.level(decode); w != audio::kLevelEnded;
             w = engine.level(decode)) {
            if (++levels == 15) middle = w;
        }
        // 0.6 s gives 30 steps of 20 ms.
        EXPECT_EQ(levels, 30);
        // The middle step peaks near the tone's 12000; the margin allows for mp3 coding.
        EXPECT_NEAR(static_cast<int>(middle & 0xFFFF), 12000, 1500);
        // Left and right peaks are equal.
        EXPECT_EQ(middle >> 16, middle & 0xFFFF);
    }
}

// What plays reaches the device at 44100 Hz stereo whatever the file's own format.
TEST_F(EngineTest, MonoContentReachesTheDeviceConverted) {
    AudioDriver driver("disk");
    driver.setOutputFile(path("out.raw"));
    ASSERT_TRUE(WriteMp3(path("mono.mp3"), 22050, 1, Tone(11025, 1, 22050, 440, 8000)));
    {
        SdlAudioEngine engine;
        ASSERT_TRUE(engine.initOutput());
        const Handle h = engine.streamFromFile(path("mono.mp3"), false);
        ASSERT_TRUE(engine.play(h, true));
        EXPECT_EQ(engine.activity(h), Activity::Playing);
        // The engine is destroyed at the end of the block, before the output file is read.
        ASSERT_TRUE(WaitUntil([&] { return engine.activity(h) == Activity::Stopped; }));
    }
    int loud = 0;
    int unequal = 0;
    for (const HeardFrame& f : Heard(ReadRaw(path("out.raw")))) {
        if (std::abs(f.left) > 200) ++loud;
        if (f.left != f.right) ++unequal;
    }
    // 11025 frames at 22050 Hz are 0.5 s, which is about 22050 frames at 44100 Hz.
    EXPECT_NEAR(loud, 22050, 2205) << "0.5 s at 44100 Hz";
    // The mono signal is copied to both device channels.
    EXPECT_EQ(unequal, 0);
}

TEST_F(EngineTest, PlaybackOfManyShortFilesKeepsNoStreamsOrThreads) {
    AudioDriver driver("dummy");
    ASSERT_TRUE(WriteMp3(path("a.mp3"), 22050, 1, Tone(2205, 1, 22050, 300, 9000)));
    ASSERT_TRUE(WriteWav(path("b.wav"), 44100, 2, Ramp(4410, 2)));
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    Handle current = 0;
    auto playNext = [&](int i) {
        // Freeing the handle from the last call first; on the first call it is 0, which is
        // harmless.
        engine.free(current);
        current = engine.streamFromFile(
            path(i % 2 ? QStringLiteral("a.mp3") : QStringLiteral("b.wav")), false);
        ASSERT_NE(current, 0u);
        ASSERT_TRUE(engine.play(current, true));
        // A click sound is fired on each round as well, on top of the playing stream.
        engine.playClick(path(QStringLiteral("b.wav")));
    };
    playNext(0);
    // The thread count after the first round is the baseline that 399 more rounds must not raise.
    const int threads = ThreadCount();
    for (int i = 1; i < 400; ++i) playNext(i);
    // Only the current stream is left open, so the click sounds hold no stream either.
    EXPECT_EQ(engine.openStreams(), 1);
    EXPECT_EQ(ThreadCount(), threads);
    engine.free(current);
    EXPECT_EQ(engine.openStreams(), 0);
}

TEST_F(EngineTest, RestartPlaysFromTheBeginningWithoutRestartGoesOn) {
    AudioDriver driver("disk");
    driver.setOutputFile(path("out.raw"));
    ASSERT_TRUE(WriteWav(path("ramp.wav"), 44100, 2, Ramp(13230, 2)));  // 0.3 s
    {
        SdlAudioEngine engine;
        ASSERT_TRUE(engine.initOutput());
        const Handle h = engine.streamFromFile(path("ramp.wav"), false);
        // Playing without restart from a fresh stream starts at its beginning.
        ASSERT_TRUE(engine.play(h, false));
        ASSERT_TRUE(WaitUntil([&] { return engine.activity(h) == Activity::Stopped; }));
        // Restarting plays the whole ramp again from the start.
        ASSERT_TRUE(engine.play(h, true));
        ASSERT_TRUE(WaitUntil([&] { return engine.activity(h) == Activity::Stopped; }));
        ASSERT_TRUE(engine.play(h, false));  // at its end already: nothing more
        ASSERT_TRUE(WaitUntil([&] { return engine.activity(h) == Activity::Stopped; }));
    }
    const std::vector<HeardFrame> heard = Heard(ReadRaw(path("out.raw")));
    // Exactly two full runs are heard; the third play adds nothing because the stream is at its
    // end.
    ASSERT_EQ(heard.size(), 2u * 13230);
    for (std::size_t i = 0; i < heard.size(); ++i) {
        ASSERT_EQ(heard[i].left, static_cast<int>(i % 13230) + 1) << i;
    }
}

TEST_F(EngineTest, DummyDriverOffersOneCaptureInput) {
    AudioDriver driver("dummy");
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    ASSERT_TRUE(engine.initRecording());
    QList<audio::RecordInput> inputs = engine.recordInputs();
    // The dummy driver offers one enabled input at full volume with an undefined type.
    ASSERT_EQ(inputs.size(), 1);
    EXPECT_FALSE(inputs[0].name.isEmpty());
    EXPECT_TRUE(inputs[0].enabled);
    EXPECT_FLOAT_EQ(inputs[0].volume, 1.0f);
    EXPECT_EQ(inputs[0].type, audio::kInputUndefined);
    EXPECT_TRUE(engine.setRecordInput(0, false));
    EXPECT_FALSE(engine.recordInputs()[0].enabled);
    // Indices outside the list are refused.
    EXPECT_FALSE(engine.setRecordInput(1, false));
    EXPECT_FALSE(engine.setRecordInput(-1, true));
    EXPECT_TRUE(engine.setRecordInput(0, true));
    EXPECT_TRUE(engine.recordInputs()[0].enabled);
}

TEST_F(EngineTest, RecordingDeliversUntilStopped) {
    AudioDriver driver("dummy");
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    ASSERT_TRUE(engine.initRecording());
    // Atomic because the callback runs on another thread while the test reads the count.
    std::atomic<std::size_t> bytes{0};
    const Handle rec = engine.recordStart([&](const void*, std::size_t n) {
        bytes += n;
        return true;
    });
    ASSERT_NE(rec, 0u);
    // An active recording reports playing.
    EXPECT_EQ(engine.activity(rec), Activity::Playing);
    ASSERT_TRUE(WaitUntil([&] { return bytes.load() > 0; }));
    engine.stop(rec);
    // The stop takes effect before stop() returns.
    EXPECT_EQ(engine.activity(rec), Activity::Stopped);
    const std::size_t atStop = bytes.load();
    // Deliveries are whole 16-bit stereo frames of 4 bytes.
    EXPECT_EQ(atStop % 4, 0u) << "whole 16-bit stereo frames";
    QThread::msleep(100);
    // Nothing is delivered once stop() has returned.
    EXPECT_EQ(bytes.load(), atStop) << "no callback after stop returned";
    engine.free(rec);
}

TEST_F(EngineTest, CallbackRefusingMoreEndsTheRecording) {
    AudioDriver driver("dummy");
    SdlAudioEngine engine;
    ASSERT_TRUE(engine.initOutput());
    ASSERT_TRUE(engine.initRecording());
    std::atomic<int> calls{0};
    const Handle rec = engine.recordStart([&](const void*, std::size_t) {
        ++calls;
        // Returning false on the first delivery ends the recording.
        return false;
    });
    ASSERT_NE(rec, 0u);
    ASSERT_TRUE(WaitUntil([&] { return engine.activity(rec) == Activity::Stopped; }));
    QThread::msleep(100);
    // Exactly one call is made, so no block follows a refusal.
    EXPECT_EQ(calls.load(), 1);
    engine.shutdown();
}
