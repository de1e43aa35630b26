#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "services/audio_engine.h"

namespace velmora::testing {

// An audio engine that plays nothing and records every request. A file opens when it
// exists on disk (or when `opens` says so); a playing stream keeps playing until the test
// calls finish() or the program stops or frees it.
class FakeAudioEngine : public audio::AudioEngine {
public:
    struct Event {
        QString what;  // "open", "play", "stop", "free", "click", "record"
        QString path;  // the stream's file ("<memory>" for memory streams)
        bool restart = false;
    };

    QList<Event> events;
    bool outputOk = true;
    bool versionOk = true;
    std::function<bool(const QString&)> opens;  // default: the file exists
    QList<audio::RecordInput> inputs;
    // Seconds of sound a path decodes to (default 1.0), for length and level queries.
    QHash<QString, double> seconds;
    audio::RecordCallback recording;

    // Paths of every content stream opened (playable and decode-only), in order.
    QStringList openedPaths() const;
    // Paths of every stream played, in order.
    QStringList playedPaths() const;
    QStringList clickPaths() const;
    // The path behind a handle.
    QString pathOf(audio::Handle h) const;
    // Ends a playing stream as if its sound had run out.
    void finish(audio::Handle h);
    // Number of streams opened and not yet freed.
    int openStreams() const;

    bool initOutput() override { return outputOk; }
    bool libraryVersionMatches() const override { return versionOk; }
    QString libraryName() const override { return QStringLiteral("FAKEAUDIO"); }
    audio::Handle streamFromFile(const QString& path, bool decodeOnly) override;
    audio::Handle streamFromMemory(const void* data, std::size_t size, bool decodeOnly) override;
    bool play(audio::Handle stream, bool restart) override;
    void stop(audio::Handle stream) override;
    void free(audio::Handle stream) override;
    audio::Activity activity(audio::Handle stream) const override;
    std::int64_t lengthBytes(audio::Handle stream) const override;
    double bytesToSeconds(audio::Handle stream, std::int64_t bytes) const override;
    std::uint32_t level(audio::Handle decodeStream) override;
    void playClick(const QString& path) override;
    bool initRecording() override { return true; }
    QList<audio::RecordInput> recordInputs() const override { return inputs; }
    bool setRecordInput(int index, bool on) override;
    audio::Handle recordStart(audio::RecordCallback callback) override;
    void shutdown() override;

private:
    struct Stream {
        QString path;
        bool decodeOnly = false;
        bool playing = false;
        bool freed = false;
        int levelsRead = 0;
    };
    QHash<audio::Handle, Stream> streams_;
    audio::Handle next_ = 100;
};

}  // namespace velmora::testing
