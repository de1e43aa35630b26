#pragma once

#include <QString>
#include <functional>

#include "services/program_folder.h"

namespace velmora {

class EventPacer;
class SoundService;

// Speaks a line of tone-marked pinyin syllable by syllable through the content sound: one
// sound file per syllable ("data\mp3\" + numbered form + ".mp3"), 800 ms apart, each cut
// off by the next. One player serves the whole program, so every page shares
// PendingSyllables.
class SyllablePlayer {
public:
    static constexpr int kSyllableSpacingMs = 800;
    static constexpr int kMaxPasses = 10;

    SyllablePlayer(SoundService& sound, ProgramPaths paths, EventPacer& pacer);

    // Plays up to ten syllables of text (separated by single spaces). Returns once the last
    // syllable has started and its 800 ms have passed; that syllable sounds on. Stops early
    // at a missing sound file or at two spaces in a row; a syllable the tone table does not
    // know is skipped but uses up its pass. Never touches the recorder's model.
    void PlayPinyinSyllables(const QString& text);

    // The part of the player's current text not yet split off: empty from the moment the
    // last syllable is taken, and the unplayed rest when a sequence ends early.
    QString PendingSyllables;

    // Receives each numbered form before its path is built (the scratch label TntLabel16).
    std::function<void(const QString&)> showScratchText;

    void setPacer(EventPacer& pacer) { pacer_ = &pacer; }

    // Ends the sequence under way at its next step; from now on the player plays nothing
    // (the program is quitting).
    void Halt() { halted_ = true; }
    bool halted() const { return halted_; }

private:
    bool halted_ = false;
    SoundService& sound_;
    ProgramPaths paths_;
    EventPacer* pacer_;
};

}  // namespace velmora
