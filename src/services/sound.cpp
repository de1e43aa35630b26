#include "services/sound.h"

#include "services/platform.h"

namespace velmora {

void StartAudio(audio::AudioEngine& engine, Platform& platform) {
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

bool SoundService::ReplaceCurrentSound(const QString& path) {
    engine_.free(CurrentSound);
    CurrentSound = engine_.streamFromFile(path, false);
    return CurrentSound != 0;
}

void SoundService::PlaySoundFile(const QString& path) {
    if (!ReplaceCurrentSound(path)) return;
    ModelSoundPath = path;
    if (ShowModelWaveform) ShowModelWaveform();
    engine_.play(CurrentSound, true);
}

bool SoundService::IsCurrentSoundPlaying() const {
    return engine_.activity(CurrentSound) == audio::Activity::Playing;
}

void SoundService::StopCurrentSound() {
    engine_.stop(CurrentSound);
    engine_.free(CurrentSound);
}

void SoundService::PlayClickSound(const QString& relativePath) {
    engine_.playClick(paths_.path(relativePath));
}

}  // namespace velmora
