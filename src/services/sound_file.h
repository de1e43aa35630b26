#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

struct sf_private_tag;

namespace velmora::audio {

// A WAV/MP3 image in memory as the decoder reads it.
struct MemorySource {
    const unsigned char* data = nullptr;
    std::int64_t size = 0;
    std::int64_t position = 0;
};

// A decoder over a sound file or a WAV/MP3 image in memory (libsndfile), giving interleaved
// 16-bit samples at the file's own rate and channel count.
class SoundFile {
public:
    // nullptr when the file cannot be opened or is not a sound file. Anything but a regular
    // file (a FIFO, a device) is refused unopened, so it never blocks the caller.
    static std::unique_ptr<SoundFile> Open(const QString& path);
    // Reads the buffer in place; it must stay where it is while the decoder lives.
    static std::unique_ptr<SoundFile> OpenMemory(const void* data, std::size_t size);
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    int rate() const { return rate_; }
    int channels() const { return channels_; }
    std::int64_t frames() const { return frames_; }
    bool atStart() const { return position_ == 0; }

    // Reads up to `frames` frames into out (frames × channels samples); fewer at the end.
    std::int64_t read(std::int16_t* out, std::int64_t frames);
    // Back to the first frame. The decoder starts afresh, as a seek may leave an MP3
    // decoder's state behind and make a replay differ from the first play.
    bool rewind();

private:
    SoundFile() = default;
    bool takeInfo(int rate, int channels, std::int64_t frames);
    // Opens the decoder on the file or the memory image; false when it is no sound.
    bool openDecoder();

    sf_private_tag* file_ = nullptr;
    QString path_;  // empty for a memory image
    MemorySource memory_;
    int rate_ = 0;
    int channels_ = 0;
    std::int64_t frames_ = 0;
    std::int64_t position_ = 0;
};

}  // namespace velmora::audio
