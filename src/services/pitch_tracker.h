#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmora::pitch {

// Frame i of a track describes the sound around i × 10 ms.
inline constexpr double kFrameSeconds = 0.01;

// The pitch range searched: below a deep male voice, above a high female one.
struct TrackerOptions {
    double minHz = 65;
    double maxHz = 500;
};

// The fundamental frequency of a sound, one value per 10 ms frame.
struct PitchTrack {
    // Hz where the frame is voiced, 0 where it is not.
    std::vector<float> hz;
    // Loudness of each frame in dB below full scale (-100 for digital silence).
    std::vector<float> levelDb;
    // The speaker's own middle: the median pitch of the voiced frames (0 when none is
    // voiced). Semitones are counted from here, so a low and a high voice compare.
    double referenceHz = 0;

    std::size_t size() const { return hz.size(); }
    bool voiced(std::size_t frame) const { return frame < hz.size() && hz[frame] > 0; }
    bool anyVoiced() const { return referenceHz > 0; }
    // Semitones of a voiced frame above (or below) referenceHz.
    double semitones(std::size_t frame) const;
    double seconds() const { return static_cast<double>(hz.size()) * kFrameSeconds; }
};

// Tracks mono samples in [-1, 1] at any rate from 8000 Hz up.
PitchTrack TrackPitch(const float* samples, std::size_t count, int rate,
                      const TrackerOptions& options = {});
// Tracks interleaved 16-bit PCM (the recorder's buffer, a decoded sound), channels mixed.
PitchTrack TrackPitchPcm16(const std::int16_t* samples, std::size_t frames, int channels, int rate,
                           const TrackerOptions& options = {});
// Decodes a WAV or MP3 file, or such an image in memory, and tracks it; nothing when it
// cannot be decoded.
std::optional<PitchTrack> TrackSoundFile(const QString& path, const TrackerOptions& options = {});
std::optional<PitchTrack> TrackSoundImage(const void* data, std::size_t size,
                                          const TrackerOptions& options = {});

}  // namespace velmora::pitch
