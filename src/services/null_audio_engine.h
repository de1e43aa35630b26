/*
 * Stands in for a sound device that cannot be used: setting up output or recording returns false,
 * stream and recording creation give handle 0, play returns false, and the rest do nothing or
 * report a stopped, empty stream.
 */
#pragma once

#include "services/audio_engine.h"

namespace velmora::audio {

// An engine without a device: every open fails and every call is harmless.
class NullAudioEngine : public AudioEngine {
public:
    bool initOutput() override { return false; }
    // True even with no library behind it, so a version check does not reject this engine.
    bool libraryVersionMatches() const override { return true; }
    QString libraryName() const override { return QStringLiteral("none"); }
    Handle streamFromFile(const QString&, bool) override { return 0; }
    Handle streamFromMemory(const void*, std::size_t, bool) override { return 0; }
    bool play(Handle, bool) override { return false; }
    void stop(Handle) override {}
    void free(Handle) override {}
    Activity activity(Handle) const override { return Activity::Stopped; }
    std::int64_t lengthBytes(Handle) const override { return 0; }
    double bytesToSeconds(Handle, std::int64_t) const override { return 0; }
    // Reports kLevelEnded, so a caller polling the level sees the stream as already finished.
    std::uint32_t level(Handle) override { return kLevelEnded; }
    void playClick(const QString&) override {}
    bool initRecording() override { return false; }
    QList<RecordInput> recordInputs() const override { return {}; }
    bool setRecordInput(int, bool) override { return false; }
    Handle recordStart(RecordCallback) override { return 0; }
    void shutdown() override {}
};

}  // namespace velmora::audio
