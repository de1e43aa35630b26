/*
 * Builds and lays out the widgets that lesson pages create at run time inside white scroll boxes:
 * text lines with speakers and read/record buttons, new-word rows, writing items with stroke
 * animations, and dialogue word groups. ItemBox owns the box's content widget and records every
 * created widget through adopt(), so that clear() can free them later. It re-runs the subclass's
 * arrange() whenever the box resizes or the scale changes. Each view's build() fills its own
 * parallel lists and then calls arrange(). arrange() places every item in scaled pixels through
 * px() and ends with finish(), which sizes the content for vertical scrolling only.
 */
#include "pages/lessons/text_view.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include "app/controls.h"
#include "app/main_window.h"
#include "app/recorder_panel.h"
#include "app/theme.h"
#include "pages/characters/swf_player.h"
#include "pages/lessons/read_aloud.h"
#include "services/platform.h"

namespace velmora {

namespace lesson_style {

// The point size is fractional, so a scaled size such as 9.5 * 1.25 = 11.875 keeps its fraction
// instead of being rounded to whole points.
QFont Font(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QColor Heard() {
    return theme::Alert();
}

QColor Playing() {
    return theme::HoverBlue();
}

QColor Ink() {
    return theme::Ink();
}

}  // namespace lesson_style

namespace {

// arrange() uses kSong for titles, sentences and words, and kSerif for companions, readings and
// pinyin.
const QString kSerif = QStringLiteral("Times New Roman");
const QString kSong = QStringLiteral("MS Song");

// Every caller here passes the result to adopt(), so clear() frees it with the rest of the build.
ClickLabel* NewLabel(QWidget* parent, const QString& text) {
    auto* label = new ClickLabel(parent, QString(), text);
    // Texts come from files: "<b>" in a line is shown, not obeyed.
    label->setTextFormat(Qt::PlainText);
    theme::SetTextColour(label, lesson_style::Ink());
    // The content widget may already be visible, and a child added to a visible parent stays
    // hidden until show() is called.
    label->show();
    return label;
}

// The speaker gets no size here; every arrange() sets its geometry.
ImageControl* NewSpeaker(QWidget* parent) {
    auto* speaker = new ImageControl(parent, QString(), lesson_style::SpeakerPicture());
    speaker->setKeepAspect(true);
    speaker->setKeyboardButton(true);
    speaker->setCursor(Qt::PointingHandCursor);
    speaker->show();
    return speaker;
}

// The top that puts a picture `size` high in the middle of a label's first line.
int FirstLineMiddle(const QLabel* label, int size) {
    // Example: a label at y 40 whose font is 18 high, with a 20-pixel picture, gives 40 + (18 -
    // 20) / 2 = 39, so the picture overhangs the line by one pixel at the top and at the bottom.
    return label->y() + (label->fontMetrics().height() - size) / 2;
}

}  // namespace

// While reading, the picture is borrowed from the recorder panel's imgStop. Otherwise the hidden
// holder is found by object name, and the built-in read-aloud picture is used when no such holder
// exists.
QString ReadButtonPicture(const MainWindow& main, bool reading) {
    if (reading) return main.recorderPanel()->imgStop->pictureName();
    const auto* holder = main.findChild<ImageControl*>(ReadAloud::PictureHolder(false));
    return holder ? holder->pictureName() : lesson_style::ReadAloudPicture();
}

QString RecordButtonPicture(const MainWindow& main) {
    return main.recorderPanel()->imgHt->pictureName();
}

void ShowMissingFile(Platform& platform) {
    platform.messageBox(QStringLiteral("File does not exist."), QStringLiteral("Error"),
                        Platform::Icon::Error, Platform::Yes | Platform::No);
}

// Each label is a child of its tab widget, so it is freed with that tab. labels_ keeps the order
// of `tabs`, so indexes in setOpen() and label() follow that order.
TabCaptions::TabCaptions(QObject* parent, std::initializer_list<Tab> tabs) : QObject(parent) {
    for (const Tab& tab : tabs) {
        auto* label = new QLabel(QString::fromUtf8(tab.caption), tab.tab);
        label->setObjectName(QString::fromLatin1(tab.name));
        label->setAlignment(Qt::AlignCenter);
        // Clicks fall through the caption to the tab widget underneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        labels_.append(label);
    }
}

// Example: scale 1.5 gives edge qRound(4.5) = 5 and a 14.25-point font. The side insets of 2 and
// the bottom inset of 1 are not scaled.
void TabCaptions::place(double scale) {
    // The strip's tabs are 31 high with a 3-pixel top edge: the caption sits below it.
    const int edge = qRound(3 * scale);
    const QFont font = lesson_style::Font(QStringLiteral("Arial"), 9.5 * scale, true);
    for (QLabel* label : std::as_const(labels_)) {
        label->setFont(font);
        // The geometry is taken from the tab's current rect, so this must run again after the tabs
        // change size.
        label->setGeometry(label->parentWidget()->rect().adjusted(2, edge, -2, -1));
    }
}

// An index matching no caption, such as -1, mutes every caption.
void TabCaptions::setOpen(int index) {
    for (int i = 0; i < labels_.size(); ++i) {
        theme::SetTextColour(labels_[i], i == index ? theme::PinyinInk() : theme::Muted());
    }
}

// The content keeps the size that finish() gives it, because widgetResizable is off. The white,
// auto-filled viewport also paints the area below short content.
QScrollArea* MakeItemBox(QWidget* parent, const QString& objectName) {
    auto* box = new QScrollArea(parent);
    box->setObjectName(objectName);
    box->setFrameShape(QFrame::StyledPanel);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    box->setWidgetResizable(false);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette pal = box->viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    box->viewport()->setPalette(pal);
    box->viewport()->setAutoFillBackground(true);
    return box;
}

// ---------------------------------------------------------------- ItemBox

ItemBox::ItemBox(QScrollArea* box) : QObject(box), box_(box) {
    content_ = theme::NewWhiteContent(box_);
    // The filter watches the scroll area itself, so each resize of the box re-runs arrange().
    box_->installEventFilter(this);
}

void ItemBox::clear() {
    // Freed later, not at once: the rebuild may come from a message box's event loop while
    // an item's own click is still being handled.
    for (const QPointer<QObject>& item : std::as_const(items_)) {
        if (!item) continue;
        // Hiding the widget and moving it out of the content takes it off screen at once, before
        // deleteLater() runs. QPointer skips any item that was already destroyed.
        if (auto* widget = qobject_cast<QWidget*>(item.data())) {
            widget->hide();
            widget->setParent(box_);
        }
        item->deleteLater();
    }
    items_.clear();
    // The subclass lists are emptied before arrange(), so the final layout touches no item that is
    // about to be freed. It only resizes the now empty content to the viewport.
    forgetItems();
    arrange();
}

void ItemBox::setScale(double scale) {
    // An unchanged scale skips the relayout.
    if (qFuzzyCompare(scale, scale_)) return;
    scale_ = scale;
    arrange();
}

bool ItemBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::Resize) arrange();
    // The base filter returns false, so the resize still reaches the scroll area.
    return QObject::eventFilter(watched, event);
}

// Example: a box 300 wide with a 1-pixel frame and a 17-pixel scroll bar hint gives 300 - 2 - 17 =
// 281. The bar's room is always subtracted, and a very narrow box gives 0.
int ItemBox::usableWidth() const {
    const int bar = box_->verticalScrollBar()->sizeHint().width();
    return qMax(0, box_->width() - 2 * box_->frameWidth() - bar);
}

void ItemBox::finish(int height) {
    // Content at least as tall as the viewport keeps the whole box white. A width of usableWidth()
    // never exceeds the inside, so no sideways scrolling appears.
    content_->resize(usableWidth(), qMax(height, box_->viewport()->height()));
}

// The natural size is measured unwrapped first. A label that fits, or a maxWidth of zero or less,
// keeps that size. Example: a 300-wide text with maxWidth 200 becomes 200 wide, with the height
// that wrapping needs at that width.
void ItemBox::FitLabel(QLabel* label, int maxWidth) {
    label->setWordWrap(false);
    const QSize natural = label->sizeHint();
    if (natural.width() <= maxWidth || maxWidth <= 0) {
        label->resize(natural);
        return;
    }
    label->setWordWrap(true);
    label->resize(maxWidth, label->heightForWidth(maxWidth));
}

// ---------------------------------------------------------------- TextView

TextView::TextView(QScrollArea* box, Options options) : ItemBox(box), options_(options) {}

void TextView::addButtons(const QString& readName, const QString& readPicture,
                          const QString& readHint, const QString& recordPicture) {
    // Both buttons are adopted, so clear() frees them and forgetItems() nulls the pointers. After
    // each clear(), this must be called again for the buttons to return.
    read_ = adopt(new ImageControl(content(), readName, readPicture));
    read_->setToolTip(readHint);
    record_ = adopt(new ImageControl(content(), QStringLiteral("img_Luyin"), recordPicture));
    record_->setToolTip(QStringLiteral("Record"));
    for (ImageControl* button : {read_, record_}) {
        button->setCursor(Qt::PointingHandCursor);
        button->setKeyboardButton(true);
        button->show();
    }
    connect(read_, &ImageControl::clicked, this, &TextView::readClicked);
    connect(record_, &ImageControl::clicked, this, &TextView::recordClicked);
    arrange();
}

// Only the view's pointers are dropped; the widgets themselves are freed by clear().
void TextView::forgetItems() {
    lines_.clear();
    labels_.clear();
    speakers_.clear();
    speakerSentences_.clear();
    read_ = nullptr;
    record_ = nullptr;
}

void TextView::build(const QList<lessons::TextLine>& lines,
                     bool (*clickable)(const lessons::TextLine&)) {
    // lines_ and labels_ stay parallel: list index i holds line i + 1, which label() and tagOf()
    // rely on.
    lines_ = lines;
    labels_.clear();
    speakers_.clear();
    speakerSentences_.clear();
    for (const lessons::TextLine& line : lines) {
        ClickLabel* label = adopt(NewLabel(content(), line.text));
        labels_.append(label);
        // The clickable predicate decides per line. The connected lambda reports the line's own
        // number, not its list index.
        if (clickable(line)) {
            label->setCursor(Qt::PointingHandCursor);
            const int number = line.number;
            connect(label, &ClickLabel::clicked, this,
                    [this, number] { emit lineClicked(number); });
        }
        const bool speaks = line.kind == lessons::LineKind::Sentence ||
                            (line.kind == lessons::LineKind::Title && options_.titleSpeaker);
        if (!speaks) continue;
        ImageControl* speaker = adopt(NewSpeaker(content()));
        // arrange() places speakers in list order, and only while ChineseLineOf of the next
        // speaker's sentence equals the current line's number. speakers_ and speakerSentences_
        // stay parallel.
        const int sentence = lessons::SentenceOfLine(line.number);
        speakers_.append(speaker);
        speakerSentences_.append(sentence);
        connect(speaker, &ImageControl::clicked, this,
                [this, sentence] { emit speakerClicked(sentence); });
    }
    arrange();
}

ClickLabel* TextView::label(int line) const {
    return line >= 1 && line <= labels_.size() ? labels_[line - 1] : nullptr;
}

int TextView::tagOf(int line) const {
    // A line out of range reports tag 0.
    return line >= 1 && line <= lines_.size() ? lines_[line - 1].tag : 0;
}

void TextView::colour(int line, const QColor& colour) {
    if (ClickLabel* l = label(line)) theme::SetTextColour(l, colour);
}

int TextView::sentenceOf(const ImageControl* speaker) const {
    // The const_cast only lets indexOf() search a list of non-const pointers. A speaker not from
    // this build gives -1.
    const qsizetype i = speakers_.indexOf(const_cast<ImageControl*>(speaker));
    return i < 0 ? -1 : speakerSentences_[i];
}

// The buttons are 26 pixels square at (20, 20) and (recordLeft, 20). Only read_ is tested, because
// addButtons() sets read_ and record_ together. bottom tracks the lowest edge placed so far, and
// top is the running line position.
void TextView::arrange() {
    const int width = usableWidth();
    const int button = px(26);
    int buttonsRight = 0;
    int buttonsBottom = 0;
    if (read_) {
        read_->setGeometry(px(20), px(20), button, button);
        record_->setGeometry(px(options_.recordLeft), px(20), button, button);
        buttonsRight = record_->geometry().right() + 1;
        buttonsBottom = record_->geometry().bottom() + 1;
    }
    int bottom = buttonsBottom;
    const int speakerSize = px(20);
    // The designed first line stands at 0; a little room keeps it off the frame.
    int top = px(6);
    qsizetype nextSpeaker = 0;
    for (qsizetype i = 0; i < labels_.size(); ++i) {
        const lessons::TextLine& line = lines_[i];
        ClickLabel* label = labels_[i];
        // Speakers are consumed in order: a line speaks only if the next unplaced speaker's
        // sentence maps back to this line.
        const bool speaks = nextSpeaker < speakers_.size() &&
                            lessons::ChineseLineOf(speakerSentences_[nextSpeaker]) == line.number;
        int left = px(10);
        switch (line.kind) {
            case lessons::LineKind::TitleCompanion:
            case lessons::LineKind::Title: {
                // The title group stands centred on the view, clear of the two buttons. A line
                // that would wrap beside them goes below them, where it has the whole width.
                label->setFont(lesson_style::Font(
                    line.kind == lessons::LineKind::Title ? kSong : kSerif, 14 * scale(), true));
                const int speakerRoom = speaks ? speakerSize + px(6) : 0;
                // Example at scale 1: width 400, a speaking title and recordLeft 50. room is 400 -
                // 2 * (10 + 26) = 328. The record button's right edge gives buttonsRight 76 and
                // buttonsBottom 46, so beside is 400 - 2 * (76 + 10 + 26) = 176. A title up to 176
                // pixels wide stays beside the buttons; a wider one moves to top 50.
                int room = width - 2 * (px(10) + speakerRoom);
                if (top < buttonsBottom) {
                    const int beside = width - 2 * (buttonsRight + px(10) + speakerRoom);
                    if (QFontMetrics(label->font()).horizontalAdvance(label->text()) <= beside) {
                        room = beside;
                    } else {
                        top = buttonsBottom + px(4);
                    }
                }
                FitLabel(label, room);
                // The room is reserved equally on both sides, so centring on the content width
                // keeps the title clear of the buttons and of its speaker.
                left = width / 2 - label->width() / 2;
                break;
            }
            case lessons::LineKind::Sentence:
                label->setFont(lesson_style::Font(kSong, 12 * scale()));
                // The width held back leaves space for the 5-pixel gap, the 20-pixel speaker and 8
                // more pixels after it.
                FitLabel(label, width - left - px(5) - speakerSize - px(8));
                break;
            case lessons::LineKind::Companion:
                label->setFont(lesson_style::Font(kSerif, 13 * scale()));
                FitLabel(label, width - left - px(10));
                break;
        }
        label->move(left, top);
        if (speaks) {
            ImageControl* speaker = speakers_[nextSpeaker++];
            // The speaker sits 5 pixels right of the label, centred on the label's first line even
            // when the label wraps.
            speaker->setGeometry(label->geometry().right() + 1 + px(5),
                                 FirstLineMiddle(label, speakerSize), speakerSize, speakerSize);
        }
        bottom = qMax(bottom, label->geometry().bottom() + 1);
        // The designed spacing, or the line's own height where its type or wrapping needs more.
        top += qMax(px(25), label->height()) + (line.number % 3 == 0 ? px(7) : 0);
    }
    // The last line gets a 12-pixel margin below it.
    finish(bottom + px(12));
}

// ---------------------------------------------------------------- WordsView

WordsView::WordsView(QScrollArea* box) : ItemBox(box) {}

void WordsView::forgetItems() {
    words.clear();
    readings.clear();
    speakers.clear();
}

void WordsView::build(const QStringList& lines) {
    // The row index i is captured by each lambda and equals the index in the three parallel lists.
    forgetItems();
    for (int i = 0; i < lines.size(); ++i) {
        const lessons::NewWord w = lessons::SplitNewWord(lines[i]);
        ClickLabel* word = adopt(NewLabel(content(), w.word));
        ClickLabel* reading = adopt(NewLabel(content(), w.rest));
        ImageControl* speaker = adopt(NewSpeaker(content()));
        word->setCursor(Qt::PointingHandCursor);
        reading->setCursor(Qt::PointingHandCursor);
        connect(word, &ClickLabel::clicked, this, [this, i] { emit wordClicked(i); });
        connect(reading, &ClickLabel::clicked, this, [this, i] { emit readingClicked(i); });
        connect(speaker, &ImageControl::clicked, this, [this, i] { emit speakerClicked(i); });
        words.append(word);
        readings.append(reading);
        speakers.append(speaker);
    }
    arrange();
}

void WordsView::arrange() {
    const int width = usableWidth();
    const int speakerSize = px(20);
    int top = px(10);
    for (qsizetype i = 0; i < words.size(); ++i) {
        ClickLabel* word = words[i];
        ClickLabel* reading = readings[i];
        word->setFont(lesson_style::Font(kSong, 12 * scale()));
        reading->setFont(lesson_style::Font(kSerif, 12 * scale()));
        FitLabel(word, width / 2);
        // An empty word takes no width, so its reading starts at 20 pixels.
        const int wordRight = px(10) + (word->text().isEmpty() ? 0 : word->width());
        const int readingLeft = wordRight + px(10);
        // The reading's width leaves room for the speaker and its gaps after it.
        FitLabel(reading, width - readingLeft - px(10) - speakerSize - px(6));
        // Word and reading share a baseline whatever the heights of their two fonts.
        const int wordAscent = word->fontMetrics().ascent();
        const int readingAscent = reading->fontMetrics().ascent();
        // Example: ascents of 16 for the word and 13 for the reading, with top 10, give baseline
        // 26. The word is placed at y 10 and the reading at y 13.
        const int baseline = top + qMax(wordAscent, readingAscent);
        word->move(px(10), baseline - wordAscent);
        reading->move(readingLeft, baseline - readingAscent);
        speakers[i]->setGeometry(
            reading->geometry().right() + 1 + px(10),
            FirstLineMiddle(word->text().isEmpty() ? reading : word, speakerSize), speakerSize,
            speakerSize);
        const int bottom = qMax(word->geometry().bottom(), reading->geometry().bottom()) + 1;
        // Rows are at least 30 pixels apart, or sit 6 pixels below the taller label of the
        // previous row.
        top = qMax(top + px(30), bottom + px(6));
    }
    finish(top + px(4));
}

// ---------------------------------------------------------------- WritingView

WritingView::WritingView(QScrollArea* box) : ItemBox(box) {}

void WritingView::forgetItems() {
    labels.clear();
    animations.clear();
}

void WritingView::build(const QList<lessons::WritingItem>& items, const QStringList& paths) {
    forgetItems();
    for (int i = 0; i < items.size(); ++i) {
        ClickLabel* label = adopt(NewLabel(content(), items[i].text));
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &ClickLabel::clicked, this, [this, i] { emit labelClicked(i); });
        labels.append(label);
        // Silent: an animation must not cut off a sentence that is being read.
        auto* player = adopt(new SwfPlayer(nullptr, content()));
        // paths.value(i) yields an empty path when there are fewer paths than items.
        player->setMovie(paths.value(i));
        player->show();
        animations.append(player);
    }
    arrange();
}

void WritingView::arrange() {
    const int width = usableWidth();
    // Two items a row, 200 pixels apart; each animation starts 30 pixels right of its
    // label's left and 25 pixels above its top. The whole grid stands 15 pixels lower than
    // the designed one, whose first animation would start above the view.
    const int size = qBound(px(60), (width - px(80) - px(40)) / 2, px(140));
    int u = px(35);
    int rowLeft = 0;
    for (qsizetype i = 0; i < labels.size(); ++i) {
        ClickLabel* label = labels[i];
        label->setFont(lesson_style::Font(kSong, 15 * scale()));
        // Writing labels are never wrapped; each takes its natural size.
        label->adjustSize();
        const bool even = i % 2 == 0;
        const int labelLeft = even ? px(50) : qMax(px(350), rowLeft + px(24));
        // u grows by 100 per item, and an odd item uses u - 100, so each odd item shares the top
        // of the even item before it. Tops run 35, 35, 235, 235 and so on.
        const int labelTop = even ? u : u - px(100);
        label->move(labelLeft, labelTop);
        // Example: a label at 50 whose right() is 89 starts its animation at max(80, 98) = 98. A
        // 140 size then makes rowLeft 238, and the odd item on that row starts at max(350, 262) =
        // 350.
        const int animationLeft = qMax(labelLeft + px(30), label->geometry().right() + 1 + px(8));
        animations[i]->setGeometry(animationLeft, labelTop - px(25), size, size);
        rowLeft = animations[i]->geometry().right() + 1;
        u += px(100);
    }
    // Rows are rounded up: 3 items make 2 rows, so the content is 10 + 400 = 410 high.
    const int rows = static_cast<int>((labels.size() + 1) / 2);
    finish(px(10) + rows * px(200));
}

// ---------------------------------------------------------------- DialogueWordsView

DialogueWordsView::DialogueWordsView(QScrollArea* box) : ItemBox(box) {}

void DialogueWordsView::forgetItems() {
    chinese.clear();
    pinyin.clear();
    english.clear();
    speakers.clear();
}

void DialogueWordsView::build(const QStringList& lines) {
    forgetItems();
    // j counts from 1, as wordClicked reports it. The lists are filled in order, so word j sits at
    // index j - 1.
    for (int j = 1; j <= lines.size(); ++j) {
        const lessons::DialogueWord w = lessons::SplitDialogueWord(lines[j - 1]);
        ClickLabel* c = adopt(NewLabel(content(), QStringLiteral("中文:   ") + w.chinese));
        ClickLabel* p = adopt(NewLabel(content(), QStringLiteral("PinYin:   ") + w.pinyin));
        ClickLabel* e = adopt(NewLabel(content(), QStringLiteral("English:   ") + w.english));
        ImageControl* speaker = adopt(NewSpeaker(content()));
        c->setCursor(Qt::PointingHandCursor);
        connect(c, &ClickLabel::clicked, this, [this, j] { emit wordClicked(j); });
        // The Chinese label and the speaker report the same word. The pinyin and English labels
        // are not connected.
        connect(speaker, &ImageControl::clicked, this, [this, j] { emit wordClicked(j); });
        chinese.append(c);
        pinyin.append(p);
        english.append(e);
        speakers.append(speaker);
    }
    arrange();
}

void DialogueWordsView::arrange() {
    const int width = usableWidth();
    const int speakerSize = px(20);
    // Each word: its pinyin 20 pixels above the Chinese, the English 15 below it, words 70
    // apart, the first pinyin at 40; lines move apart where their type needs more room.
    int top = px(40);
    for (qsizetype i = 0; i < chinese.size(); ++i) {
        ClickLabel* p = pinyin[i];
        ClickLabel* c = chinese[i];
        ClickLabel* e = english[i];
        p->setFont(lesson_style::Font(kSerif, 12 * scale()));
        c->setFont(lesson_style::Font(kSong, 12 * scale()));
        e->setFont(lesson_style::Font(kSerif, 12 * scale()));
        const int left = px(10);
        FitLabel(p, width - left - px(10));
        FitLabel(c, width - left - px(20) - speakerSize - px(6));
        FitLabel(e, width - left - px(10));
        p->move(left, top);
        c->move(left, top + qMax(px(20), p->height()));
        e->move(left, c->y() + qMax(px(15), c->height()));
        speakers[i]->setGeometry(c->geometry().right() + 1 + px(20),
                                 FirstLineMiddle(c, speakerSize), speakerSize, speakerSize);
        // Example at scale 1: top 40 and three labels 18 high put the Chinese at 60 and the
        // English at 78, ending at 96. The next word starts at max(110, 108) = 110.
        top = qMax(top + px(70), e->geometry().bottom() + 1 + px(12));
    }
    // top already includes the 12-pixel margin below the last word, so nothing more is added.
    finish(top);
}

}  // namespace velmora
