/*
 * Builds the picture-card page: a large picture with the card's name, English, pinyin and number
 * beside it, and under it a row of eight small pictures with a frame marking the chosen one. The
 * chosen category's list goes into a hidden list widget whose item k - 1 holds card k, while
 * ThumbnailRow tracks which cards the row shows. Clicking a small picture or stepping shows a card
 * and reads its pinyin aloud through the main window's scratch label. The current card exists only
 * as the text of lbl_js. The marker's left edges come from layoutFor, which the constructor runs
 * once so they exist before any marking.
 */
#include "pages/characters/picture_cards_page.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/language_walk.h"
#include "app/main_window.h"
#include "app/navigation.h"
#include "app/theme.h"
#include "pages/characters/study_widgets.h"
#include "services/text_files.h"

namespace velmora {

namespace {

constexpr int kMargin = 16;
constexpr int kTop = 12;
// The row's left end and the page's size as designed.
constexpr int kRowLeft = kMarkerLefts[0];
constexpr int kDesignWidth = 791;
constexpr int kDesignHeight = 614;

// Tells a missing file apart from one that exists but cannot be loaded as a picture.
QString PictureErrorMessage(const QString& path) {
    if (!QFileInfo(path).isFile()) return FileErrorMessage(FileError::Missing, path);
    return QStringLiteral("Can not show %1: it is not a picture that can be read.").arg(path);
}

}  // namespace

PictureCardsPage::PictureCardsPage(MainWindow& main, QWidget* page) : Page(main, page) {
    // Never shown: it only holds the category's lines, and its count bounds the next-card button
    // in ShowCard.
    lst_js = new QListWidget(page);
    lst_js->setObjectName(QStringLiteral("lst_js"));
    lst_js->hide();

    img_tp = new ImageControl(page, QStringLiteral("img_tp"));
    img_tp->setKeepAspect(true);

    cardFrame = new Card(page, QStringLiteral("ktsz_card"));
    ktsz_lb = study::Label(cardFrame, "ktsz_lb", "类别");
    cmb_lb = new QComboBox(cardFrame);
    cmb_lb->setObjectName(QStringLiteral("cmb_lb"));
    TntImage8 = new ImageControl(cardFrame, QStringLiteral("TntImage8"), QStringLiteral("speaker"));
    TntImage8->setKeepAspect(true);
    TntImage8->setCursor(Qt::PointingHandCursor);
    TntImage8->setKeyboardButton(true);
    TntImage8->setToolTip(QStringLiteral("Play"));
    lbl_tpmc = new ClickLabel(cardFrame, QStringLiteral("lbl_tpmc"), QStringLiteral("苹果"));
    study::SetInk(lbl_tpmc, theme::Ink());
    ktsz_english = study::Label(cardFrame, "ktsz_english", "英语");
    ktsz_py = study::Label(cardFrame, "ktsz_py", "拼音");
    ktsz_xh = study::Label(cardFrame, "ktsz_xh", "序号");
    for (QLabel* caption : {ktsz_lb, ktsz_english, ktsz_py, ktsz_xh})
        study::SetInk(caption, theme::Muted());
    lbl_english = study::Label(cardFrame, "lbl_english", "Apple");
    lbl_pinyin = study::Label(cardFrame, "lbl_pinyin", "píng guǒ ");
    lbl_js = study::Label(cardFrame, "lbl_js", "1");
    // The card's texts and numbers are content, not captions.
    for (QLabel* label : {static_cast<QLabel*>(lbl_tpmc), lbl_english, lbl_pinyin, lbl_js}) {
        MarkCaptionAsContent(label);
    }
    study::SetInk(lbl_pinyin, theme::PinyinInk());
    for (QLabel* value : {static_cast<QLabel*>(lbl_tpmc), lbl_english, lbl_pinyin})
        value->setWordWrap(true);
    btn_ktsz_pre = study::Button(cardFrame, "btn_ktsz_pre", "上一个");
    btn_ktsz_pre->setEnabled(false);
    btn_ktsz_next = study::Button(cardFrame, "btn_ktsz_next", "下一个");

    // The arrows are children of the page, not of the card frame, because they sit beside the row
    // of small pictures.
    auto arrowButton = [page](const char* name) {
        auto* button = new QToolButton(page);
        button->setObjectName(QString::fromLatin1(name));
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    btn_small_pre = arrowButton("btn_small_pre");
    btn_small_pre->setEnabled(false);
    btn_small_pre->setToolTip(QStringLiteral("Previous eight"));
    btn_small_next = arrowButton("btn_small_next");
    btn_small_next->setToolTip(QStringLiteral("Next eight"));
    // The lambda captures the 1-based slot i, not a card number; img_smallClick reads the card
    // number back from the slot's label, so the same slot serves every row.
    for (int i = 1; i <= kRowLength; ++i) {
        auto* image = new ImageControl(page, QStringLiteral("img_small%1").arg(i));
        image->setKeepAspect(true);
        image->setCursor(Qt::PointingHandCursor);
        image->setKeyboardButton(true);
        connect(image, &ImageControl::clicked, this, [this, i] { img_smallClick(i); });
        img_small.append(image);
        auto* label = new QLabel(QString::number(i), page);
        label->setObjectName(QStringLiteral("lbl_small%1").arg(i));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        study::SetInk(label, theme::Muted());
        MarkCaptionAsContent(label);
        lbl_small.append(label);
    }
    // The frame lets mouse events through so a click on it reaches the small picture beneath. It
    // starts hidden, matching marked_ 0.
    sap_wk = new QFrame(page);
    sap_wk->setObjectName(QStringLiteral("sap_wk"));
    sap_wk->setFrameShape(QFrame::Box);
    sap_wk->setLineWidth(2);
    study::SetInk(sap_wk, QColor(0x80, 0x88, 0x8c));
    sap_wk->setAttribute(Qt::WA_TransparentForMouseEvents);
    sap_wk->hide();

    // activated is emitted only when the user picks an item, so the setCurrentIndex calls in
    // LoadStartupLists do not run this handler.
    connect(cmb_lb, &QComboBox::activated, this, &PictureCardsPage::cmb_lbChange);
    connect(btn_ktsz_next, &QPushButton::clicked, this, &PictureCardsPage::btn_ktsz_nextClick);
    connect(btn_ktsz_pre, &QPushButton::clicked, this, &PictureCardsPage::btn_ktsz_preClick);
    connect(btn_small_next, &QToolButton::clicked, this, &PictureCardsPage::btn_small_nextClick);
    connect(btn_small_pre, &QToolButton::clicked, this, &PictureCardsPage::btn_small_preClick);
    connect(TntImage8, &ImageControl::clicked, this, &PictureCardsPage::TntImage8Click);
    connect(lbl_tpmc, &ClickLabel::clicked, this, &PictureCardsPage::lbl_tpmcClick);

    study::TabChain({cmb_lb, TntImage8, btn_ktsz_pre, btn_ktsz_next, btn_small_pre, img_small[0],
                     img_small[1], img_small[2], img_small[3], img_small[4], img_small[5],
                     img_small[6], img_small[7], btn_small_next});

    // Fills markerLefts_ before any click can call MarkSmallPicture; without it value() would give
    // left edge 0.
    layoutFor(1016, 709);
}

// Both next buttons are disabled first, so a missing category list or first category leaves
// nothing to step to. The first category is loaded quietly (no message box), and card 1 is shown
// without being read aloud.
void PictureCardsPage::LoadStartupLists() {
    // Without its lists the page has nothing to step through.
    btn_ktsz_next->setEnabled(false);
    btn_small_next->setEnabled(false);
    cmb_lb->clear();
    if (const auto categories = ReadLineList(context().path(CardListFile()))) {
        cmb_lb->addItems(*categories);
    }
    // An unreadable or empty category list ends here with an empty chooser.
    if (cmb_lb->count() == 0) return;
    cmb_lb->setCurrentIndex(0);
    // The page starts on card 1 of the first category, without reading it.
    if (!LoadCategory(cmb_lb->itemText(0), true)) return;
    FillRow();
    if (PictureExists(1)) ShowCard(1, false);
}

// An empty label gives 0 from toInt, so after a cleared card the next step asks for card 1.
int PictureCardsPage::CardNumber() const {
    return lbl_js->text().toInt();
}

QString PictureCardsPage::PicturePath(int k) const {
    return context().path(CardPictureFile(category_, k));
}

// With no category, or with k below 1, there is no picture, so no path is built for card 0.
bool PictureCardsPage::PictureExists(int k) const {
    return !category_.isEmpty() && k >= 1 && QFileInfo(PicturePath(k)).isFile();
}

// On failure nothing changes: category_, the hidden list and the row keep the previous category,
// and quiet only suppresses the message box. On success the row restarts at card 1, and next is
// offered when the list has 9 or more lines.
bool PictureCardsPage::LoadCategory(const QString& category, bool quiet) {
    const QString path = context().path(CategoryListFile(category));
    const LineList list = ReadLineList(path, kLearnerFileLimit);
    if (!list.ok()) {
        if (!quiet) {
            context().platform().messageBox(FileErrorMessage(list.error, path), QString(),
                                            Platform::Icon::Error, Platform::Ok);
        }
        return false;
    }
    category_ = category;
    lst_js->clear();
    lst_js->addItems(list.lines);
    row_.reset(lst_js->count());
    return true;
}

void PictureCardsPage::cmb_lbChange() {
    const QString chosen = cmb_lb->currentText();
    if (!LoadCategory(chosen, false)) {
        // The cards shown stay those of the category whose list is loaded.
        const QSignalBlocker block(cmb_lb);
        // If no category was ever loaded, findText returns -1 and the chooser is left with no
        // current item.
        cmb_lb->setCurrentIndex(cmb_lb->findText(category_));
        return;
    }
    HideMarker();
    FillRow();
    // This takes the same path as clicking small picture 1: the marker goes to slot 1 and card 1
    // is read aloud.
    if (PictureExists(1)) {
        img_smallClick(1);
    } else {
        // A category without its first picture shows no card.
        img_tp->clearPicture();
        lbl_js->clear();
        lbl_tpmc->clear();
        lbl_english->clear();
        lbl_pinyin->clear();
        btn_ktsz_pre->setEnabled(false);
        btn_ktsz_next->setEnabled(lst_js->count() > 1 && PictureExists(2));
    }
    btn_small_pre->setEnabled(row_.previousEnabled());
    btn_small_next->setEnabled(row_.nextEnabled());
}

// Labels always show the row's numbers, even past the list's end: a row starting at 9 is labelled
// 9 to 16. A slot whose card has no loadable picture is cleared, so it shows nothing from an
// earlier row.
void PictureCardsPage::FillRow() {
    for (int i = 0; i < kRowLength; ++i) {
        const int k = row_.first() + i;
        lbl_small[i]->setText(QString::number(k));
        // A small picture without its file stays empty.
        if (!PictureExists(k) || !img_small[i]->loadPictureFile(PicturePath(k)))
            img_small[i]->clearPicture();
    }
    btn_small_pre->setEnabled(row_.previousEnabled());
    btn_small_next->setEnabled(row_.nextEnabled());
}

// The number, texts and step buttons are set before the picture result is checked. A picture that
// fails therefore still leaves the card's texts shown, and only the read-aloud is skipped after
// the error box. A k outside 1 .. count gives empty texts. Next follows the list's line count, not
// picture existence.
void PictureCardsPage::ShowCard(int k, bool readAloud) {
    lbl_js->setText(QString::number(k));
    const QString path = PicturePath(k);
    const bool shown = img_tp->loadPictureFile(path);
    const CardLine card =
        ParseCardLine(k >= 1 && k <= lst_js->count() ? lst_js->item(k - 1)->text() : QString());
    lbl_tpmc->setText(card.name);
    lbl_english->setText(card.english);
    lbl_pinyin->setText(card.pinyin);
    btn_ktsz_pre->setEnabled(k > 1);
    btn_ktsz_next->setEnabled(k < lst_js->count());
    if (!shown) {
        context().platform().messageBox(PictureErrorMessage(path), QString(), Platform::Icon::Error,
                                        Platform::Ok);
        return;
    }
    if (readAloud) ReadPinyin();
}

// The pinyin goes through the main window's TntLabel16, so that label holds the last syllables
// played.
void PictureCardsPage::ReadPinyin() {
    main().TntLabel16->setText(lbl_pinyin->text());
    context().syllables.PlayPinyinSyllables(main().TntLabel16->text());
}

void PictureCardsPage::btn_ktsz_nextClick() {
    HideMarker();
    ShowCard(CardNumber() + 1, true);
}

void PictureCardsPage::btn_ktsz_preClick() {
    HideMarker();
    ShowCard(CardNumber() - 1, true);
}

// Slot i shows the card in its label: slot 3 of the row starting at 9 is card 11. A slot with no
// picture ignores the click, and the marker and card stay as they were.
void PictureCardsPage::img_smallClick(int i) {
    const int k = lbl_small[i - 1]->text().toInt();
    if (!PictureExists(k)) return;
    MarkSmallPicture(i);
    ShowCard(k, true);
}

void PictureCardsPage::MarkSmallPicture(int i) {
    marked_ = i;
    // The picture sits 2 inside its frame, so the frame goes 2 above it. marked_ lets layoutFor
    // put the frame back after a resize.
    sap_wk->move(markerLefts_.value(i - 1), img_small[i - 1]->y() - 2);
    sap_wk->show();
    sap_wk->raise();
}

void PictureCardsPage::HideMarker() {
    marked_ = 0;
    sap_wk->hide();
}

// After advancing, slot 1 is selected, so the row's first card is shown and read. If that card has
// no picture, img_smallClick does nothing and the big card stays.
void PictureCardsPage::btn_small_nextClick() {
    HideMarker();
    row_.next([this](int k) { return PictureExists(k); });
    FillRow();
    img_smallClick(1);
}

// Going back only refills the row: the marker is hidden and the big card is unchanged.
void PictureCardsPage::btn_small_preClick() {
    HideMarker();
    row_.previous();
    FillRow();
}

void PictureCardsPage::TntImage8Click() {
    ReadPinyin();
}

// Clicking the name triggers the navigation item whose icon spec is "Img_ktsz". Nothing happens
// when no item has it.
void PictureCardsPage::lbl_tpmcClick() {
    NavigationColumn* navigation = main().navigation();
    for (int i = 0; i < navigation->items.size(); ++i) {
        if (qstrcmp(navigation->items[i].spec->icon, "Img_ktsz") == 0) {
            navigation->ItemClick(i);
            return;
        }
    }
}

// g never shrinks below the design and is capped at 1.6. A page of 1187 by 921 gives min(1.5006,
// 1.5) = 1.5, and any page at or below 791 by 614 gives 1.0.
void PictureCardsPage::layoutFor(int W, int H) {
    const int pageWidth = PageWidth(W);
    const int pageHeight = PageHeight(H);
    // Everything grows with a large window, keeping the row's proportions as designed.
    const double g = qBound(
        1.0, qMin(double(pageWidth) / kDesignWidth, double(pageHeight) / kDesignHeight), 1.6);
    auto s = [g](double v) { return qRound(v * g); };

    // The picture with the card's texts beside it, and under it the row of small pictures,
    // whose frame keeps the design's left edges, stretched by the growth and centred with
    // the page; the whole stands in the middle of the page's height.
    const int origin = s(kRowLeft) + qMax(0, (pageWidth - s(kDesignWidth)) / 2);
    const QFont smallFont = study::PixelFont(widget()->font().family(), s(12));
    for (QLabel* label : std::as_const(lbl_small)) label->setFont(smallFont);
    const int labelHeight = lbl_small[0]->sizeHint().height();
    const int markerW = s(kMarkerWidth);
    const int markerH = s(kMarkerHeight);
    const int rowHeight = markerH + 2 + labelHeight;
    const int rowGap = s(24);
    const int minInfo = 200;
    // This is the height left for the big picture once the margins, the gap and the row are taken.
    const int available = pageHeight - 2 * kTop - rowGap - rowHeight;
    // The square picture is at least 120, at most 360 scaled, and narrow enough to leave 200
    // pixels plus margins for the texts beside it.
    const int side =
        qMax(120, std::min({available, s(360), pageWidth - kMargin - 24 - minInfo - origin}));
    // When the picture is smaller than the space left, the picture and row are centred in that
    // space.
    const int top = kTop + qMax(0, (available - side) / 2);
    const int rowTop = top + side + rowGap;

    markerLefts_.clear();
    for (int i = 0; i < kRowLength; ++i) {
        // Each slot keeps its designed offset from the row's start, scaled: slot 2 at g 1.5 is
        // origin + 90. The picture and its number sit 2 inside the frame's width.
        const int left = origin + s(kMarkerLefts[i] - kRowLeft);
        markerLefts_.append(left);
        img_small[i]->setGeometry(left + 2, rowTop + 2, markerW - 4, markerH - 4);
        lbl_small[i]->setGeometry(left + 2, rowTop + markerH + 2, markerW - 4, labelHeight);
    }
    sap_wk->resize(markerW, markerH);
    // rowTop is the same top that MarkSmallPicture computes, since each picture sits at rowTop +
    // 2.
    if (marked_ > 0) sap_wk->move(markerLefts_[marked_ - 1], rowTop);
    const int arrowW = s(26);
    btn_small_pre->setGeometry(origin - 4 - arrowW, rowTop, arrowW, markerH);
    btn_small_next->setGeometry(markerLefts_.last() + markerW + 4, rowTop, arrowW, markerH);
    const qreal ratio = widget()->devicePixelRatioF();
    // The chevrons are redrawn on each layout, because their size and the device pixel ratio can
    // change.
    btn_small_pre->setIcon(study::ChevronIcon(false, s(18), ratio, theme::Teal()));
    btn_small_next->setIcon(study::ChevronIcon(true, s(18), ratio, theme::Teal()));
    btn_small_pre->setIconSize(QSize(s(18), s(18)));
    btn_small_next->setIconSize(QSize(s(18), s(18)));

    img_tp->setGeometry(origin, top, side, side);
    const int infoLeft = origin + side + s(24);
    const int infoWidth = qMin(pageWidth - kMargin - infoLeft, s(440));
    cardFrame->setGeometry(infoLeft, top, infoWidth, side);

    const QFont captionFont = study::PixelFont(widget()->font().family(), s(13));
    const QFont valueFont = study::PixelFont(QStringLiteral("Times New Roman"), s(22));
    for (QLabel* caption : {ktsz_lb, ktsz_english, ktsz_py, ktsz_xh}) caption->setFont(captionFont);
    for (QLabel* value : {lbl_english, lbl_pinyin, lbl_js}) value->setFont(valueFont);
    lbl_tpmc->setFont(study::PixelFont(QStringLiteral("MS Song"), s(40)));
    cmb_lb->setFont(study::PixelFont(widget()->font().family(), s(14)));
    for (QPushButton* b : {btn_ktsz_pre, btn_ktsz_next})
        b->setFont(study::Grown(widget()->font(), g));

    // The category chooser above the card, over its left edge.
    const int comboHeight = cmb_lb->sizeHint().height();
    // One caption width for all four captions, so every value starts at the same left edge.
    const int captionW = std::max({ktsz_english->sizeHint().width(), ktsz_py->sizeHint().width(),
                                   ktsz_xh->sizeHint().width(), ktsz_lb->sizeHint().width()});
    const int pad = s(14);
    int y = pad;
    const int inner = infoWidth - 2 * pad;
    ktsz_lb->setGeometry(pad, y + (comboHeight - ktsz_lb->sizeHint().height()) / 2, captionW,
                         ktsz_lb->sizeHint().height());
    const int valueLeft = pad + captionW + s(12);
    cmb_lb->setGeometry(valueLeft, y, qMin(inner - captionW - s(12), s(220)), comboHeight);
    y += comboHeight + s(18);

    // The name with the speaker before it.
    const int speaker = s(30);
    const int nameLeft = pad + speaker + s(10);
    // heightForWidth lets a long name wrap and grow the line; the line is never lower than the
    // speaker.
    const int nameHeight = qMax(speaker, lbl_tpmc->heightForWidth(inner - speaker - s(10)));
    TntImage8->setGeometry(pad, y + (nameHeight - speaker) / 2, speaker, speaker);
    lbl_tpmc->setGeometry(nameLeft, y, pad + inner - nameLeft, nameHeight);
    y += nameHeight + s(12);

    // The value takes the larger of its wrapped height and its single-line hint, and the caption
    // is centred on the value's first text line.
    auto row = [&](QLabel* caption, QLabel* value) {
        const int width = pad + inner - valueLeft;
        const int height = qMax(value->heightForWidth(width), value->sizeHint().height());
        const int captionH = caption->sizeHint().height();
        value->setGeometry(valueLeft, y, width, height);
        caption->setGeometry(pad, y + (value->fontMetrics().height() - captionH) / 2 + 1, captionW,
                             captionH);
        y += height + s(8);
    };
    row(ktsz_english, lbl_english);
    row(ktsz_py, lbl_pinyin);
    row(ktsz_xh, lbl_js);

    const int buttonHeight = qMax(30, btn_ktsz_next->sizeHint().height());
    const int half = (inner - s(10)) / 2;
    // The buttons sit at the frame's bottom unless the texts above push them lower.
    const int buttonsTop = qMax(y + s(8), side - pad - buttonHeight);
    btn_ktsz_pre->setGeometry(pad, buttonsTop, half, buttonHeight);
    btn_ktsz_next->setGeometry(pad + inner - half, buttonsTop, half, buttonHeight);
    // When they are pushed lower, the frame grows past the picture's height so the buttons stay
    // inside it.
    if (buttonsTop + buttonHeight + pad > side) {
        cardFrame->resize(infoWidth, buttonsTop + buttonHeight + pad);
    }
}

}  // namespace velmora
