#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "app/language_code.h"
#include "app/text_stores.h"
#include "dictionary/offline_dictionary.h"
#include "dictionary/shared_dictionary.h"
#include "pages/lessons/read_aloud.h"
#include "pinyin/event_pacer.h"
#include "pinyin/syllable_player.h"
#include "pinyin/word_conversion.h"
#include "services/ini_file.h"
#include "services/platform.h"
#include "services/program_folder.h"
#include "services/site_settings.h"
#include "services/sound.h"

namespace velmora {

// What the pages share for the whole run: the program folder, the platform, the audio
// engine with the content sound, the text stores and the small global values of the shell.
class AppContext {
public:
    AppContext(ProgramPaths paths, Platform& platform, audio::AudioEngine& engine)
        : sound(engine, paths),
          syllables(sound, paths, eventPacer),
          dictionary(paths.path(kOfflineDictionaryPath)),
          paths_(std::move(paths)),
          platform_(platform) {}

    const ProgramPaths& paths() const { return paths_; }
    QString path(const QString& relative) const { return paths_.path(relative); }
    Platform& platform() const { return platform_; }

    // option.ini, opened afresh for every access.
    IniFile options() const { return IniFile(paths_.path(QStringLiteral("option.ini"))); }
    SiteSettings site() const { return SiteSettings::Load(options()); }

    audio::AudioEngine& engine() const { return sound.engine(); }

    TextStores stores;
    // Content sound and the recorder's model.
    SoundService sound;
    // Lets the interface breathe during long work on its thread.
    QtEventPacer eventPacer;
    // The syllable player all pages speak pinyin through (one PendingSyllables for all).
    SyllablePlayer syllables;
    // The one read-aloud of the lesson and dialogue pages.
    ReadAloud readAloud{sound, eventPacer};

    // The offline dictionary, opened on first use and shared by every page and window that
    // reads it (dictionary.get(); null without a sound dictionary file).
    SharedDictionary dictionary;
    // Word-aware pinyin over that dictionary and the reading table, built on first use on
    // the interface thread (after start-up has loaded the tables). Without a dictionary
    // every character takes its main reading.
    const WordPinyinConverter& wordPinyin() {
        if (!wordPinyin_)
            wordPinyin_ =
                std::make_unique<WordPinyinConverter>(dictionary.get(), stores.tables.converter);
        return *wordPinyin_;
    }

    // The main window's file dialogs keep their start folder and filter between uses.
    struct FileDialogState {
        QString folder;
        QString filter;
    };
    FileDialogState OpenDialog1;
    FileDialogState SaveDialog1;

    // The interface-language code (what the hidden edit yy shows).
    LanguageCode languageCode;

    // Set once the learner has confirmed quitting (or the window closes): long work on the
    // interface thread ends at its next step and no sound starts any more.
    bool quitting() const { return quitting_; }
    void StopAllWork() {
        quitting_ = true;
        syllables.Halt();
        readAloud.EndReading();
        sound.StopCurrentSound();
    }

    // Navigation state.
    QString HighlightedItemId = QStringLiteral("0");
    QString CurrentLevelTab = QStringLiteral("1");
    // Position of the shown character in the 3500-character list.
    int CharListPosition = 1;

private:
    std::unique_ptr<WordPinyinConverter> wordPinyin_;
    bool quitting_ = false;
    ProgramPaths paths_;
    Platform& platform_;
};

}  // namespace velmora
