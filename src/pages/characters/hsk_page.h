#pragma once

#include "app/page.h"
#include "app/startup.h"
#include "pages/characters/hsk_model.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTimer;

namespace velmora {

// The HSK word page (hsk): the words of the HSK table one at a time with number, pinyin,
// part of speech and English meaning; stepping in order or at random, by hand or every two
// seconds, reading the pinyin aloud, and hiding any of the four detail fields.
class HskPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "hsk";
    static constexpr int kStepIntervalMs = 2000;

    HskPage(MainWindow& main, QWidget* page);

    void layoutFor(int W, int H) override;

    // Places the four detail fields as the interface language wants them (English captions
    // are longer). The language actions call it; the page applies the current language
    // itself when it is built. A language without a placement of its own (Japanese) keeps
    // the fields where they are.
    void ApplyLanguageGeometry(LanguageAction action);

    // Event actions.
    void hsk_nextClick();
    void hsk_preClick();
    void Timer5Timer();
    void radio_hsk1Click();  // 顺序显示: the next forward step shows record 2
    void radio_hsk3Click();  // 手动
    void radio_hsk4Click();  // 自动
    void check_hsk2Click();  // 序号
    void check_hsk3Click();  // 拼音
    void check_hsk4Click();  // 词性
    void check_hsk5Click();  // 英文

    // Fills the five fields and the read-aloud scratch from record n.
    void ShowHskRecord(int n);

    const HskStepper& stepper() const { return stepper_; }
    // Where the four fields start and how wide they are, in a window of the designed size.
    HskFieldGeometry fieldGeometry() const { return fieldGeometry_; }

    QTextEdit* hsk_nr = nullptr;
    QLabel* label_hsk1 = nullptr;
    QLabel* label_hsk2 = nullptr;
    QLabel* label_hsk3 = nullptr;
    QLabel* label_hsk4 = nullptr;
    QLineEdit* hsk_xh = nullptr;
    QLineEdit* hsk_py = nullptr;
    QPlainTextEdit* hsk_cx = nullptr;
    QPlainTextEdit* hsk_english = nullptr;
    QPushButton* hsk_pre = nullptr;
    QPushButton* hsk_next = nullptr;
    QFrame* TntShape3 = nullptr;
    QGroupBox* group_hsk1 = nullptr;  // 学习顺序
    QRadioButton* radio_hsk1 = nullptr;
    QRadioButton* radio_hsk2 = nullptr;
    QGroupBox* group_hsk2 = nullptr;  // 朗读
    QCheckBox* check_hsk1 = nullptr;
    QGroupBox* group_hsk3 = nullptr;  // 学习方式
    QRadioButton* radio_hsk3 = nullptr;
    QRadioButton* radio_hsk4 = nullptr;
    QGroupBox* group_hsk4 = nullptr;  // 显示
    QCheckBox* check_hsk2 = nullptr;
    QCheckBox* check_hsk3 = nullptr;
    QCheckBox* check_hsk4 = nullptr;
    QCheckBox* check_hsk5 = nullptr;
    QTimer* Timer5 = nullptr;

private:
    void Step(bool forward);
    void relayout();

    HskStepper stepper_;
    HskFieldGeometry fieldGeometry_{60, 245};
    // The longest English meaning of the table: its box keeps the height that one needs.
    QString longestEnglish_;
    QString longestPartOfSpeech_;
};

}  // namespace velmora
