#include "pinyin/syllable_player.h"

#include "pinyin/event_pacer.h"
#include "pinyin/notation.h"
#include "services/sound.h"

namespace velmora {

SyllablePlayer::SyllablePlayer(SoundService& sound, ProgramPaths paths, EventPacer& pacer)
    : sound_(sound), paths_(std::move(paths)), pacer_(&pacer) {}

void SyllablePlayer::PlayPinyinSyllables(const QString& line) {
    if (halted_) return;
    QString text = ReplaceScriptG(line);
    if (!text.endsWith(QLatin1Char(' '))) text += QLatin1Char(' ');

    for (int pass = 0; pass < kMaxPasses; ++pass) {
        const qsizetype space = text.indexOf(QLatin1Char(' '));
        if (space <= 0) return;
        const QString syllable = text.left(space);
        text = text.mid(space + 1);
        PendingSyllables = text;

        const QString numbered = NumberedSyllable(syllable);
        if (numbered.isEmpty()) continue;
        if (showScratchText) showScratchText(numbered);
        const QString path =
            paths_.path(QStringLiteral("data\\mp3\\") + numbered + QStringLiteral(".mp3"));
        if (!sound_.ReplaceCurrentSound(path)) return;

        // A click served here may start another playback; it runs to its end first, and the
        // next pass then frees whatever it left playing.
        pacer_->processPendingEvents();
        // The events just served may have confirmed quitting.
        if (halted_) return;
        sound_.engine().play(sound_.CurrentSound, false);
        if (!pacer_->wait(kSyllableSpacingMs)) return;
    }
}

}  // namespace velmora
