#pragma once

#include "app/page.h"
#include "pages/characters/character_study_model.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace velmora {

// The single-character page (dzxx): the 3500 common characters one at a time, large, with
// their reading above and the explanation beside them; stepping in order or at random, by
// hand or every two seconds, reading aloud and a bookmark in option.ini.
class CharacterStudyPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "dzxx";
    static constexpr int kStepIntervalMs = 2000;

    CharacterStudyPage(MainWindow& main, QWidget* page);

    void layoutFor(int W, int H) override;

    // Event actions.
    void dzxx_nextClick();
    void dzxx_preClick();
    void Timer4Timer();
    void radio_dzxx3Click();   // 手动: automatic stepping off
    void radio_dzxx4Click();   // 自动: automatic stepping on
    void check_dzxx1Click();   // 显示拼音
    void button_dzxx1Click();  // save the bookmark
    void button_dzxx2Click();  // open the bookmark

    const CharListStepper& stepper() const { return stepper_; }

    QLabel* lbl_dzbq = nullptr;
    QLabel* lbl_jsbq = nullptr;
    QFrame* characterCard = nullptr;
    QLabel* lbl_py = nullptr;
    QLabel* lbl_hz = nullptr;
    QFrame* explanationCard = nullptr;
    QLabel* dzxx_pinyin = nullptr;
    QLabel* dzxx_bushou = nullptr;
    QLabel* dzxx_bihua = nullptr;
    QLabel* dzxx_jiegou = nullptr;
    QLabel* dzxx_english = nullptr;
    QLabel* dzxx_zhuci = nullptr;
    QLineEdit* xx_py = nullptr;
    QLineEdit* xx_bs = nullptr;
    QLineEdit* xx_bh = nullptr;
    QLineEdit* xx_jg = nullptr;
    QPlainTextEdit* xx_yy = nullptr;
    QPlainTextEdit* xx_zc = nullptr;
    QPushButton* dzxx_pre = nullptr;
    QPushButton* dzxx_next = nullptr;
    QGroupBox* group_dzxx1 = nullptr;  // 学习顺序
    QRadioButton* radio_dzxx1 = nullptr;
    QRadioButton* radio_dzxx2 = nullptr;
    QGroupBox* group_dzxx2 = nullptr;  // 学习方式
    QRadioButton* radio_dzxx3 = nullptr;
    QRadioButton* radio_dzxx4 = nullptr;
    QGroupBox* group_dzxx3 = nullptr;  // 显示拼音, 自动朗读
    QCheckBox* check_dzxx1 = nullptr;
    QCheckBox* check_dzxx2 = nullptr;
    QGroupBox* group_dzxx4 = nullptr;  // 学习书签
    QPushButton* button_dzxx1 = nullptr;
    QPushButton* button_dzxx2 = nullptr;
    QTimer* Timer4 = nullptr;

private:
    // Shows a step's character with its explanation, reading it aloud when asked.
    void ShowStep(const QString& character, StepDirection direction);
    void ShowExplanation(const StudyCharView& view);
    // Reads the character aloud; says so when its sound cannot be asked for.
    void ReadAloud(const QString& soundName, StepDirection direction);
    // Automatic stepping ends (the end of the list in order mode).
    void StopAutomaticStepping();
    void syncPosition();

    CharList list_;
    CharListStepper stepper_;
};

}  // namespace velmora
