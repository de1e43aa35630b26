#pragma once

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QTableWidget>
#include <QWidget>

class QPainter;

namespace velmora {

// Gives a control its name (the name language files and tests find it by) and returns it.
template <typename T>
T* Named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// An image control: shows a named picture (vector art, rendered crisply at the screen's
// scale) or a picture file, stretched over its area, and reports the pointer.
class ImageControl : public QWidget {
    Q_OBJECT
public:
    ImageControl(QWidget* parent, const QString& objectName, const QString& pictureName = {});

    // Shows a named picture; the name is kept so that state can be read back.
    void setPictureName(const QString& name);
    const QString& pictureName() const { return pictureName_; }

    // Shows a picture loaded from a file; false (and an empty picture) when it cannot be read.
    bool loadPictureFile(const QString& path);
    void setPicture(const QPixmap& pixmap);
    void clearPicture();
    bool hasPicture() const { return !pictureName_.isEmpty() || !picture_.isNull(); }
    const QPixmap& picture() const { return picture_; }

    // Keep the picture's proportions inside the area instead of filling it.
    void setKeepAspect(bool keep);

    // For a picture that changes only from top to bottom (a vertical gradient): it is
    // rendered as a narrow strip and stretched sideways, which keeps a page-sized
    // background to a few kilobytes. Controls showing the same picture at the same size
    // share one rendering.
    void setVerticalOnly(bool on);
    // Frees the rendering held for painting (the picture renders again when next shown).
    void dropRendering() { cache_ = QPixmap(); }

    // Makes the picture a button for the keyboard too: Tab reaches it, Enter or Space
    // clicks it, and it shows a focus ring.
    void setKeyboardButton(bool on);

signals:
    void clicked();
    void doubleClicked();
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void paintPicture(QPainter& painter);

    QString pictureName_;
    QPixmap picture_;
    QPixmap cache_;
    bool keepAspect_ = false;
    bool verticalOnly_ = false;
    bool pressedInside_ = false;
};

// A label that reports clicks and pointer movement.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    ClickLabel(QWidget* parent, const QString& objectName, const QString& text = {});

signals:
    void clicked();
    void mouseMoved();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool pressedInside_ = false;
};

// A text grid without headers or fixed cells, addressed as (column, row).
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    StringGrid(QWidget* parent, const QString& objectName, int columns, int rows);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    // Fills a column from row 0 on.
    void setColumn(int column, const QStringList& texts);

    int currentColumnIndex() const { return qMax(0, currentColumn()); }
    int currentRowIndex() const { return qMax(0, currentRow()); }
    // Makes a cell current the way a click does, without running the click action.
    void selectCell(int column, int row) { setCurrentCell(row, column); }
    // Chooses a cell as a click or the keyboard does: it becomes current and the click
    // action runs. An empty cell is not chosen; false then.
    bool choose(int column, int row);

    // Fits the columns and rows into the grid's current area.
    void fitCells();

signals:
    // A cell was chosen: clicked, reached with the arrow keys, Home/End or Page Up/Down, or
    // confirmed with Enter or Space (the current cell has already moved to it).
    void cellClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Keyboard moves skip the empty cells at the end of a column.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

// A list whose keyboard selection acts like a click: moving the selection with the arrow
// keys, Home/End or Page Up/Down, or pressing Enter or Space, emits chosen().
class ListBox : public QListWidget {
    Q_OBJECT
public:
    ListBox(QWidget* parent, const QString& objectName);

    // Chooses a row as a click or the keyboard does; false for a row that does not exist.
    bool choose(int row);

signals:
    // The learner chose the current item with the keyboard (a click gives itemClicked).
    void chosen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A white card with a rounded border, the ground of grouped controls.
class Card : public QFrame {
    Q_OBJECT
public:
    Card(QWidget* parent, const QString& objectName);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Whether a key moves the selection of a grid or list, and whether it confirms it.
bool IsSelectionKey(int key);
bool IsConfirmKey(int key);

}  // namespace velmora
