/*
 * Implements the audio engine interface without sound, keeping a table of stream states by handle
 * and appending each open, play, stop, free, click and record request to events. The path helpers
 * filter those events by kind. Handles count up from next_, never reaching 0, the failed-open
 * value. Lengths and level readings come from the seconds table at 176400 bytes and 50 readings a
 * second. A playing stream stays playing until finish(), stop(), free() or shutdown().
 */
#include "support/fake_audio_engine.h"

#include <QFileInfo>
#include <cmath>

namespace velmora::testing {

QStringList FakeAudioEngine::openedPaths() const {
    QStringList out;
    for (const Event& e : events) {
        if (e.what == QLatin1String("open")) out << e.path;
    }
    return out;
}

QStringList FakeAudioEngine::playedPaths() const {
    QStringList out;
    for (const Event& e : events) {
        if (e.what == QLatin1String("play")) out << e.path;
    }
    return out;
}

QStringList FakeAudioEngine::clickPaths() const {
    QStringList out;
    for (const Event& e : events) {
        if (e.what == QLatin1String("click")) out << e.path;
    }
    return out;
}

// An unknown handle yields a default Stream and so an empty path.
QString FakeAudioEngine::pathOf(audio::Handle h) const {
    return streams_.value(h).path;
}

void FakeAudioEngine::finish(audio::Handle h) {
    auto it = streams_.find(h);
    if (it != streams_.end()) it->playing = false;
}

int FakeAudioEngine::openStreams() const {
    int n = 0;
    // Streams closed by shutdown() count as freed too.
    for (const Stream& s : streams_) n += s.freed ? 0 : 1;
    return n;
}

audio::Handle FakeAudioEngine::streamFromFile(const QString& path, bool decodeOnly) {
    // The open is logged before its outcome is known, so openedPaths() also lists files that
    // failed.
    events.append({QStringLiteral("open"), path, false});
    const bool ok = opens ? opens(path) : QFileInfo(path).isFile();
    if (!ok) return 0;
    const audio::Handle h = next_++;
    streams_.insert(h, Stream{path, decodeOnly, false, false, 0});
    return h;
}

audio::Handle FakeAudioEngine::streamFromMemory(const void*, std::size_t size, bool decodeOnly) {
    events.append({QStringLiteral("open"), QStringLiteral("<memory>"), false});
    // A block under 44 bytes fails with handle 0, though its open is still logged.
    if (size < 44) return 0;
    const audio::Handle h = next_++;
    streams_.insert(h, Stream{QStringLiteral("<memory>"), decodeOnly, false, false, 0});
    return h;
}

bool FakeAudioEngine::play(audio::Handle stream, bool restart) {
    auto it = streams_.find(stream);
    // Decode-only streams cannot be played; they are only read through level().
    if (it == streams_.end() || it->freed || it->decodeOnly) return false;
    events.append({QStringLiteral("play"), it->path, restart});
    it->playing = true;
    return true;
}

void FakeAudioEngine::stop(audio::Handle stream) {
    auto it = streams_.find(stream);
    if (it == streams_.end() || it->freed) return;
    events.append({QStringLiteral("stop"), it->path, false});
    it->playing = false;
}

void FakeAudioEngine::free(audio::Handle stream) {
    auto it = streams_.find(stream);
    if (it == streams_.end() || it->freed) return;
    events.append({QStringLiteral("free"), it->path, false});
    it->playing = false;
    it->freed = true;
}

audio::Activity FakeAudioEngine::activity(audio::Handle stream) const {
    auto it = streams_.find(stream);
    if (it == streams_.end() || it->freed || !it->playing) return audio::Activity::Stopped;
    return audio::Activity::Playing;
}

std::int64_t FakeAudioEngine::lengthBytes(audio::Handle stream) const {
    auto it = streams_.find(stream);
    if (it == streams_.end() || it->freed) return 0;
    // A path set to 2.5 seconds gives llround(441000.0), 441000 bytes.
    return static_cast<std::int64_t>(std::llround(seconds.value(it->path, 1.0) * 176400.0));
}

double FakeAudioEngine::bytesToSeconds(audio::Handle stream, std::int64_t bytes) const {
    auto it = streams_.find(stream);
    if (it == streams_.end() || it->freed) return 0;
    return static_cast<double>(bytes) / 176400.0;
}

std::uint32_t FakeAudioEngine::level(audio::Handle decodeStream) {
    auto it = streams_.find(decodeStream);
    if (it == streams_.end() || it->freed) return audio::kLevelEnded;
    // Fifty readings per second of sound, truncated: 0.5 seconds gives 25 readings before
    // kLevelEnded, and 0.03 seconds gives 1.
    const int total = static_cast<int>(seconds.value(it->path, 1.0) * 50.0);
    if (it->levelsRead >= total) return audio::kLevelEnded;
    ++it->levelsRead;
    // Every reading is the same: 16384 in the high 16 bits and 8192 in the low.
    return (16384u << 16) | 8192u;
}

void FakeAudioEngine::playClick(const QString& path) {
    events.append({QStringLiteral("click"), path, false});
}

bool FakeAudioEngine::setRecordInput(int index, bool on) {
    if (index < 0 || index >= inputs.size()) return false;
    inputs[index].enabled = on;
    return true;
}

audio::Handle FakeAudioEngine::recordStart(audio::RecordCallback callback) {
    events.append({QStringLiteral("record"), QString(), false});
    recording = std::move(callback);
    const audio::Handle h = next_++;
    // Marked playing, so activity() reports Playing until it is stopped or freed; the callback is
    // only stored.
    streams_.insert(h, Stream{QStringLiteral("<recording>"), false, true, false, 0});
    return h;
}

void FakeAudioEngine::shutdown() {
    // Frees every stream without logging free events.
    for (Stream& s : streams_) {
        s.playing = false;
        s.freed = true;
    }
}

}  // namespace velmora::testing
