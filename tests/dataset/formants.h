#pragma once

#include <QString>
#include <vector>

namespace velmora::testing {

// The first two formants (Hz) of a frame; 0 where the frame shows fewer than two peaks.
struct Formants {
    double f1 = 0, f2 = 0;
};

// The formants of a sound file's 25 ms frames, one every 10 ms (frame i starts at i × 10 ms,
// as the pitch tracker's frame i is centred there), from the peaks of a linear-prediction
// envelope. Empty when the file cannot be decoded.
std::vector<Formants> TrackFormants(const QString& path);

}  // namespace velmora::testing
