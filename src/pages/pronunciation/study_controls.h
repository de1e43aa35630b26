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

// Fonts of the pronunciation pages. Colours come from the one style and its palette.
namespace pron_style {
QFont Font(const QString& family, int pointSize, bool bold = false);
// Makes a grid fill its area with its rows and columns, in the given type.
void StretchGrid(StringGrid* grid, int pointSize);
// Sets a label's text colour.
void SetInk(QWidget* widget, const QColor& colour);
}  // namespace pron_style

// The example words of a study page, created at run time in their scroll box: for each a
// word label, a pinyin label and a speaker, all playing the entry when clicked.
class ExampleEntries : public QObject {
    Q_OBJECT
public:
    // perRow: how many entries a row holds when the box is wide enough.
    ExampleEntries(QScrollArea* box, int perRow);

    // Frees every control in the box, last to first.
    void clear();
    // Creates one entry per example.
    void build(const QList<pron::Example>& examples);

    int count() const { return static_cast<int>(pinyinLabels.size()); }

    // Type size of the entries; they are laid out again.
    void setPointSize(int points);
    // Places the entries for the box's current width: rows of up to perRow entries that
    // share the width, never wider than the box. Returns the height they take.
    int arrange();
    // The height the entries need in a box `width` wide.
    int heightFor(int width) const;

    QList<ClickLabel*> wordLabels;
    QList<ClickLabel*> pinyinLabels;  // the page's own list, read when an entry is clicked
    QList<ImageControl*> speakers;

signals:
    void entryClicked(int index);

private:
    int entryWidth() const;
    int rowHeight() const;

    QScrollArea* box_;
    QWidget* content_;
    int perRow_;
    int points_ = 14;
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
    QFrame* panel = nullptr;  // a Card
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
    // The page laid out for a W x H window. The designed order and grouping stay (the grid
    // on the left with the lesson button under it; the card, the examples and the
    // description on the right), but everything grows with the window: the description
    // and the examples always show whole, and a large window shows the mouth picture large.
    void layoutFor(int W, int H, ExampleEntries* entries);
    // Tab order in reading order: grid, the card's two buttons, the example speakers, the
    // description, the lesson button.
    void setTabOrder(ExampleEntries* entries);
    // Shows a description (record text with CR LF line breaks).
    void showDescription(const QString& text);
};

}  // namespace velmora
