#pragma once

// Shared by the fuzz targets. Each target defines LLVMFuzzerTestOneInput (and, where it
// loads something once, LLVMFuzzerInitialize); it links either libFuzzer (the clang fuzz
// build) or replay_main.cpp, which runs the committed corpus as a test in every build.

#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "services/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace velmora::fuzz {

// A broken property is a finding like a crash: it stops the run with the input saved.
[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}
#define FUZZ_CHECK(cond) \
    ((cond) ? static_cast<void>(0) : ::velmora::fuzz::Fail(#cond, __FILE__, __LINE__))

inline QByteArray Bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// An input cut into parts: small choices come from its end, so that the front stays a file
// the seeds can hold as it is (a real file followed by a few choice bytes).
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    // The next choice byte from the end; 0 once the input is used up.
    std::uint8_t byte() { return size_ > 0 ? data_[--size_] : 0; }
    // A choice below bound.
    unsigned below(unsigned bound) { return bound ? byte() % bound : 0; }
    // Up to `count` bytes from the front.
    std::string take(std::size_t count) {
        const std::size_t n = count < size_ ? count : size_;
        std::string out(reinterpret_cast<const char*>(data_), n);
        data_ += n;
        size_ -= n;
        return out;
    }
    // Everything left.
    std::string rest() { return take(size_); }
    std::size_t left() const { return size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

// Bytes read as UTF-16 code units, little-endian (an odd last byte is dropped), so that
// the fuzzer reaches every unit, lone surrogates included.
inline QString Units(const std::string& bytes) {
    QString out(static_cast<qsizetype>(bytes.size() / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const auto lo = static_cast<unsigned char>(bytes[2 * i]);
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
        out[i] = QChar(static_cast<char16_t>(lo | hi << 8));
    }
    return out;
}

// The built data set, for targets that read real tables beside the fuzzed input.
inline QString DataDir() {
    const QByteArray env = qgetenv("VELMORA_DATA_DIR");
    return QString::fromLocal8Bit(env.isEmpty() ? QByteArray(VELMORA_FUZZ_DATA_DIR) : env);
}

// A folder for files the targets write, in memory where the system offers one.
inline const QString& ScratchFolder() {
    static QTemporaryDir dir(QDir("/dev/shm").exists()
                                 ? QStringLiteral("/dev/shm/velmora-fuzz-XXXXXX")
                                 : QDir::tempPath() + "/velmora-fuzz-XXXXXX");
    if (!dir.isValid()) {
        std::fprintf(stderr, "no scratch folder\n");
        std::abort();
    }
    static const QString path = dir.path() + QLatin1Char('/');
    return path;
}

// A regular file in memory, rewritten for every input and reached by path, so that the
// readers that take a path open it like any file.
class MemoryFile {
public:
    MemoryFile() : fd_(memfd_create("velmora-fuzz", MFD_CLOEXEC)) {
        if (fd_ < 0) {
            std::perror("memfd_create");
            std::abort();
        }
        path_ = QStringLiteral("/proc/self/fd/%1").arg(fd_);
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    const QString& set(const QByteArray& bytes) {
        if (::ftruncate(fd_, 0) != 0 ||
            ::pwrite(fd_, bytes.constData(), static_cast<std::size_t>(bytes.size()), 0) !=
                static_cast<ssize_t>(bytes.size())) {
            std::perror("memfd write");
            std::abort();
        }
        return path_;
    }

private:
    int fd_;
    QString path_;
};

// A desktop that answers No to every question and remembers what it was shown.
class QuietPlatform : public Platform {
public:
    QStringList shown;
    QStringList opened;

    Button messageBox(const QString& text, const QString&, Icon, int buttons) override {
        shown.append(text);
        return (buttons & No) ? No : Ok;
    }
    bool openUrl(const QString& url) override {
        opened.append(url);
        return true;
    }
    std::uint16_t systemLanguageId() override { return 1033; }
    bool isOnline() override { return false; }
    int randomBelow(int) override { return 0; }
    QString getOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString getSaveFileName(const QString&, const QString&, const QString&) override { return {}; }
};

}  // namespace velmora::fuzz
