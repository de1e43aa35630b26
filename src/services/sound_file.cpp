#include "services/sound_file.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cstring>

namespace velmora::audio {

namespace {

MemorySource* Source(void* user) {
    return static_cast<MemorySource*>(user);
}

sf_count_t MemorySize(void* user) {
    return Source(user)->size;
}

sf_count_t MemorySeek(sf_count_t offset, int whence, void* user) {
    MemorySource* m = Source(user);
    std::int64_t to = offset;
    if (whence == SEEK_CUR) to += m->position;
    if (whence == SEEK_END) to += m->size;
    if (to < 0 || to > m->size) return -1;
    m->position = to;
    return to;
}

sf_count_t MemoryRead(void* out, sf_count_t count, void* user) {
    MemorySource* m = Source(user);
    const sf_count_t n = std::clamp<sf_count_t>(m->size - m->position, 0, count);
    std::memcpy(out, m->data + m->position, static_cast<std::size_t>(n));
    m->position += n;
    return n;
}

sf_count_t MemoryWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t MemoryTell(void* user) {
    return Source(user)->position;
}

}  // namespace

std::unique_ptr<SoundFile> SoundFile::Open(const QString& path) {
    if (path.isEmpty()) return nullptr;
    std::unique_ptr<SoundFile> f(new SoundFile);
    f->path_ = path;
    if (!f->openDecoder()) return nullptr;
    return f;
}

std::unique_ptr<SoundFile> SoundFile::OpenMemory(const void* data, std::size_t size) {
    if (!data || size == 0) return nullptr;
    std::unique_ptr<SoundFile> f(new SoundFile);
    f->memory_ =
        MemorySource{static_cast<const unsigned char*>(data), static_cast<std::int64_t>(size), 0};
    if (!f->openDecoder()) return nullptr;
    return f;
}

bool SoundFile::openDecoder() {
    SF_INFO info{};
    SNDFILE* file = nullptr;
    if (path_.isEmpty()) {
        memory_.position = 0;
        SF_VIRTUAL_IO io{MemorySize, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
        file = sf_open_virtual(&io, SFM_READ, &info, &memory_);
    } else {
        // Opened without blocking and looked at first: a FIFO must not hold the caller up.
        const int fd = ::open(QFile::encodeName(path_).constData(),
                              O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return false;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) ||
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
            ::close(fd);
            return false;
        }
        // The decoder owns the descriptor from here, and closes it also when it fails.
        file = sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    }
    if (!file) return false;
    if (!takeInfo(info.samplerate, info.channels, info.frames)) {
        sf_close(file);
        return false;
    }
    if (file_) sf_close(file_);
    file_ = file;
    position_ = 0;
    return true;
}

SoundFile::~SoundFile() {
    if (file_) sf_close(file_);
}

bool SoundFile::takeInfo(int rate, int channels, std::int64_t frames) {
    // A header may claim any rate; beyond the highest that sound files use, the device's
    // resampler overflows its buffer sizes, so such a file is no sound.
    constexpr int kHighestRate = 384000;
    // The device's converter takes at most eight channels; a header claiming more (the
    // format allows 65535) would reach it as a channel count cut to eight bits, even zero.
    constexpr int kMostChannels = 8;
    if (rate <= 0 || rate > kHighestRate || channels <= 0 || channels > kMostChannels) return false;
    rate_ = rate;
    channels_ = channels;
    frames_ = std::max<std::int64_t>(0, frames);
    return true;
}

std::int64_t SoundFile::read(std::int16_t* out, std::int64_t frames) {
    if (frames <= 0) return 0;
    const sf_count_t n = sf_readf_short(file_, out, frames);
    if (n <= 0) return 0;
    position_ += n;
    return n;
}

bool SoundFile::rewind() {
    if (position_ == 0) return true;
    return openDecoder();
}

}  // namespace velmora::audio
