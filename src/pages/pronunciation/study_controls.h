#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QObject>
#include <QString>

#include "pages/pronunciation/pronunciation_model.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QScrollArea;
class QToolButton;
class QWidget;

namespace velmora {

class ClickLabel;
class ImageControl;
class StringGrid;

// The built-in description table of the initials and finals (TntMemo3's text).
const QString& DescriptionTableText();

// Look of the pronunciation pages, matched to the window's artwork.
namespace pron_style {
inline QColor Ink() {
    return QColor(0x18, 0x23, 0x2d);
}
inline QColor Teal() {
    return QColor(0x17, 0x85, 0x82);
}
inline QColor PinyinInk() {
    return QColor(0x12, 0x5e, 0x5c);
}
inline QColor Line() {
    return QColor(0xd5, 0xe3, 0xea);
}
QFont Font(const QString& family, int pointSize, bool bold = false);
// Style sheets shared by the pages' grids, lists, memos, cards and buttons.
QString GridStyle();
QString ListStyle();
QString MemoStyle();
QString CardStyle(const QString& objectName);
QString ButtonStyle();
// Makes a grid fill its area with its rows and columns.
void StretchGrid(StringGrid* grid, int pointSize);
}  // namespace pron_style

// The example words of a study page, created at run time in their scroll box: for each a
// word label, a pinyin label and a speaker, all playing the entry when clicked.
class ExampleEntries : public QObject {
    Q_OBJECT
public:
    using Placement = pron::EntryPosition (*)(int);

    ExampleEntries(QScrollArea* box, Placement placement);

    // Frees every control in the box, last to first.
    void clear();
    // Creates one entry per example.
    void build(const QList<pron::Example>& examples);

    int count() const { return static_cast<int>(pinyinLabels.size()); }

    QList<ClickLabel*> wordLabels;
    QList<ClickLabel*> pinyinLabels;  // the page's own list, read when an entry is clicked
    QList<ImageControl*> speakers;

signals:
    void entryClicked(int index);

private:
    void fitContent();

    QScrollArea* box_;
    QWidget* content_;
    Placement placement_;
};

// The controls the initials and finals pages share: the grid, the card with the letter,
// the mouth picture, the character and its two buttons, the description memo, the example
// box, the lesson button and its progress bar.
struct StudyControlNames {
    const char* grid;
    const char* panel;
    const char* letter;
    const char* picture;
    const char* character;
    const char* speaker;
    const char* recorder;
    const char* memo;
    const char* examples;
    const char* lessonButton;
    const char* progress;
};

struct StudyControls {
    StringGrid* grid = nullptr;
    QFrame* panel = nullptr;
    QLabel* letter = nullptr;
    ImageControl* picture = nullptr;
    QLabel* character = nullptr;
    ImageControl* speaker = nullptr;
    ImageControl* recorder = nullptr;
    QPlainTextEdit* memo = nullptr;
    QScrollArea* examples = nullptr;
    QToolButton* lessonButton = nullptr;
    QProgressBar* progress = nullptr;

    void build(QWidget* page, const StudyControlNames& names, int gridColumns);
    // The page's resize rules and the placement of everything they leave free.
    void layoutFor(int W, int H);
    // Shows a description (record text with CR LF line breaks).
    void showDescription(const QString& text);
};

}  // namespace velmora
