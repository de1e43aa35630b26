#pragma once

#include <QLabel>
#include <QPixmap>
#include <QTableWidget>
#include <QWidget>

namespace velmora {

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

signals:
    void clicked();
    void doubleClicked();
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QString pictureName_;
    QPixmap picture_;
    QPixmap cache_;
    bool keepAspect_ = false;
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

    // Fits the columns and rows into the grid's current area.
    void fitCells();

signals:
    // A cell was clicked (the current cell has already moved to it).
    void cellClick();

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace velmora
