#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "services/audio_engine.h"

namespace velmora::audio {

class SoundFile;

// Whether a loaded SDL library serves a program built against another version: same major
// version, and not older than the one built against.
bool SdlVersionCompatible(int builtMajor, int builtMinor, int builtPatch, int loadedMajor,
                          int loadedMinor, int loadedPatch);

// The program's audio engine: SDL2 for the devices, libsndfile for decoding.
//
// One output device runs at 44100 Hz, 16-bit stereo. One mixer thread mixes every playing
// stream and the click channel in 10 ms blocks and keeps SDL's output queue about 30 ms
// deep, so a stream that is stopped or freed falls silent within that time. play() mixes
// and queues the next block itself, so a sound's first samples reach the device at once.
// Recording opens the chosen capture device and hands its blocks to the callback on SDL's
// capture thread.
//
// A file stream that is not playing keeps no decoder of its own: the decoder it was
// validated with waits in a small pool, where the next stream over the same file (the
// waveform measurement, the replay) picks it up instead of parsing the file again.
//
// Every call comes from the thread that created the engine (the interface thread); the
// recording callback runs on SDL's capture thread and must not call back into the engine.
// Debug builds assert the rule on every call, so that a page that hands work to a worker
// thread (the dictionary's look-ups) cannot reach the engine from there unnoticed.
class SdlAudioEngine final : public AudioEngine {
public:
    SdlAudioEngine();
    ~SdlAudioEngine() override;
    SdlAudioEngine(const SdlAudioEngine&) = delete;
    SdlAudioEngine& operator=(const SdlAudioEngine&) = delete;

    bool initOutput() override;
    bool libraryVersionMatches() const override;
    QString libraryName() const override;

    Handle streamFromFile(const QString& path, bool decodeOnly) override;
    Handle streamFromMemory(const void* data, std::size_t size, bool decodeOnly) override;
    bool play(Handle stream, bool restart) override;
    void stop(Handle stream) override;
    void free(Handle stream) override;
    Activity activity(Handle stream) const override;
    std::int64_t lengthBytes(Handle stream) const override;
    double bytesToSeconds(Handle stream, std::int64_t bytes) const override;
    std::uint32_t level(Handle decodeStream) override;

    void playClick(const QString& path) override;

    bool initRecording() override;
    QList<RecordInput> recordInputs() const override;
    bool setRecordInput(int index, bool on) override;
    Handle recordStart(RecordCallback callback) override;

    void shutdown() override;

    // Streams opened and not yet freed.
    int openStreams() const;
    // Runs right after the first block holding samples of a stream has been handed to the
    // output device, on the thread that queued it and under the engine's lock: it must not
    // call back into the engine. For measurements.
    void setFirstBlockObserver(std::function<void(Handle)> observer);

private:
    struct FileKey {
        QString path;
        std::int64_t size = -1;
        std::int64_t modified = 0;
        bool operator==(const FileKey&) const = default;
    };
    struct Stream;
    struct Recording;
    struct Idle {
        FileKey key;
        std::unique_ptr<SoundFile> file;
    };

    static bool KeyOf(const QString& path, FileKey* key);
    std::unique_ptr<SoundFile> takeDecoder(const FileKey& key);
    void recycle(std::unique_ptr<Stream> stream);
    void recycleDecoder(const FileKey& key, std::unique_ptr<SoundFile> file);
    Handle addStream(std::unique_ptr<Stream> stream);
    Stream* findLocked(Handle h) const;
    std::unique_ptr<Stream> extractLocked(Handle h);
    void deactivateLocked(Stream* s);
    void mixLocked();
    std::int64_t playedFramesLocked() const;
    void mixerLoop();
    void closeRecording(std::unique_ptr<Recording> rec);

    // Asserts that the caller is the thread that created the engine.
    void checkThread() const;

    const std::thread::id owner_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::thread mixer_;
    bool quit_ = false;
    bool audioForOutput_ = false;  // holds one SDL audio-subsystem reference
    bool audioForRecording_ = false;
    std::uint32_t output_ = 0;
    std::int64_t queuedFrames_ = 0;
    Handle next_ = 0x100;
    std::map<Handle, std::unique_ptr<Stream>> streams_;
    std::vector<Stream*> active_;
    std::unique_ptr<Stream> click_;
    std::vector<Idle> idle_;
    std::map<Handle, std::unique_ptr<Recording>> recordings_;
    int activeInput_ = -1;
    std::function<void(Handle)> firstBlock_;
    std::vector<std::int32_t> mix_;
    std::vector<std::int16_t> block_;
    std::vector<std::int16_t> part_;
    std::vector<std::int16_t> scratch_;
    std::vector<std::int16_t> levelBuffer_;
};

}  // namespace velmora::audio
