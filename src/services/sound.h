#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "services/audio_engine.h"
#include "services/program_folder.h"

namespace velmora {

class Platform;

// Start-up of audio: checks the library version, starts output (saying so once when no
// device can be opened) and recording. Later sound calls fail silently without a device.
void StartAudio(audio::AudioEngine& engine, Platform& platform);

// Content sound: exactly one content stream plays at a time, and the last content file
// that opened is remembered as the recorder's model.
class SoundService {
public:
    SoundService(audio::AudioEngine& engine, ProgramPaths paths)
        : engine_(engine), paths_(std::move(paths)) {}

    audio::AudioEngine& engine() const { return engine_; }

    // The one content stream (0 before any).
    audio::Handle CurrentSound = 0;
    // The full path of the last content sound that opened through PlaySoundFile (or that a
    // page set as its model).
    QString ModelSoundPath;
    // Redraws the recorder's model waveform; the recorder panel installs it.
    std::function<void()> ShowModelWaveform;

    // Stops the current sound, opens path as the new one and, when it opened, makes it the
    // model, refreshes the model waveform and plays it from its start. Never reports errors.
    void PlaySoundFile(const QString& path);
    bool IsCurrentSoundPlaying() const;
    void StopCurrentSound();

    // Frees the current sound and opens path (playable) in its place; true when it opened.
    // The syllable player and the initials page build their own steps on this.
    bool ReplaceCurrentSound(const QString& path);

    // Stops the current sound and plays an MP3 or WAV image from memory in its place, as a
    // movie's sound: it is no model for the recorder. The service keeps the bytes as long as
    // the stream may read them. Returns the new CurrentSound, 0 when the image does not open.
    audio::Handle PlaySoundData(const QByteArray& image);

    // Plays program folder + relative path on the click channel.
    void PlayClickSound(const QString& relativePath);

private:
    void ReleaseCurrentSound();

    audio::AudioEngine& engine_;
    ProgramPaths paths_;
    QByteArray currentImage_;  // what a memory stream in CurrentSound reads
};

}  // namespace velmora
