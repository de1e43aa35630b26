#pragma once

#include <cmath>
#include <functional>

#include "services/pitch_tracker.h"
#include "support/sound_fixtures.h"

namespace velmora::testing {

// The pitch of a speaker saying a tone, as a speaker says it rather than as the judge's
// reference shapes draw it: semitones around the speaker's middle `base` Hz, over the
// syllable's time from 0 to 1.
inline std::function<double(double)> TonePitch(int tone, double base) {
    return [tone, base](double t) {
        double st = 0;
        switch (tone) {
            case 1:
                st = 4 - 0.4 * t;
                break;
            case 2:
                st = t < 0.25 ? -1 - 2 * t : -1.5 + 6 * std::pow((t - 0.25) / 0.75, 1.4);
                break;
            case 3:
                st = t < 0.55 ? -2 - 4.5 * std::sin(t / 0.55 * M_PI / 2)
                              : -6.5 + 5 * std::pow((t - 0.55) / 0.45, 1.5);
                break;
            case 4:
                st = 5 - 10 * std::pow(t, 1.3);
                break;
            default:
                st = -1 - 1.5 * t;
                break;  // neutral: short, mid-low, falling a little
        }
        return base * std::pow(2.0, st / 12);
    };
}

// One syllable of `tone` at `rate` Hz, 16-bit, with a little silence around it.
inline Samples SaySyllable(int tone, double base, int rate = 44100, int channels = 2,
                           double seconds = 0.45) {
    Samples s = Silence(rate, channels, 0.15);
    const Samples v = Voice(rate, channels, seconds, TonePitch(tone, base));
    s.insert(s.end(), v.begin(), v.end());
    const Samples after = Silence(rate, channels, 0.2);
    s.insert(s.end(), after.begin(), after.end());
    return s;
}

inline pitch::PitchTrack Track(const Samples& s, int rate = 44100, int channels = 2) {
    return pitch::TrackPitchPcm16(s.data(), s.size() / static_cast<std::size_t>(channels), channels,
                                  rate);
}

}  // namespace velmora::testing
