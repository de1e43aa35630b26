#pragma once

#include <QSize>

#include "app/page.h"

class QComboBox;
class QPlainTextEdit;
class QScrollArea;

namespace velmora {

class ImageControl;
class ReadAloud;
class TabCaptions;
class TextView;
class WordsView;
class WritingView;

// The lessons page (kecheng): 54 lessons, each in four views over one area (the text with
// its sounds and read-aloud, the notes, the new words, the writing items with their stroke
// animations), rebuilt from the lesson's four files whenever a lesson is chosen or the page
// is entered.
class LessonsPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "kecheng";

    enum class View { Text, Notes, Words, Writing };

    LessonsPage(MainWindow& main, QWidget* page);

    // Entering the page rebuilds the chosen lesson.
    void NavigationEntry() override;
    void layoutFor(int W, int H) override;

    // The lesson number n: the chosen entry plus one.
    int lessonNumber() const;

    // Rebuilds the four views for lesson n. A file that cannot be read ends the rebuild
    // with "File does not exist."; what was built before it stays.
    void Cmb_selectlessonChange();
    // The four tab images.
    void Img_kwClick() { ShowView(View::Text); }
    void Img_bjClick() { ShowView(View::Notes); }
    void Img_scClick() { ShowView(View::Words); }
    void Img_writeClick() { ShowView(View::Writing); }
    void ShowView(View view);
    View currentView() const { return view_; }

    // Clicks on the views' items.
    void ctlLabelClick(int line);  // a text line: plays <n>-<tag - 1>.mp3 when its tag is above 0
    void myImageClick(int sentence);   // a speaker of the text view
    void scLabelClick(int line);       // a word label
    void writingLabelClick(int line);  // a writing label (the same rule as a word label)
    void pyLabelClick(int line);       // a reading label
    void scImageClick(int line);       // a speaker of the new words
    void qwldClick();                  // the read-aloud button
    void img_LuyinClick();             // the record button

    QComboBox* Cmb_selectlesson = nullptr;
    ImageControl* TntImage9 = nullptr;  // the tab strip
    ImageControl* Img_kw = nullptr;
    ImageControl* Img_bj = nullptr;
    ImageControl* Img_sc = nullptr;
    ImageControl* Img_write = nullptr;
    // The four tabs' captions (lbl_tabkw, lbl_tabbj, lbl_tabsc, lbl_tabwrite).
    TabCaptions* tabCaptions = nullptr;
    QScrollArea* TntScrollBox1 = nullptr;
    QPlainTextEdit* Memo_bj = nullptr;
    QScrollArea* ScrollBox_sc = nullptr;
    QScrollArea* Tntbox_write = nullptr;
    // Hidden picture holders: the speaker and the idle read-aloud button.
    ImageControl* TntImage6 = nullptr;
    ImageControl* img_qwld = nullptr;

    TextView* text() const { return text_; }
    WordsView* words() const { return words_; }
    WritingView* writing() const { return writing_; }

private:
    ReadAloud& readAloud() const;
    QString path(const QString& relative) const;
    void playWord(int line);
    void showReadButton(bool reading);

    TextView* text_ = nullptr;
    WordsView* words_ = nullptr;
    WritingView* writing_ = nullptr;
    View view_ = View::Text;
    // The lesson whose views are built.
    int built_ = 0;
    QSize laidOut_;
};

}  // namespace velmora
