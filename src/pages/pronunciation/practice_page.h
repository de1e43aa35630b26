#pragma once

#include <QList>
#include <QSize>

#include "app/page.h"
#include "pages/pronunciation/pronunciation_model.h"

class QLabel;
class QListWidget;
class QToolButton;

namespace velmora {

class ImageControl;

// The pronunciation practice page (pylx): comparison, discrimination and polyphonic
// characters in a grid of 7 rows x 4 words, with speakers that speak pairs of words.
class PracticePage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "pylx";

    PracticePage(MainWindow& main, QWidget* page);

    // Start-up creates the run-time controls.
    void StartupWork() override { CreatePracticeControls(); }

    // Creates the 28 word labels, 28 pinyin labels and 14 speakers (start-up).
    void CreatePracticeControls();

    // Entering the page from the navigation: loads the first comparison exercise.
    void NavigationEntry() override;

    // The three mode buttons.
    void btn_lx1Click();
    void btn_lx2Click();
    void btn_lx3Click();
    // Loading an exercise from the three lists.
    void TntListBox7Click();
    void TntListBox9Click();
    void TntListBox10Click();
    // The click action of speaker j (the template image it copies).
    void SpeakerClick(int j);

    void layoutFor(int W, int H) override;

    static int WordLabelTop(int i) { return (i / 4) * 56 + 93; }
    static int PinyinLabelTop(int i) { return (i / 4) * 56 + 70; }
    static int SlotLeft(int i) {
        static constexpr int kLefts[4] = {155, 248, 362, 470};
        return kLefts[i % 4];
    }
    static int SpeakerTop(int j) { return (j / 2) * 56 + 75; }
    static int SpeakerLeft(int j) { return j % 2 == 0 ? 120 : 340; }

    QToolButton* btn_lx1 = nullptr;
    QToolButton* btn_lx2 = nullptr;
    QToolButton* btn_lx3 = nullptr;
    QListWidget* TntListBox7 = nullptr;   // comparison exercises
    QListWidget* TntListBox9 = nullptr;   // discrimination exercises
    QListWidget* TntListBox10 = nullptr;  // polyphonic characters
    QListWidget* TntListBox8 = nullptr;   // hidden: the lines last loaded

    QList<QLabel*> PracticeWordLabels;
    QList<QLabel*> PracticePinyinLabels;
    QList<ImageControl*> PracticeSoundImages;
    // The hidden templates whose click actions the speakers carry, in speaker order.
    QList<ImageControl*> SpeakerTemplates;

private:
    // Switches to a mode: its button turns red, its list shows, its first item loads.
    void SwitchMode(QToolButton* button, QListWidget* list, void (PracticePage::*load)());
    // Loads a word-list exercise; false (with the message) when its file is missing.
    bool LoadWordList(const QString& relativePath);
    // Reads a file into TntListBox8; false when it does not exist.
    bool LoadLines(const QString& relativePath);
    void ShowGrid(const pron::PracticeGrid& grid);
    void ShowMissingFile();
    void RepaintModeButtons();
    void FitSlotTexts();

    QWidget* board_ = nullptr;
    QSize laidOut_;
    int wordPoints_ = 16;
    int pinyinPoints_ = 14;
};

}  // namespace velmora
