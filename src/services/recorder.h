#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "services/audio_engine.h"

namespace velmora {

class Platform;
class SoundService;

namespace recorder {

inline constexpr std::size_t kHeaderBytes = 44;
// A recording stops at the first tick that finds more than this in the buffer.
inline constexpr std::size_t kStopBytes = 1000000;

// The header of a 44100 Hz, 16-bit stereo PCM WAV image with the given chunk sizes.
std::array<std::uint8_t, kHeaderBytes> WavHeader(std::uint32_t riffSize, std::uint32_t dataSize);

// The text shown for an input type code ("microphone", "line-in", ... "undefined").
QString InputTypeText(int type);

// One column of a waveform picture: rows top .. bottom - 1 of column x are drawn.
struct WaveLine {
    int x = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const WaveLine&) const = default;
};

// The columns of a waveform `height` pixels high, one per level word: the left peak rises
// above the middle row and the right peak falls below it. A word whose data had ended
// draws nothing.
std::vector<WaveLine> WaveformLines(const std::vector<std::uint32_t>& levels, int height);

}  // namespace recorder

// The voice recorder: the recording buffer (a WAV image growing behind its 44-byte
// header), the playback of the recording, the level measurements behind both waveform
// strips and the recording inputs. The panel binds its controls to this and mirrors
// `view` after every action.
//
// The recording callback runs on the audio library's capture thread; everything else runs
// on the interface thread. The buffer is guarded by a lock that the callback holds while
// appending and the interface thread holds while it reads, patches or measures it.
class Recorder {
public:
    enum class Strip { Model, Recording };
    enum class Tick { Idle, Counted, Live, Stopped };

    // What the panel shows.
    struct View {
        bool recordShowsStop = false;  // imgRecord shows the stop picture (else the idle one)
        bool playEnabled = false;      // imgPlay enabled, with its enabled picture
        QString status = QStringLiteral("Record");  // lblRecord
        bool statusRed = false;
        bool timerOn = false;       // PosTimer
        bool limitWatchOn = false;  // the limit watch of a recording left running, panel closed
        QString pos;                // lPos
    };

    struct InputList {
        QStringList names;
        int selected = -1;  // the last enabled input, -1 when none is
    };
    struct InputInfo {
        int volume = 100;  // 0..100
        QString type;
    };

    Recorder(SoundService& sound, Platform& platform);
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    View view;
    // The recording in progress; after a stop, the (freed) stream that measured it.
    audio::Handle RecordChannel = 0;
    // Plays the finished recording from the buffer.
    audio::Handle RecordPlayback = 0;
    // The last measurement: one word per 20 ms (left peak low, right peak high).
    std::vector<std::uint32_t> WaveLevels;

    // Draws WaveLevels into a strip; the panel installs it.
    std::function<void(Strip)> DrawWaveform;
    // Blanks the model strip while a new model is measured.
    std::function<void()> ClearModelWaveform;

    bool isRecording() const;
    void imgRecordClick();
    bool StartRecording();
    bool StopRecording();
    // One PosTimer tick; `live` measures the waveform so far (the panel is open).
    Tick PosTimerTimer(bool live = true);
    // The panel closes: its timer stops, and a running recording is watched for the limit.
    void imgClose2Click();
    // One tick of the limit watch.
    Tick LimitWatchTimer();
    bool RecordCallback(const void* data, std::size_t bytes);
    void imgPlayClick();
    void imgJiqiClick();
    // Measures the model sound; false (nothing changed) when there is none to open.
    bool ShowModelWaveform();

    // Measures `perSecond` levels per second of sound plus `extra` into WaveLevels: the
    // length comes from `playable`, the levels from the decode stream `openDecode` gives,
    // which is freed afterwards. Returns that decode stream's handle.
    audio::Handle MeasureLevels(audio::Handle playable,
                                const std::function<audio::Handle()>& openDecode, int perSecond,
                                int extra);

    InputList ListInputs() const;
    // Switches every input off and the selected one on.
    void cmb_ldChange(int selected);
    InputInfo UpdateInputInfo(int selected) const;

    std::size_t bufferSize() const;
    std::vector<std::uint8_t> bufferCopy() const;
    // Ends a running recording and the playback of the last one, then empties the buffer.
    void FreeBuffer();

private:
    void writeSizesLocked();
    void stopAtLimit();

    SoundService& sound_;
    audio::AudioEngine& engine_;
    Platform& platform_;
    mutable std::mutex lock_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace velmora
