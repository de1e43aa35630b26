#pragma once

#include <QString>
#include <vector>

namespace velmora::testing {

// Mono samples of a sound file (any format libsndfile reads, MP3 included).
struct Sound {
    int rate = 0;
    std::vector<float> samples;
};
Sound DecodeSound(const QString& path);

// Fundamental frequency every 10 ms by normalised autocorrelation over 20 ms windows;
// 0 for frames that are silent or show no clear period.
std::vector<double> TrackPitch(const Sound& sound, double minHz = 90, double maxHz = 300);

// The voiced frames' pitch, with octave jumps and stray frames taken out.
std::vector<double> VoicedContour(const std::vector<double>& track);

}  // namespace velmora::testing
