#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <initializer_list>

#include "pages/lessons/lesson_model.h"

class QLabel;
class QScrollArea;
class QWidget;

namespace velmora {

class ClickLabel;
class ImageControl;
class MainWindow;
class Platform;
class SoundService;
class SwfPlayer;

// The look shared by the lesson and dialogue views.
namespace lesson_style {
QFont Font(const QString& family, double points, bool bold = false);
// The picture of the speaker images (the hidden template TntImage6 shows it too).
inline QString SpeakerPicture() {
    return QStringLiteral("speaker");
}
// The picture of the idle read-aloud button (the hidden holder img_qwld shows it).
inline QString ReadAloudPicture() {
    return QStringLiteral("read_aloud");
}
// A line the learner has listened to, and the line the read-aloud is starting.
QColor Heard();
QColor Playing();
QColor Ink();
}  // namespace lesson_style

// A scroll box holding the items a page builds at run time (labels, speakers, animations),
// laid out by the page's rules for the box's width: nothing scrolls sideways, long texts
// wrap and scroll down. Items are freed before the next build; other children stay.
class ItemBox : public QObject {
    Q_OBJECT
public:
    explicit ItemBox(QScrollArea* box);

    QScrollArea* box() const { return box_; }
    QWidget* content() const { return content_; }

    // Frees every item of the last build.
    void clear();
    // The type scale of the window size (1 at the designed sizes).
    void setScale(double scale);
    double scale() const { return scale_; }
    // Places the items again for the box's width.
    virtual void arrange() = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The width items may take: the box's inside, less the room of a vertical scroll bar,
    // so that a scroll bar coming or going never moves anything.
    int usableWidth() const;
    // Sizes the content to the width and to `height` (at least the box's height).
    void finish(int height);
    // Drops the view's own lists of the items clear() frees.
    virtual void forgetItems() = 0;
    // Takes an item into the build.
    template <typename T>
    T* adopt(T* item) {
        items_.append(item);
        return item;
    }
    int px(double partPixels) const { return qRound(partPixels * scale_); }
    // Gives a label its natural size, or wraps it to maxWidth when it is wider.
    static void FitLabel(QLabel* label, int maxWidth);

private:
    QScrollArea* box_;
    QWidget* content_;
    QList<QPointer<QObject>> items_;
    double scale_ = 1.0;
};

// The three-line text of a lesson or a dialogue: a label per line (the table indexed by
// line number), speakers after the title and the Chinese lines, the read-aloud and record
// buttons at the top left. Lines keep the designed spacing (25 pixels inside a group, 32
// between groups) and take more room only when their type or a wrapped line needs it.
class TextView : public ItemBox {
    Q_OBJECT
public:
    struct Options {
        bool titleSpeaker = true;  // the lesson title plays; a dialogue title does not
        int recordLeft = 50;       // the record button's left (the read-aloud button is at 20)
    };
    TextView(QScrollArea* box, Options options);

    // The read-aloud and record buttons, with their pictures and hints.
    void addButtons(const QString& readName, const QString& readPicture, const QString& readHint,
                    const QString& recordPicture);
    // One label per line; clickable lines get the hand cursor and report their clicks.
    void build(const QList<lessons::TextLine>& lines, bool (*clickable)(const lessons::TextLine&));

    // The label of line `line` (from 1); nullptr for a line there is none of.
    ClickLabel* label(int line) const;
    int lineCount() const { return static_cast<int>(lines_.size()); }
    int tagOf(int line) const;
    // Colours a line's text.
    void colour(int line, const QColor& colour);

    ImageControl* readButton() const { return read_; }
    ImageControl* recordButton() const { return record_; }
    // The speakers, with the sentence each plays (0: the title).
    const QList<ImageControl*>& speakers() const { return speakers_; }
    int sentenceOf(const ImageControl* speaker) const;

    void arrange() override;

protected:
    void forgetItems() override;

signals:
    void lineClicked(int line);
    void speakerClicked(int sentence);
    void readClicked();
    void recordClicked();

private:
    Options options_;
    QList<lessons::TextLine> lines_;
    QList<ClickLabel*> labels_;
    QList<ImageControl*> speakers_;
    QList<int> speakerSentences_;
    ImageControl* read_ = nullptr;
    ImageControl* record_ = nullptr;
};

// A lesson's new words: per line a word label, a reading label and a speaker in one row.
class WordsView : public ItemBox {
    Q_OBJECT
public:
    explicit WordsView(QScrollArea* box);
    void build(const QStringList& lines);
    void arrange() override;
    void forgetItems() override;

    QList<ClickLabel*> words;
    QList<ClickLabel*> readings;
    QList<ImageControl*> speakers;

signals:
    void wordClicked(int line);
    void readingClicked(int line);
    void speakerClicked(int line);
};

// A lesson's writing items: a label and a stroke animation each, two to a row.
class WritingView : public ItemBox {
    Q_OBJECT
public:
    explicit WritingView(QScrollArea* box);
    // paths: the animation file of each item.
    void build(const QList<lessons::WritingItem>& items, const QStringList& paths);
    void arrange() override;
    void forgetItems() override;

    QList<ClickLabel*> labels;
    QList<SwfPlayer*> animations;

signals:
    void labelClicked(int line);
};

// A dialogue's new words: per word its pinyin, Chinese and English labels, one above the
// other, and a speaker after the Chinese.
class DialogueWordsView : public ItemBox {
    Q_OBJECT
public:
    explicit DialogueWordsView(QScrollArea* box);
    void build(const QStringList& lines);
    void arrange() override;
    void forgetItems() override;

    QList<ClickLabel*> chinese;
    QList<ClickLabel*> pinyin;
    QList<ClickLabel*> english;
    QList<ImageControl*> speakers;

signals:
    // Word j (from 1) was clicked: its Chinese label or its speaker.
    void wordClicked(int j);
};

// The read-aloud button's picture: that of img_qwld when idle, that of the recorder's imgStop
// while reading.
QString ReadButtonPicture(const MainWindow& main, bool reading);
// The record button's picture: that of the recorder's imgHt.
QString RecordButtonPicture(const MainWindow& main);

// The captions of a tab strip: a label inside each tab's picture (the strip draws only the
// tabs' shapes), so that the language files give them the interface's language. The open
// tab's caption is dark, the others muted; clicks pass through to the tab.
class TabCaptions : public QObject {
    Q_OBJECT
public:
    struct Tab {
        QWidget* tab;
        const char* name;     // the label's objectName
        const char* caption;  // before a language file is applied
    };
    TabCaptions(QObject* parent, std::initializer_list<Tab> tabs);

    // Fits the captions to their tabs' present size.
    void place(double scale);
    void setOpen(int index);
    QLabel* label(int index) const { return labels_.value(index); }

private:
    QList<QLabel*> labels_;
};

// A lesson or dialogue file that cannot be read: "File does not exist." (the answer is not
// used).
void ShowMissingFile(Platform& platform);

// Makes a scroll box for items: white, framed, scrolling only downwards.
QScrollArea* MakeItemBox(QWidget* parent, const QString& objectName);

}  // namespace velmora
