/*
 * Starts the audio engine and keeps the one content stream. Each way of opening a sound first
 * calls ReleaseCurrentSound, so the previous stream is freed before CurrentSound is replaced. A
 * memory stream's bytes stay in currentImage_ until that release.
 */
#include "services/sound.h"

#include "services/platform.h"

namespace velmora {

void StartAudio(audio::AudioEngine& engine, Platform& platform) {
    // A version mismatch or a failed output start only warns, and start-up goes on to recording
    // either way.
    if (!engine.libraryVersionMatches()) {
        platform.messageBox(
            QStringLiteral("An incorrect version of %1 was loaded").arg(engine.libraryName()),
            QString(), Platform::Icon::Error, Platform::Ok);
    }
    if (!engine.initOutput()) {
        platform.messageBox(QStringLiteral("Can not start default sound device!"), QString(),
                            Platform::Icon::Error, Platform::Ok);
    }
    engine.initRecording();
}

void SoundService::ReleaseCurrentSound() {
    engine_.free(CurrentSound);
    // Cleared only after free, so the bytes outlive the stream that reads them.
    currentImage_.clear();
}

bool SoundService::ReplaceCurrentSound(const QString& path) {
    ReleaseCurrentSound();
    CurrentSound = engine_.streamFromFile(path, false);
    return CurrentSound != 0;
}

audio::Handle SoundService::PlaySoundData(const QByteArray& image) {
    ReleaseCurrentSound();
    // The stream reads currentImage_'s own buffer, so the copy is stored before opening.
    currentImage_ = image;
    CurrentSound = engine_.streamFromMemory(currentImage_.constData(),
                                            static_cast<std::size_t>(currentImage_.size()), false);
    if (CurrentSound == 0) {
        currentImage_.clear();
        return 0;
    }
    engine_.play(CurrentSound, true);
    return CurrentSound;
}

void SoundService::PlaySoundFile(const QString& path) {
    if (!ReplaceCurrentSound(path)) return;
    // Set before ShowModelWaveform runs so the redraw sees the new path, and left unchanged when
    // the file fails to open.
    ModelSoundPath = path;
    if (ShowModelWaveform) ShowModelWaveform();
    engine_.play(CurrentSound, true);
}

bool SoundService::IsCurrentSoundPlaying() const {
    return engine_.activity(CurrentSound) == audio::Activity::Playing;
}

void SoundService::StopCurrentSound() {
    engine_.stop(CurrentSound);
    ReleaseCurrentSound();
}

void SoundService::PlayClickSound(const QString& relativePath) {
    engine_.playClick(paths_.path(relativePath));
}

}  // namespace velmora
