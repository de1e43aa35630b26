#pragma once

#include "app/page.h"

class QCheckBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace velmora {

class EventPacer;

// The pinyin conversion page (pyzh): a source box, a result box, the choice between pinyin
// alone and characters with pinyin, progress and cancelling, opening and saving text files,
// and the font of the result.
class ConversionPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "pyzh";

    ConversionPage(MainWindow& main, QWidget* page);

    void layoutFor(int W, int H) override;

    // Event actions.
    void button_pyzh1Click();      // 转换: convert the source box
    void button_pyzh5Click();      // 取消: cancel the conversion under way
    void button_pyzh2Click();      // 清除: empty both boxes
    void button_pyzh3Click();      // 打开: load a text file into the source box
    void button_pyzh4Click();      // 保存: save the result box
    void TntRadioButton1Click();   // English Font
    void TntRadioButton2Click();   // Chinese Font
    void check_pyzh_wordsClick();  // 按词注音: stores the choice in option.ini

    // Set by 取消, cleared when a conversion starts, read by the conversion between steps.
    bool ConversionCancelled = false;
    // Whether a conversion is under way ("取消" stands in the place of "转换").
    bool converting() const { return converting_; }

    // How the conversion lets events run: the program's pacer unless a test installs one,
    // and the milliseconds of work between two event passes (0: before every step).
    void setEventPacer(EventPacer& pacer) { pacer_ = &pacer; }
    int eventIntervalMs = 5;

    QPlainTextEdit* TntMemo9 = nullptr;   // source
    QPlainTextEdit* TntMemo10 = nullptr;  // result
    QWidget* TntPanel10 = nullptr;
    QRadioButton* radio_pyzh1 = nullptr;  // 全拼
    QRadioButton* radio_pyzh2 = nullptr;  // 汉拼对照
    // 按词注音: read by the words of the offline dictionary; unticked, each character takes
    // its main reading as ConvertToPinyin gives it. option.ini [pyzh] words, "1" at first.
    QCheckBox* check_pyzh_words = nullptr;
    QProgressBar* TntProgressBar1 = nullptr;
    QPushButton* button_pyzh1 = nullptr;
    QPushButton* button_pyzh2 = nullptr;
    QPushButton* button_pyzh3 = nullptr;
    QPushButton* button_pyzh4 = nullptr;
    QPushButton* button_pyzh5 = nullptr;
    QWidget* TntPanel13 = nullptr;
    QRadioButton* TntRadioButton1 = nullptr;  // English Font
    QRadioButton* TntRadioButton2 = nullptr;  // Chinese Font

    // The result box shows at most this many units, and no line longer than kShownLine:
    // longer text cannot be laid out (it shows as an empty box). Saving keeps all of it.
    static constexpr qsizetype kShownResult = 1000000;
    static constexpr qsizetype kShownLine = 100000;
    // The part of a result the box shows; the whole text when it fits.
    static QString ShownPart(const QString& result);

private:
    // Shows a result; one too long for the box is shown cut, with a notice, and kept whole
    // for saving until the box is edited.
    void ShowResult(const QString& result);
    QString wholeResult_;
    void SetResultFont(const QString& family, int points);

    EventPacer* pacer_;
    bool converting_ = false;
};

}  // namespace velmora
