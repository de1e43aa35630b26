#pragma once

#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace velmora::audio {

// A stream handle; 0 names no stream. Handles are never reused within a run, so a freed
// handle stays harmless: every call on it does nothing and reports "stopped".
using Handle = std::uint32_t;

enum class Activity { Stopped = 0, Playing = 1, Stalled = 2, Paused = 3 };

// Level word of a decode stream once its data has ended.
inline constexpr std::uint32_t kLevelEnded = 0xFFFFFFFFu;

// Input-type codes (the top eight bits of an input's flags).
enum InputType : int {
    kInputUndefined = 0x00,
    kInputDigital = 0x01,
    kInputLine = 0x02,
    kInputMicrophone = 0x03,
};

struct RecordInput {
    QString name;
    bool enabled = false;
    float volume = 1.0f;  // 0..1; 1.0 where the system gives none
    int type = kInputUndefined;
};

// Receives recorded 16-bit stereo PCM on the audio thread; return false to stop.
using RecordCallback = std::function<bool(const void* data, std::size_t bytes)>;

// The small audio engine the program needs: content streams from files and memory,
// decode-only streams that measure peak levels, a separate click channel, and recording.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // Output at 44100 Hz on the default device; false when no device can be opened.
    virtual bool initOutput() = 0;
    // Whether the library loaded is the one the program was built against, and its name
    // for the message that says otherwise.
    virtual bool libraryVersionMatches() const = 0;
    virtual QString libraryName() const = 0;

    // Streams. A failed open gives 0.
    virtual Handle streamFromFile(const QString& path, bool decodeOnly) = 0;
    // Reads the buffer in place: it must not move or change while the stream lives.
    virtual Handle streamFromMemory(const void* data, std::size_t size, bool decodeOnly) = 0;
    virtual bool play(Handle stream, bool restart) = 0;
    virtual void stop(Handle stream) = 0;
    virtual void free(Handle stream) = 0;
    virtual Activity activity(Handle stream) const = 0;
    // Decoded length in bytes (16-bit samples at the stream's own rate and channels).
    virtual std::int64_t lengthBytes(Handle stream) const = 0;
    virtual double bytesToSeconds(Handle stream, std::int64_t bytes) const = 0;
    // Decodes the next 20 ms of a decode-only stream: left peak in the low 16 bits, right
    // peak in the high 16 bits (0..32768), kLevelEnded once the data has ended.
    virtual std::uint32_t level(Handle decodeStream) = 0;

    // Plays a short sound on its own channel, cutting off the previous click sound; never
    // touches the content streams.
    virtual void playClick(const QString& path) = 0;

    // Recording at 44100 Hz, 16-bit stereo, through a callback on the audio thread.
    virtual bool initRecording() = 0;
    virtual QList<RecordInput> recordInputs() const = 0;
    // Switches input `index` on or off; false once the index is past the last input.
    virtual bool setRecordInput(int index, bool on) = 0;
    virtual Handle recordStart(RecordCallback callback) = 0;

    // Releases recording, then output and every stream still open.
    virtual void shutdown() = 0;
};

}  // namespace velmora::audio
