/*
 * Implements small controls on top of Qt widgets: an image control that paints a named picture or
 * a loaded pixmap, a clickable label, a text grid without headers, a list, and a rounded card.
 * ImageControl and ClickLabel emit clicked only for a left press followed by a left release inside
 * the widget. The grid and list use IsSelectionKey and IsConfirmKey to turn keyboard moves and
 * confirm keys into their own choice signals. ImageControl holds a named picture, rendered through
 * art::Pixmap into cache_, or a plain pixmap drawn directly. Every setter clears cache_, so the
 * next paint renders again.
 */
#include "app/controls.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

#include "app/theme.h"
#include "resources/art.h"
#include "services/text_files.h"

namespace velmora {

ImageControl::ImageControl(QWidget* parent, const QString& objectName, const QString& pictureName)
    : QWidget(parent) {
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    if (!pictureName.isEmpty()) setPictureName(pictureName);
}

void ImageControl::setPictureName(const QString& name) {
    // Returns early only when this name is already shown with no file picture. Otherwise the file
    // picture and any rendering are dropped, so the next paint renders the name afresh.
    if (name == pictureName_ && picture_.isNull()) return;
    pictureName_ = name;
    picture_ = QPixmap();
    cache_ = QPixmap();
    update();
}

bool ImageControl::loadPictureFile(const QString& path) {
    // Read as an ordinary file first: a FIFO or a device in its place must not hang.
    const FileBytes file = ReadRegularFile(path, kLearnerFileLimit);
    QPixmap pixmap;
    // A failed read and undecodable data both end in an empty picture, so the control shows
    // nothing rather than its previous image.
    const bool ok = file.ok() && pixmap.loadFromData(file.bytes);
    setPicture(ok ? pixmap : QPixmap());
    return ok;
}

void ImageControl::setPicture(const QPixmap& pixmap) {
    // Clearing the name sends paintPicture down the plain-pixmap path; a null pixmap leaves
    // hasPicture false and the control blank.
    pictureName_.clear();
    picture_ = pixmap;
    cache_ = QPixmap();
    update();
}

void ImageControl::clearPicture() {
    setPicture(QPixmap());
}

void ImageControl::setKeepAspect(bool keep) {
    keepAspect_ = keep;
    cache_ = QPixmap();
    update();
}

void ImageControl::setVerticalOnly(bool on) {
    verticalOnly_ = on;
    cache_ = QPixmap();
    update();
}

void ImageControl::setKeyboardButton(bool on) {
    // keyPressEvent and paintEvent both test the focus policy, so NoFocus turns off the
    // Enter/Space click and the focus ring together.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    setAttribute(Qt::WA_KeyboardFocusChange, on);
}

void ImageControl::keyPressEvent(QKeyEvent* event) {
    if (focusPolicy() != Qt::NoFocus && IsConfirmKey(event->key())) {
        event->accept();
        // The key is consumed even on a disabled control, so it never reaches the parent.
        if (isEnabled()) emit clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ImageControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintPicture(painter);
    if (hasFocus() && focusPolicy() != Qt::NoFocus) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(theme::Teal(), 1.5));
        painter.setBrush(Qt::NoBrush);
        // Inset by half the 1.5 pen width, so the whole stroke stays inside the widget and is not
        // clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 4, 4);
    }
}

void ImageControl::paintPicture(QPainter& painter) {
    if (!hasPicture() || width() <= 0 || height() <= 0) return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QRect target = rect();
    if (!pictureName_.isEmpty()) {
        const qreal dpr = devicePixelRatioF();
        // A vertical-only picture is rendered 4 pixels wide at full height and stretched at draw
        // time. An 800x600 control renders a 4x600 strip instead.
        const QSize rendered = verticalOnly_ ? QSize(4, height()) : size();
        // Renders again only when the logical size or the screen scale changed, or when a setter
        // or dropRendering has cleared cache_.
        if (cache_.isNull() || cache_.deviceIndependentSize().toSize() != rendered ||
            !qFuzzyCompare(cache_.devicePixelRatio(), dpr)) {
            // The key holds the name, the logical size and the scale, so controls showing the same
            // picture at the same size and scale share one rendering. A 4x600 strip at scale 2
            // gets velmora:name:4x600@2.
            const QString key = QStringLiteral("velmora:%1:%2x%3@%4")
                                    .arg(pictureName_)
                                    .arg(rendered.width())
                                    .arg(rendered.height())
                                    .arg(dpr);
            if (!QPixmapCache::find(key, &cache_)) {
                cache_ = art::Pixmap(pictureName_, rendered, dpr);
                // Small pictures (icons, strips) are shared; a large one is held only while
                // its control holds it.
                constexpr qint64 kSharedLimit = 256 * 1024;
                // Counts device pixels at 4 bytes each. A 4x600 strip at scale 2 is 8x1200x4 =
                // 38400 bytes and is shared. A 400x300 picture at scale 2 is 800x600x4 = 1920000
                // bytes and stays with its control only.
                if (qint64(cache_.width()) * cache_.height() * 4 <= kSharedLimit) {
                    QPixmapCache::insert(key, cache_);
                }
            }
        }
        if (verticalOnly_) {
            // The strip is stretched over the whole rect. The full-size rendering was already made
            // at this size, so it is drawn unscaled at the origin.
            painter.drawPixmap(rect(), cache_);
        } else {
            painter.drawPixmap(0, 0, cache_);
        }
        return;
    }
    if (keepAspect_) {
        QSize s = picture_.size();
        // Scales to the largest size that fits and centres it: 200x100 in a 300x300 control
        // becomes 300x150 placed at (0, 75).
        s.scale(size(), Qt::KeepAspectRatio);
        target = QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    }
    painter.drawPixmap(target, picture_);
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    // Records a left press so that a release counts as a click only after a matching press;
    // pressed is emitted for any button.
    pressedInside_ = event->button() == Qt::LeftButton;
    emit pressed(event->button());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button());
    // released is emitted first, for any button. A click then needs the earlier left press and a
    // left release still inside the rect, so dragging off before release cancels it.
    const bool click = pressedInside_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressedInside_ = false;
    if (click && isEnabled()) emit clicked();
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
    // Taken here: the pointer is over this control, not over the one behind it.
    event->accept();
    emit mouseMoved();
}

ClickLabel::ClickLabel(QWidget* parent, const QString& objectName, const QString& text)
    : QLabel(text, parent) {
    setObjectName(objectName);
    setMouseTracking(true);
}

// Unlike ImageControl, the label emits no pressed or released signal; it only tracks the left
// press for clicked.
void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressedInside_ = event->button() == Qt::LeftButton;
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressedInside_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressedInside_ = false;
    if (click && isEnabled()) emit clicked();
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    // QLabel's own handling runs first; accepting afterwards keeps the move from reaching the
    // parent.
    QLabel::mouseMoveEvent(event);
    event->accept();
    emit mouseMoved();
}

StringGrid::StringGrid(QWidget* parent, const QString& objectName, int columns, int rows)
    : QTableWidget(rows, columns, parent) {
    setObjectName(objectName);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Starts with cell (0, 0) current, so currentColumnIndex and currentRowIndex read 0 before any
    // choice.
    setCurrentCell(0, 0);
    // The base emits cellClicked after a mouse click on a cell; empty cells never get that far,
    // because mousePressEvent swallows them.
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) { emit cellClick(); });
}

QString StringGrid::cell(int column, int row) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text) {
    // Items are created on first write and centred; cell() returns an empty string for a cell
    // never set.
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, it);
    }
    it->setText(text);
}

void StringGrid::setColumn(int column, const QStringList& texts) {
    // Rows from texts.size() on keep their old text.
    for (int row = 0; row < texts.size(); ++row) setCell(column, row, texts[row]);
}

void StringGrid::fitCells() {
    if (columnCount() <= 0 || rowCount() <= 0) return;
    const int w = viewport()->width();
    // Integer division shares the viewport width evenly: 301 pixels over 3 columns gives 100 each,
    // leaving 1 pixel unused.
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, w / columnCount());
}

void StringGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // Refitting after the base resize spreads the columns over the new viewport width.
    fitCells();
}

bool StringGrid::choose(int column, int row) {
    // An empty cell is refused, as with the mouse and the keyboard, so the highlight stays put.
    if (cell(column, row).isEmpty()) return false;
    setCurrentCell(row, column);
    emit cellClick();
    return true;
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
    // Enter or Space chooses the current cell again without moving it.
    if (IsConfirmKey(event->key())) {
        event->accept();
        emit cellClick();
        return;
    }
    const QModelIndex before = currentIndex();
    QTableWidget::keyPressEvent(event);
    // cellClick follows a key only when a selection key really moved the current cell; Down on a
    // column's last filled cell emits nothing.
    if (IsSelectionKey(event->key()) && currentIndex() != before && currentIndex().isValid()) {
        emit cellClick();
    }
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
    // A click on an empty cell leaves the highlight (and the page) where it was.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || cell(index.column(), index.row()).isEmpty()) {
        event->accept();
        // Focus is still taken, so the keyboard works after a click on blank space.
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // Double-clicks on empty cells are swallowed as well, so the base class does nothing with
    // them.
    if (!index.isValid() || cell(index.column(), index.row()).isEmpty()) {
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}

QModelIndex StringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = currentIndex();
    QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    // Moves onto a filled cell, and moves that leave the grid (an invalid index), pass through
    // unchanged.
    if (!next.isValid() || !cell(next.column(), next.row()).isEmpty()) return next;
    // Sideways onto an empty cell: stay. Down the column: stop at its last filled cell.
    if (action == MoveLeft || action == MoveRight || action == MoveNext || action == MovePrevious) {
        return current;
    }
    // Scans upward from the empty target to the nearest filled cell in its column. Page Down in a
    // column filled only in rows 0 to 4 of 10 lands on row 4.
    for (int row = next.row(); row >= 0; --row) {
        if (!cell(next.column(), row).isEmpty()) return model()->index(row, next.column());
    }
    // The column has no filled cell at or above the target, so the cursor stays where it was.
    return current;
}

ListBox::ListBox(QWidget* parent, const QString& objectName) : QListWidget(parent) {
    setObjectName(objectName);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

bool ListBox::choose(int row) {
    // Out-of-range rows, including -1, are refused without touching the selection.
    if (row < 0 || row >= count()) return false;
    setCurrentRow(row);
    emit chosen();
    return true;
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    if (IsConfirmKey(event->key())) {
        event->accept();
        // Enter or Space with no current item is consumed but emits nothing.
        if (currentItem()) emit chosen();
        return;
    }
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // As in the grid, chosen follows only a selection key that moved the row to a real one.
    if (IsSelectionKey(event->key()) && currentRow() != before && currentRow() >= 0) emit chosen();
}

Card::Card(QWidget* parent, const QString& objectName) : QFrame(parent) {
    setObjectName(objectName);
}

void Card::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::Border(), 1));
    p.setBrush(Qt::white);
    // Inset by half the 1-pixel pen, so the antialiased border is not clipped at the edges.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

bool IsSelectionKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

bool IsConfirmKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

}  // namespace velmora
