#include "pages/characters/conversion_page.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "app/app_context.h"
#include "pinyin/conversion.h"
#include "pinyin/event_pacer.h"
#include "pinyin/word_conversion.h"
#include "services/text_files.h"

namespace velmora {

namespace {

// Where the choice of word-aware reading is kept, and its first value.
const QString kOptionsSection = QStringLiteral("pyzh");
const QString kWordsKey = QStringLiteral("words");

// Design-time places (page coordinates of the window's designed size).
constexpr int kBoxLeft = 20;
constexpr int kColumnGap = 10;
constexpr int kColumnWidth = 104;

QPlainTextEdit* Memo(QWidget* page, const char* name, QRect geometry) {
    auto* memo = new QPlainTextEdit(page);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setGeometry(geometry);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return memo;
}

QPushButton* Button(QWidget* page, const char* name, const char* caption, int top) {
    auto* button = new QPushButton(QString::fromUtf8(caption), page);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(0, top, kColumnWidth, 30);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QRadioButton* Radio(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    auto* radio = new QRadioButton(QString::fromUtf8(caption), parent);
    radio->setObjectName(QString::fromLatin1(name));
    radio->setGeometry(geometry);
    return radio;
}

QFont PixelFont(const QString& family, int pixels) {
    QFont font(family);
    font.setPixelSize(pixels);
    return font;
}

// A memo's text as its lines joined by CR LF.
QString MemoText(const QPlainTextEdit* memo) {
    QString text = memo->toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

// Puts a text into a memo in one piece (CR LF and lone CR or LF all end a line).
void SetMemoText(QPlainTextEdit* memo, const QString& text) {
    memo->setPlainText(text);
}

}  // namespace

ConversionPage::ConversionPage(MainWindow& main, QWidget* page)
    : Page(main, page), pacer_(&context().eventPacer) {
    TntMemo9 = Memo(page, "TntMemo9", QRect(kBoxLeft, 20, 653, 130));
    TntMemo9->setFont(PixelFont(QStringLiteral("MS Song"), 16));

    TntPanel10 = new QFrame(page);
    TntPanel10->setObjectName(QStringLiteral("TntPanel10"));
    TntPanel10->setGeometry(kBoxLeft, 156, 653, 30);
    radio_pyzh1 = Radio(TntPanel10, "radio_pyzh1", "全拼", QRect(24, 4, 110, 22));
    radio_pyzh2 = Radio(TntPanel10, "radio_pyzh2", "汉拼对照", QRect(150, 4, 130, 22));
    radio_pyzh1->setChecked(true);
    check_pyzh_words = new QCheckBox(QStringLiteral("按词注音"), TntPanel10);
    check_pyzh_words->setObjectName(QStringLiteral("check_pyzh_words"));
    // Ticked unless the learner has unticked it.
    check_pyzh_words->setChecked(
        context().options().read(kOptionsSection, kWordsKey, QStringLiteral("1")) !=
        QLatin1String("0"));

    TntProgressBar1 = new QProgressBar(page);
    TntProgressBar1->setObjectName(QStringLiteral("TntProgressBar1"));
    TntProgressBar1->setGeometry(TntPanel10->geometry());
    TntProgressBar1->setTextVisible(false);
    TntProgressBar1->hide();

    TntMemo10 = Memo(page, "TntMemo10", QRect(kBoxLeft, 192, 653, 374));
    TntMemo10->setFont(PixelFont(QStringLiteral("Times New Roman"), 19));

    button_pyzh1 = Button(page, "button_pyzh1", "转换", 20);
    button_pyzh5 = Button(page, "button_pyzh5", "取消", 20);
    button_pyzh5->hide();
    button_pyzh2 = Button(page, "button_pyzh2", "清除", 60);
    button_pyzh3 = Button(page, "button_pyzh3", "打开", 100);
    button_pyzh4 = Button(page, "button_pyzh4", "保存", 140);

    TntPanel13 = new QFrame(page);
    TntPanel13->setObjectName(QStringLiteral("TntPanel13"));
    TntPanel13->setGeometry(0, 519, kColumnWidth, 66);
    static_cast<QFrame*>(TntPanel13)->setFrameShape(QFrame::StyledPanel);
    TntRadioButton2 =
        Radio(page, "TntRadioButton2", "Chinese Font", QRect(0, 527, kColumnWidth - 6, 22));
    TntRadioButton1 =
        Radio(page, "TntRadioButton1", "English Font", QRect(0, 556, kColumnWidth - 6, 22));
    TntRadioButton1->setChecked(true);
    // The panel is narrow: its captions use a smaller face.
    for (QRadioButton* radio : {TntRadioButton1, TntRadioButton2}) {
        QFont small = radio->font();
        small.setPointSize(8);
        radio->setFont(small);
    }
    // The two pairs of radio buttons choose independently.
    auto* fontGroup = new QButtonGroup(this);
    fontGroup->addButton(TntRadioButton1);
    fontGroup->addButton(TntRadioButton2);

    connect(button_pyzh1, &QPushButton::clicked, this, &ConversionPage::button_pyzh1Click);
    connect(button_pyzh5, &QPushButton::clicked, this, &ConversionPage::button_pyzh5Click);
    connect(button_pyzh2, &QPushButton::clicked, this, &ConversionPage::button_pyzh2Click);
    connect(button_pyzh3, &QPushButton::clicked, this, &ConversionPage::button_pyzh3Click);
    connect(button_pyzh4, &QPushButton::clicked, this, &ConversionPage::button_pyzh4Click);
    connect(TntRadioButton1, &QRadioButton::clicked, this, &ConversionPage::TntRadioButton1Click);
    connect(TntRadioButton2, &QRadioButton::clicked, this, &ConversionPage::TntRadioButton2Click);
    connect(check_pyzh_words, &QCheckBox::clicked, this, &ConversionPage::check_pyzh_wordsClick);
    // Once the learner edits a cut result, the box is what gets saved (ShowResult keeps
    // the whole result only after the box has taken its part).
    connect(TntMemo10, &QPlainTextEdit::textChanged, this, [this] { wholeResult_ = QString(); });

    layoutFor(1016, 709);
}

void ConversionPage::layoutFor(int W, int H) {
    // The right column is 104 pixels, or as wide as a translated font caption needs; the
    // boxes give up what it takes beyond that.
    const int fontCaption =
        qMax(TntRadioButton1->sizeHint().width(), TntRadioButton2->sizeHint().width());
    const int columnWidth = qMax(kColumnWidth, fontCaption + 6);
    TntMemo9->resize(W - 363 - (columnWidth - kColumnWidth), TntMemo9->height());
    const int width = TntMemo9->width();
    TntProgressBar1->resize(width, TntProgressBar1->height());
    TntPanel10->resize(width, TntPanel10->height());
    // The word choice at the panel's right end, clear of the two output forms.
    const QSize wordsHint = check_pyzh_words->sizeHint();
    check_pyzh_words->setGeometry(
        qMax(radio_pyzh2->geometry().right() + 16, width - wordsHint.width() - 12),
        (TntPanel10->height() - wordsHint.height()) / 2, wordsHint.width(), wordsHint.height());
    TntMemo10->resize(width, H - 335);
    TntPanel13->move(TntPanel13->x(), H - 190);
    TntRadioButton2->move(TntRadioButton2->x(), TntPanel13->y() + 8);
    TntRadioButton1->move(TntRadioButton1->x(), TntRadioButton2->y() + 29);

    // The buttons and the font panel keep to the right of the boxes.
    const int column = TntMemo9->x() + width + kColumnGap;
    for (QWidget* w : {static_cast<QWidget*>(button_pyzh1), static_cast<QWidget*>(button_pyzh5),
                       static_cast<QWidget*>(button_pyzh2), static_cast<QWidget*>(button_pyzh3),
                       static_cast<QWidget*>(button_pyzh4), TntPanel13}) {
        w->setGeometry(column, w->y(), columnWidth, w->height());
    }
    for (QRadioButton* radio : {TntRadioButton2, TntRadioButton1}) {
        radio->setGeometry(column + 4, radio->y(), columnWidth - 6, radio->height());
    }
}

void ConversionPage::button_pyzh1Click() {
    button_pyzh5->show();
    button_pyzh1->hide();
    ConversionCancelled = false;
    TntMemo10->clear();
    converting_ = true;

    // The text as it stands now is converted, whatever happens to the box meanwhile.
    const QString source = MemoText(TntMemo9);
    TntProgressBar1->setRange(
        0, static_cast<int>(std::min<qsizetype>(source.size(), std::numeric_limits<int>::max())));
    TntProgressBar1->setValue(0);
    TntProgressBar1->show();
    TntProgressBar1->raise();

    // The events run during the conversion may close the window: look at nothing of the
    // page once it is gone.
    QPointer<ConversionPage> self(this);
    ConversionControl control;
    // Quitting ends the conversion at its next step.
    control.cancelled = [self] {
        return !self || self->ConversionCancelled || self->context().quitting();
    };
    control.processEvents = [pacer = pacer_] { pacer->processPendingEvents(); };
    control.progress = [bar = QPointer<QProgressBar>(TntProgressBar1)](qsizetype step) {
        if (bar) bar->setValue(static_cast<int>(std::min<qsizetype>(step, bar->maximum())));
    };
    control.eventIntervalMs = eventIntervalMs;
    const ConversionMode mode =
        radio_pyzh1->isChecked() ? ConversionMode::FullPinyin : ConversionMode::CharsWithPinyin;
    const ConversionResult result =
        check_pyzh_words->isChecked()
            ? ConvertToPinyinByWords(context().wordPinyin(), source, mode, control)
            : ConvertToPinyin(context().stores.tables.converter, source, mode, control);
    if (!self) return;

    converting_ = false;
    if (!result.completed) {
        // The cancel click has already put "转换" back.
        TntProgressBar1->hide();
        if (!context().quitting()) ShowResult(result.output);
        return;
    }
    ShowResult(result.output);
    TntProgressBar1->hide();
    button_pyzh5->hide();
    button_pyzh1->show();
}

void ConversionPage::button_pyzh5Click() {
    ConversionCancelled = true;
    button_pyzh1->show();
    button_pyzh5->hide();
}

void ConversionPage::button_pyzh2Click() {
    TntMemo9->clear();
    TntMemo10->clear();
    wholeResult_ = QString();
}

void ConversionPage::button_pyzh3Click() {
    AppContext::FileDialogState& dialog = context().OpenDialog1;
    const QString file =
        context().platform().getOpenFileName(QString(), dialog.folder, dialog.filter);
    if (file.isEmpty()) return;
    // Only an ordinary file up to the limit is read (a FIFO or a device would hang the
    // window); text that is not UTF-8 and has no mark is read as GB 18030.
    const LineList list = ReadLineList(file, kLearnerFileLimit);
    if (!list.ok()) {
        context().platform().messageBox(FileErrorMessage(list.error, file), QString(),
                                        Platform::Icon::None, Platform::Ok);
        return;
    }
    SetMemoText(TntMemo9, list.lines.join(QLatin1Char('\n')));
}

void ConversionPage::button_pyzh4Click() {
    AppContext::FileDialogState& dialog = context().SaveDialog1;
    const QString file =
        context().platform().getSaveFileName(QString(), dialog.folder, dialog.filter);
    if (file.isEmpty()) return;
    const QString text = wholeResult_.isNull() ? TntMemo10->toPlainText() : wholeResult_;
    if (!WriteLineList(file, SplitLines(text))) {
        context().platform().messageBox(
            QStringLiteral("Can not save ") + file + QStringLiteral(" file!"), QString(),
            Platform::Icon::None, Platform::Ok);
    }
}

QString ConversionPage::ShownPart(const QString& result) {
    qsizetype end = std::min(result.size(), kShownResult);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const char16_t c = result[i].unicode();
        if (c == u'\r' || c == u'\n') {
            lineStart = i + 1;
        } else if (i - lineStart >= kShownLine) {
            end = i;
            break;
        }
    }
    return result.left(end);
}

void ConversionPage::ShowResult(const QString& result) {
    const QString shown = ShownPart(result);
    SetMemoText(TntMemo10, shown);
    wholeResult_ = QString();
    if (shown.size() == result.size()) return;
    wholeResult_ = result;
    context().platform().messageBox(
        QStringLiteral("The result is %1 characters long; the box shows the first %2. "
                       "Save keeps the whole result.")
            .arg(result.size())
            .arg(shown.size()),
        QString(), Platform::Icon::Information, Platform::Ok);
}

void ConversionPage::check_pyzh_wordsClick() {
    context().options().write(
        kOptionsSection, kWordsKey,
        check_pyzh_words->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}

void ConversionPage::TntRadioButton1Click() {
    SetResultFont(QStringLiteral("Times New Roman"), 14);
}

void ConversionPage::TntRadioButton2Click() {
    SetResultFont(QStringLiteral("Ms Song"), 12);
}

void ConversionPage::SetResultFont(const QString& family, int points) {
    // Back to the default font attributes and text colour first, then the chosen face.
    QFont font;
    font.setFamily(family);
    font.setPointSize(points);
    TntMemo10->setFont(font);
    QPalette palette = TntMemo10->palette();
    palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    TntMemo10->setPalette(palette);
}

}  // namespace velmora
