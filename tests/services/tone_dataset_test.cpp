// The tone judge on the data set's syllable sounds: each sound is heard as the tone its
// name gives, straight from the file and after the recorder's path (44100 Hz, 16-bit
// stereo, in a WAV image) with noise at 20 dB SNR. Neutral-tone sounds (digit 0) are left
// out: on its own a neutral syllable is a short, slightly falling tone 1 and is not judged.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <iostream>
#include <random>

#include "services/pitch_tracker.h"
#include "services/recorder.h"
#include "services/sound_file.h"
#include "services/tone_judge.h"

namespace velmora::testing {
namespace {

struct Decoded {
    int rate = 0;
    std::vector<double> mono;
};

Decoded Decode(const QString& path) {
    Decoded d;
    const auto file = audio::SoundFile::Open(path);
    if (!file) return d;
    d.rate = file->rate();
    const auto channels = static_cast<std::size_t>(file->channels());
    std::vector<std::int16_t> block(4096 * channels);
    for (std::int64_t got; (got = file->read(block.data(), 4096)) > 0;) {
        for (std::int64_t i = 0; i < got; ++i) {
            double sum = 0;
            for (std::size_t c = 0; c < channels; ++c)
                sum += block[static_cast<std::size_t>(i) * channels + c];
            d.mono.push_back(sum / static_cast<double>(channels));
        }
    }
    return d;
}

// What the recorder would hold had the sound been played into its microphone: resampled
// to 44100 Hz, white noise 20 dB below the sound's power, both channels alike, 16-bit,
// behind the recorder's WAV header.
std::vector<std::uint8_t> ThroughRecorder(const Decoded& d, std::mt19937& random) {
    const int rate = 44100;
    const auto frames =
        static_cast<std::size_t>(static_cast<double>(d.mono.size()) * rate / d.rate);
    double power = 0;
    for (double v : d.mono) power += v * v;
    power /= static_cast<double>(std::max<std::size_t>(1, d.mono.size()));
    std::normal_distribution<double> noise(0, std::sqrt(power / 100));
    std::vector<std::uint8_t> image(recorder::kHeaderBytes + frames * 4);
    const auto header =
        recorder::WavHeader(static_cast<std::uint32_t>(image.size() - 8),
                            static_cast<std::uint32_t>(image.size() - recorder::kHeaderBytes));
    std::copy(header.begin(), header.end(), image.begin());
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * d.rate / rate;
        const auto k = static_cast<std::size_t>(at);
        const double next = k + 1 < d.mono.size() ? d.mono[k + 1] : d.mono[k];
        const double v =
            d.mono[k] + (at - static_cast<double>(k)) * (next - d.mono[k]) + noise(random);
        const auto s = static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
        std::memcpy(image.data() + recorder::kHeaderBytes + i * 4, &s, 2);
        std::memcpy(image.data() + recorder::kHeaderBytes + i * 4 + 2, &s, 2);
    }
    return image;
}

struct Share {
    int judged = 0;
    int right = 0;
    QStringList misses;
    double value() const { return judged ? double(right) / judged : 0; }
    void count(const QString& name, int expected, const tone::Judgement& j) {
        ++judged;
        const int heard = j.syllables.size() == 1 ? j.syllables[0].heard : 0;
        if (heard == expected)
            ++right;
        else
            misses << QStringLiteral("%1→%2").arg(name).arg(heard);
    }
};

TEST(ToneDataset, EverySyllableSoundIsHeardAsItsTone) {
    const QDir dir(QStringLiteral(VELMORA_DATA_DIR "/mp3"));
    const QRegularExpression syllable(QStringLiteral("^[a-zü]+([1-4])\\.mp3$"));
    Share clean, recorded;
    std::mt19937 random(2024);
    for (const QString& name : dir.entryList({QStringLiteral("*.mp3")}, QDir::Files, QDir::Name)) {
        const auto m = syllable.match(name);
        if (!m.hasMatch()) continue;
        const int expected = m.captured(1).toInt();
        const auto track = pitch::TrackSoundFile(dir.filePath(name));
        ASSERT_TRUE(track) << qPrintable(name);
        clean.count(name, expected, tone::HearTones(*track, 1));

        const auto image = ThroughRecorder(Decode(dir.filePath(name)), random);
        const auto heard = pitch::TrackSoundImage(image.data(), image.size());
        ASSERT_TRUE(heard) << qPrintable(name);
        recorded.count(name, expected, tone::HearTones(*heard, 1));
    }
    ASSERT_GT(clean.judged, 1000) << "the data set's syllable sounds are missing";
    std::cout << "syllable sounds heard as their tone: " << clean.right << " of " << clean.judged
              << " (" << 100 * clean.value()
              << " %); through the recorder with noise at 20 dB SNR: " << recorded.right << " ("
              << 100 * recorded.value() << " %)" << std::endl;
    RecordProperty("clean_share", std::to_string(clean.value()));
    RecordProperty("recorded_share", std::to_string(recorded.value()));
    EXPECT_GE(clean.value(), 0.97) << qPrintable(clean.misses.join(QLatin1Char(' ')));
    EXPECT_GE(recorded.value(), 0.90) << qPrintable(recorded.misses.join(QLatin1Char(' ')));
}

}  // namespace
}  // namespace velmora::testing
