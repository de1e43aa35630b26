#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace velmora::testing {

// Mono samples of a sound file (any format libsndfile reads, MP3 included).
struct Sound {
    int rate = 0;
    std::vector<float> samples;
};
Sound DecodeSound(const QString& path);

// Fundamental frequency every `hop` seconds by normalised autocorrelation over 20 ms
// windows; 0 for frames that are silent or show no clear period.
std::vector<double> TrackPitch(const Sound& sound, double minHz = 90, double maxHz = 300, double hop = 0.005);

// Root-mean-square level of the same frames as TrackPitch.
std::vector<double> FrameLevels(const Sound& sound, double hop = 0.005);

// The first two formants (Hz) of each 25 ms frame, every `hop` seconds, from the peaks of a
// linear-prediction envelope; 0 where a frame shows fewer than two peaks.
struct Formants {
    double f1 = 0, f2 = 0;
};
std::vector<Formants> TrackFormants(const Sound& sound, double hop = 0.01);

// Calls fn(frame index, power envelope over 0 to a quarter of the rate) for each 25 ms frame.
void EachEnvelope(const Sound& sound, double hop, const std::function<void(size_t, const std::vector<double>&)>& fn);

// The voiced frames' pitch, with octave jumps and stray frames taken out.
std::vector<double> VoicedContour(const std::vector<double>& track);

}  // namespace velmora::testing
