#pragma once

#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QString>
#include <initializer_list>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Controls shared by the character and word pages (dzxx, hsk, ktsz).
namespace velmora::study {

QFont PixelFont(const QString& family, int pixels, bool bold = false);
// The font grown by a factor (a large window takes larger type).
QFont Grown(QFont font, double factor);

QLabel* Label(QWidget* parent, const char* name, const char* text);
QPushButton* Button(QWidget* parent, const char* name, const char* text);
QRadioButton* Radio(QWidget* parent, const char* name, const char* text);
QCheckBox* Check(QWidget* parent, const char* name, const char* text, bool checked);
// A group box whose items stand one under the other.
QGroupBox* Group(QWidget* parent, const char* name, const char* title);
// A read-only box that wraps its text and never scrolls sideways.
QPlainTextEdit* ReadOnlyMemo(QWidget* parent, const char* name);

// Lays a group's items side by side or one under the other.
void SetGroupRow(QGroupBox* group, bool sideBySide);
// The width a group needs with its items side by side, and its height as it stands.
int GroupRowWidth(QGroupBox* group);
int GroupHeight(QGroupBox* group);
// The height a memo `width` wide needs to show `text` whole.
int MemoHeightFor(const QPlainTextEdit* memo, int width, const QString& text);

// A chevron pointing left or right, drawn for the screen's pixel ratio.
QIcon ChevronIcon(bool pointsRight, int size, qreal devicePixelRatio, const QColor& colour);

// Tab order through the controls, in the order given.
void TabChain(std::initializer_list<QWidget*> controls);

// Sets a control's text colour.
void SetInk(QWidget* widget, const QColor& colour);

// One large character, drawn centred on its own shape: the label asks for the font's em
// square rather than its line height (CJK fonts add much room above and below), so a
// 200-pixel character takes about 200 pixels.
class GlyphLabel : public QLabel {
    Q_OBJECT
public:
    GlyphLabel(QWidget* parent, const QString& objectName);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace velmora::study
