#include "app/controls.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>

#include "resources/art.h"

namespace velmora {

ImageControl::ImageControl(QWidget* parent, const QString& objectName, const QString& pictureName)
    : QWidget(parent) {
    setObjectName(objectName);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    if (!pictureName.isEmpty()) setPictureName(pictureName);
}

void ImageControl::setPictureName(const QString& name) {
    if (name == pictureName_ && picture_.isNull()) return;
    pictureName_ = name;
    picture_ = QPixmap();
    cache_ = QPixmap();
    update();
}

bool ImageControl::loadPictureFile(const QString& path) {
    QPixmap pixmap;
    const bool ok = pixmap.load(path);
    setPicture(ok ? pixmap : QPixmap());
    return ok;
}

void ImageControl::setPicture(const QPixmap& pixmap) {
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

void ImageControl::paintEvent(QPaintEvent*) {
    if (!hasPicture() || width() <= 0 || height() <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QRect target = rect();
    if (!pictureName_.isEmpty()) {
        const qreal dpr = devicePixelRatioF();
        if (cache_.isNull() || cache_.deviceIndependentSize().toSize() != size() ||
            !qFuzzyCompare(cache_.devicePixelRatio(), dpr)) {
            cache_ = art::Pixmap(pictureName_, size(), dpr);
        }
        painter.drawPixmap(0, 0, cache_);
        return;
    }
    if (keepAspect_) {
        QSize s = picture_.size();
        s.scale(size(), Qt::KeepAspectRatio);
        target = QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s);
    }
    painter.drawPixmap(target, picture_);
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    pressedInside_ = event->button() == Qt::LeftButton;
    emit pressed(event->button());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->button());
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
    setCurrentCell(0, 0);
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) { emit cellClick(); });
}

QString StringGrid::cell(int column, int row) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text) {
    QTableWidgetItem* it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        it->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, it);
    }
    it->setText(text);
}

void StringGrid::setColumn(int column, const QStringList& texts) {
    for (int row = 0; row < texts.size(); ++row) setCell(column, row, texts[row]);
}

void StringGrid::fitCells() {
    if (columnCount() <= 0 || rowCount() <= 0) return;
    const int w = viewport()->width();
    for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, w / columnCount());
}

void StringGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    fitCells();
}

}  // namespace velmora
