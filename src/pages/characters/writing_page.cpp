/*
 * Builds and lays out the writing page. In the left column, choosing a lesson fills a grid of
 * characters, and clicking one plays its stroke animation in a SwfPlayer. The right column holds a
 * fixed-size DrawingSurface, its pen width and colour controls, and clear and save buttons.
 * DrawingSurface keeps the drawing in its own RGB32 image and paints that image, so saving writes
 * what was drawn. Widgets are placed by hand in layoutFor(), which remembers its size so that
 * relayout() can repeat the layout after the character list changes.
 */
#include "pages/characters/writing_page.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/theme.h"
#include "pages/characters/swf_player.h"
#include "pages/characters/writing_model.h"
#include "services/text_files.h"

namespace velmora {

namespace {

// Margin at the page's right and bottom edges and the gap between controls, in pixels.
constexpr int kMargin = 16;
constexpr int kGap = 10;
constexpr int kColumns = 10;  // of the character list

// The standard colours of the colour box, in its order.
struct NamedColour {
    const char* name;
    QRgb rgb;
};
// The index order here is the colour box's order; index 0, black, matches the surface's default
// pen.
constexpr NamedColour kStandardColours[] = {
    {"Black", 0x000000},  {"Maroon", 0x800000},  {"Green", 0x008000}, {"Olive", 0x808000},
    {"Navy", 0x000080},   {"Purple", 0x800080},  {"Teal", 0x008080},  {"Gray", 0x808080},
    {"Silver", 0xc0c0c0}, {"Red", 0xff0000},     {"Lime", 0x00ff00},  {"Yellow", 0xffff00},
    {"Blue", 0x0000ff},   {"Fuchsia", 0xff00ff}, {"Aqua", 0x00ffff},  {"White", 0xffffff},
};

QIcon Swatch(const QColor& colour) {
    // A 16 × 12 swatch outlined in the theme's border colour; with a 1-pixel pen, drawRect(0, 0,
    // 15, 11) lands on the last pixel row and column.
    QPixmap pixmap(16, 12);
    pixmap.fill(colour);
    QPainter p(&pixmap);
    p.setPen(theme::Border());
    p.drawRect(0, 0, 15, 11);
    return QIcon(pixmap);
}

QLabel* Heading(QWidget* page, const char* name, const char* caption) {
    // Heading labels are bold and two points larger than the page font, in the theme's ink colour.
    auto* label = new QLabel(QString::fromUtf8(caption), page);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 2);
    label->setFont(font);
    theme::SetTextColour(label, theme::Ink());
    return label;
}

int TextWidth(const QWidget* w, const QString& text) {
    return w->fontMetrics().horizontalAdvance(text);
}

}  // namespace

// ---- DrawingSurface ------------------------------------------------------------------------

DrawingSurface::DrawingSurface(QWidget* parent, const QString& objectName)
    : QWidget(parent), bitmap_(kWidth, kHeight, QImage::Format_RGB32) {
    setObjectName(objectName);
    setCursor(Qt::CrossCursor);
    // The widget is exactly as large as the image, so widget coordinates are pixel coordinates in
    // bitmap_.
    setFixedSize(kWidth, kHeight);
    bitmap_.fill(Qt::white);
}

void DrawingSurface::resetPen() {
    // Back to a 1-pixel black pen; NavigationEntry sets the width again right after.
    penWidth_ = 1;
    penColor_ = Qt::black;
}

void DrawingSurface::clear() {
    bitmap_.fill(Qt::white);
    update();
}

void DrawingSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Strokes are drawn into bitmap_ as they happen, so a repaint only copies the image.
    p.drawImage(0, 0, bitmap_);
}

void DrawingSurface::mousePressEvent(QMouseEvent* event) {
    // A press only records the pen's position; nothing is drawn until the mouse moves, so a click
    // without movement leaves no mark.
    penPos_ = event->position().toPoint();
    PenDown = true;
}

void DrawingSurface::mouseMoveEvent(QMouseEvent* event) {
    if (!PenDown) return;
    const QPoint to = event->position().toPoint();
    {
        // The painter is closed at the block's end, before anything else reads the image.
        QPainter p(&bitmap_);
        p.setRenderHint(QPainter::Antialiasing);
        // Round caps and joins make consecutive short segments meet without gaps at any width.
        p.setPen(QPen(penColor_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(penPos_, to);
    }
    penPos_ = to;
    update();
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent*) {
    // Any button release ends the stroke.
    PenDown = false;
}

// ---- WritingPage ---------------------------------------------------------------------------

WritingPage::WritingPage(MainWindow& main, QWidget* page) : Page(main, page) {
    lbl_xxhz1 = Heading(page, "lbl_xxhz1", "书写演示");
    lbl_xxhz2 = Heading(page, "lbl_xxhz2", "书写练习");

    TntComboBox1 = new QComboBox(page);
    TntComboBox1->setObjectName(QStringLiteral("TntComboBox1"));
    // The designed Chinese names come first; the constructor's last step switches to English when
    // that language is applied.
    TntComboBox1->addItems(writing::DesignLessonNames());
    TntComboBox1->setCurrentIndex(0);

    // The character list flows left to right and wraps into a grid; layoutFor() sets its cell
    // size.
    TntListBox4 = new ListBox(page, QStringLiteral("TntListBox4"));
    TntListBox4->setFlow(QListView::LeftToRight);
    TntListBox4->setWrapping(true);
    TntListBox4->setResizeMode(QListView::Adjust);
    TntListBox4->setUniformItemSizes(true);
    TntListBox4->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TntListBox4->addItems(writing::DesignCharacters());

    // A hidden list holding every line of the lesson file, refilled on each lesson change.
    TntListBox11 = new QListWidget(page);
    TntListBox11->setObjectName(QStringLiteral("TntListBox11"));
    TntListBox11->hide();

    Scrbox_xxhz = new QFrame(page);
    Scrbox_xxhz->setObjectName(QStringLiteral("Scrbox_xxhz"));
    Scrbox_xxhz->setFrameShape(QFrame::StyledPanel);
    // A white panel behind the animation; the player is its child and follows its contents rect.
    Scrbox_xxhz->setAutoFillBackground(true);
    {
        QPalette pal = Scrbox_xxhz->palette();
        pal.setColor(QPalette::Window, Qt::white);
        Scrbox_xxhz->setPalette(pal);
    }
    ShockwaveFlash1 = new SwfPlayer(&context().sound, Scrbox_xxhz);
    ShockwaveFlash1->setObjectName(QStringLiteral("ShockwaveFlash1"));

    TntPanel_sx = new Card(page, QStringLiteral("TntPanel_sx"));
    image_sx = new DrawingSurface(TntPanel_sx, QStringLiteral("image_sx"));

    lbl_xxhz3 = new QLabel(QStringLiteral("大小"), page);
    lbl_xxhz3->setObjectName(QStringLiteral("lbl_xxhz3"));
    SpinEdit1 = new QSpinBox(page);
    SpinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    // Pen width from 1 to 20 pixels, showing 5 at first.
    SpinEdit1->setRange(1, 20);
    SpinEdit1->setValue(5);
    lbl_xxhz3->setBuddy(SpinEdit1);

    lbl_xxhz4 = new QLabel(QStringLiteral("颜色"), page);
    lbl_xxhz4->setObjectName(QStringLiteral("lbl_xxhz4"));
    ColorBox1 = new QComboBox(page);
    ColorBox1->setObjectName(QStringLiteral("ColorBox1"));
    for (const NamedColour& c : kStandardColours) {
        const QColor colour = QColor::fromRgb(c.rgb);
        // Each item carries its QColor as data, which ColorBox1Change() reads back.
        ColorBox1->addItem(Swatch(colour), QString::fromLatin1(c.name), colour);
    }
    ColorBox1->setCurrentIndex(0);
    lbl_xxhz4->setBuddy(ColorBox1);

    button_xxhz1 = new QPushButton(QStringLiteral("清除"), page);
    button_xxhz1->setObjectName(QStringLiteral("button_xxhz1"));
    button_xxhz2 = new QPushButton(QStringLiteral("保存"), page);
    button_xxhz2->setObjectName(QStringLiteral("button_xxhz2"));
    for (QPushButton* b : {button_xxhz1, button_xxhz2}) b->setCursor(Qt::PointingHandCursor);

    // The drawing starts with the form's pen: 5 pixels, black.
    image_sx->setPenWidth(SpinEdit1->value());

    // activated fires only on a user's choice, so refilling the items in code does not load a
    // lesson.
    connect(TntComboBox1, &QComboBox::activated, this, &WritingPage::TntComboBox1Change);
    connect(TntListBox4, &QListWidget::itemClicked, this, &WritingPage::TntListBox4Click);
    // Both a click and the list's chosen signal play the character's animation.
    connect(TntListBox4, &ListBox::chosen, this, &WritingPage::TntListBox4Click);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &WritingPage::SpinEdit1Change);
    connect(ColorBox1, &QComboBox::currentIndexChanged, this, &WritingPage::ColorBox1Change);
    connect(button_xxhz1, &QPushButton::clicked, this, &WritingPage::button_xxhz1Click);
    connect(button_xxhz2, &QPushButton::clicked, this, &WritingPage::button_xxhz2Click);

    QWidget::setTabOrder(TntComboBox1, TntListBox4);
    QWidget::setTabOrder(TntListBox4, SpinEdit1);
    QWidget::setTabOrder(SpinEdit1, ColorBox1);
    QWidget::setTabOrder(ColorBox1, button_xxhz1);
    QWidget::setTabOrder(button_xxhz1, button_xxhz2);

    // A page built after the English action shows the English lesson names.
    if (main.appliedLanguage().compare(QStringLiteral("english"), Qt::CaseInsensitive) == 0) {
        UseEnglishLessonNames();
    }
}

void WritingPage::UseEnglishLessonNames() {
    // Signals are blocked while the items are swapped, so the swap emits nothing.
    const QSignalBlocker block(TntComboBox1);
    TntComboBox1->clear();
    TntComboBox1->addItems(writing::EnglishLessonNames());
    TntComboBox1->setCurrentIndex(0);
}

void WritingPage::NavigationEntry() {
    // Each entry to the page plays the opening animation again.
    playAnimation(QString::fromLatin1(writing::kOpeningAnimation));
    // The pen starts afresh at 5 pixels; the spin edit and colour box keep what they show.
    image_sx->resetPen();
    image_sx->setPenWidth(5);
    // Uses the last laid-out size, if there is one.
    relayout();
}

void WritingPage::TntComboBox1Change() {
    // Both lists are cleared first, so a failed read leaves them empty.
    TntListBox4->clear();
    TntListBox11->clear();
    const int lesson = TntComboBox1->currentIndex();
    // Read from the program folder: a launcher may start the program anywhere.
    const QString path = context().path(QString::fromLatin1(writing::kLessonListFile));
    const std::optional<QStringList> lines = ReadLineList(path);
    if (!lines) {
        // A missing or unreadable lesson file shows an error and leaves the lists empty.
        context().platform().messageBox(QStringLiteral("Cannot open file \"") +
                                            QDir::toNativeSeparators(path) +
                                            QStringLiteral("\". No such file or directory."),
                                        QString(), Platform::Icon::Error, Platform::Ok);
        return;
    }
    // The hidden list gets every line; the visible one gets only the chosen lesson's characters.
    TntListBox11->addItems(*lines);
    const std::optional<QStringList> characters = writing::LessonCharacters(*lines, lesson);
    // A lesson index the file has no line for shows an out-of-bounds message with that index.
    if (!characters) {
        context().platform().messageBox(QStringLiteral("List index out of bounds (%1)").arg(lesson),
                                        QString(), Platform::Icon::Error, Platform::Ok);
        return;
    }
    TntListBox4->addItems(*characters);
    // The number of items has changed, so the list's rows and height are recomputed.
    relayout();
}

void WritingPage::TntListBox4Click() {
    const QListWidgetItem* item = TntListBox4->currentItem();
    // Only a selected, non-empty item plays, and only the first UTF-16 unit of its text names the
    // animation.
    if (!item || !item->isSelected() || item->text().isEmpty()) return;
    const QString name = writing::AnimationName(context().stores.tables.ws, item->text().at(0),
                                                TntComboBox1->currentIndex());
    // The path stays relative here; playAnimation() resolves it against the program folder.
    playAnimation(QStringLiteral("data\\swf\\") + name + QStringLiteral(".swf"));
}

void WritingPage::playAnimation(const QString& relativePath) {
    // The player is sized before loading, so its first frame is drawn at the panel's size.
    ShockwaveFlash1->setGeometry(Scrbox_xxhz->contentsRect());
    ShockwaveFlash1->setMovie(context().path(relativePath));
}

void WritingPage::SpinEdit1Change() {
    image_sx->setPenWidth(SpinEdit1->value());
}

void WritingPage::ColorBox1Change() {
    const QColor colour = ColorBox1->currentData().value<QColor>();
    // An item without valid colour data leaves the pen as it was.
    if (colour.isValid()) image_sx->setPenColor(colour);
}

void WritingPage::button_xxhz1Click() {
    image_sx->clear();
}

void WritingPage::button_xxhz2Click() {
    AppContext::FileDialogState& dialog = context().SaveDialog1;
    // The shared SaveDialog1 state is set to the current folder and a .bmp filter on each save,
    // then passed to the platform dialog.
    dialog.folder = QDir::currentPath();
    dialog.filter = QStringLiteral("*.bmp");
    const QString chosen =
        context().platform().getSaveFileName(QString(), dialog.folder, dialog.filter);
    // A cancelled dialog returns an empty name, and nothing is saved.
    if (chosen.isEmpty()) return;
    const QString file = writing::BitmapFileName(chosen);
    // The surface's image is written as BMP; a failed write shows an error and changes nothing
    // else.
    if (!image_sx->bitmap().save(file, "BMP")) {
        context().platform().messageBox(
            QStringLiteral("Can not save ") + file + QStringLiteral(" file!"), QString(),
            Platform::Icon::Error, Platform::Ok);
    }
}

void WritingPage::relayout() {
    // Before the first layoutFor() call laidOut_ is invalid, and nothing happens.
    if (laidOut_.isValid()) layoutFor(laidOut_.width(), laidOut_.height());
}

void WritingPage::layoutFor(int W, int H) {
    // The right column is placed first, because the left column takes whatever width it leaves.
    laidOut_ = QSize(W, H);
    const int pageWidth = PageWidth(W);
    const int pageHeight = PageHeight(H);
    const int lineHeight = widget()->fontMetrics().height();

    // Right: the practice column, as wide as the surface and its controls need.
    const int surfaceFrame = 2;
    const int spinWidth = SpinEdit1->sizeHint().width() + 8;
    // The controls row: each label's text plus 6 pixels, the spin box, a gap, and 130 pixels for
    // the colour box.
    const int controlsWidth = TextWidth(lbl_xxhz3, lbl_xxhz3->text()) + 6 + spinWidth + kGap +
                              TextWidth(lbl_xxhz4, lbl_xxhz4->text()) + 6 + 130;
    // The column is the wider of the framed surface and the controls row.
    const int rightWidth = qMax(DrawingSurface::kWidth + 2 * surfaceFrame, controlsWidth);
    const int rightLeft = pageWidth - kMargin - rightWidth;
    int y = 8;
    const int headingHeight = lbl_xxhz2->fontMetrics().height() + 4;
    lbl_xxhz2->setGeometry(rightLeft, y, rightWidth, headingHeight);
    y += headingHeight + 6;
    TntPanel_sx->setGeometry(rightLeft, y, DrawingSurface::kWidth + 2 * surfaceFrame,
                             DrawingSurface::kHeight + 2 * surfaceFrame);
    image_sx->move(surfaceFrame, surfaceFrame);
    // geometry().bottom() is the panel's last pixel row, so adding 1 gives its lower edge.
    y = TntPanel_sx->geometry().bottom() + 1 + kGap;
    const int rowHeight = qMax(lineHeight + 12, 30);
    int x = rightLeft;
    const int size3 = TextWidth(lbl_xxhz3, lbl_xxhz3->text()) + 2;
    lbl_xxhz3->setGeometry(x, y, size3, rowHeight);
    x += size3 + 6;
    SpinEdit1->setGeometry(x, y, spinWidth, rowHeight);
    x += spinWidth + kGap;
    const int size4 = TextWidth(lbl_xxhz4, lbl_xxhz4->text()) + 2;
    lbl_xxhz4->setGeometry(x, y, size4, rowHeight);
    x += size4 + 6;
    // The colour box takes the rest of the row, up to the column's right edge.
    ColorBox1->setGeometry(x, y, rightLeft + rightWidth - x, rowHeight);
    y += rowHeight + kGap;
    // Two buttons share the width minus one gap, and the second takes any odd pixel: 301 pixels
    // give 145 and 146.
    const int buttonWidth = (rightWidth - kGap) / 2;
    const int buttonHeight = qMax(lineHeight + 14, 32);
    button_xxhz1->setGeometry(rightLeft, y, buttonWidth, buttonHeight);
    button_xxhz2->setGeometry(rightLeft + buttonWidth + kGap, y, rightWidth - buttonWidth - kGap,
                              buttonHeight);

    // Left: the demonstration column, the chooser at 6 pixels from the page's edge.
    const int left = 6;
    // The left column runs from 6 pixels to one margin before the right column.
    const int leftWidth = rightLeft - kMargin - left;
    y = 8;
    lbl_xxhz1->setGeometry(left, y, leftWidth, headingHeight);
    y += headingHeight + 6;
    int comboWidth = 0;
    for (int i = 0; i < TntComboBox1->count(); ++i) {
        comboWidth = qMax(comboWidth, TextWidth(TntComboBox1, TntComboBox1->itemText(i)));
    }
    // As wide as the longest item plus 48 pixels, but never wider than the column.
    TntComboBox1->setGeometry(left, y, qMin(leftWidth, comboWidth + 48), rowHeight);
    y += rowHeight + 6;

    // The character list: ten columns over the column's width, the characters as large as
    // a cell allows.
    // Room is kept for the scroll bar, so that a long lesson still shows ten columns.
    const int chrome =
        2 * TntListBox4->frameWidth() +
        TntListBox4->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, TntListBox4) + 2;
    // Cell width is the column minus the chrome, split over ten columns, at least 18 pixels: 520
    // pixels with 24 pixels of chrome give 49-pixel cells.
    const int cell = qMax(18, (leftWidth - chrome) / kColumns);
    QFont listFont(QStringLiteral("MS Song"));
    // The font's pixel size is 60% of the cell, kept between 12 and 30: a 49-pixel cell gives 29.
    listFont.setPixelSize(qBound(12, cell * 6 / 10, 30));
    TntListBox4->setFont(listFont);
    // Cell height is 80% of the cell width or the font's line height plus 6, whichever is larger.
    const int cellHeight = qMax(cell * 8 / 10, QFontMetrics(listFont).height() + 6);
    TntListBox4->setGridSize(QSize(cell, cellHeight));
    // Rows for the items, at least 3; the list shows at most 5 rows and scrolls beyond that. The
    // 28 designed characters give (28 + 9) / 10 = 3 rows.
    const int rows = qMax(3, (TntListBox4->count() + kColumns - 1) / kColumns);
    const int listHeight = qMin(rows, 5) * cellHeight + 2 * TntListBox4->frameWidth() + 2;
    // The list is exactly ten cells plus chrome wide, so it can be a little narrower than the
    // column.
    TntListBox4->setGeometry(left, y, cell * kColumns + chrome, listHeight);
    // Items added since the last layout have no size or alignment yet, so every item gets them
    // here.
    for (int i = 0; i < TntListBox4->count(); ++i) {
        TntListBox4->item(i)->setTextAlignment(Qt::AlignCenter);
        TntListBox4->item(i)->setSizeHint(QSize(cell, cellHeight));
    }
    y += listHeight + kGap;

    // The animation takes the rest of the column.
    const int bottom = pageHeight - kMargin;
    // The animation panel is at least 60 pixels tall, even when the list leaves less room above
    // the bottom margin.
    Scrbox_xxhz->setGeometry(left, y, leftWidth, qMax(60, bottom - y));
    // The player follows the panel's contents rect.
    ShockwaveFlash1->setGeometry(Scrbox_xxhz->contentsRect());
}

}  // namespace velmora
