/*
 * Builds the Chinese-English dictionary page: a word field, a direction box, a search button, a
 * busy wheel, a pinyin line and a read-only memo. It lays these out for a window size. searchClick
 * reads the page into a LookupRequest on the interface thread and shows the wheel. It then starts
 * DictionaryLookup on the LookupRunner's worker. PageLookupView posts each step of the look-up
 * back through the runner's ticket, and finished or failed hide the wheel. The memo holds "\n"
 * line breaks, while setMemoText and memoText trade in CR LF.
 */
#include "dictionary/dictionary_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/app_context.h"
#include "app/language_walk.h"
#include "app/theme.h"
#include "dictionary/busy_picture.h"
#include "dictionary/lookup_runner.h"
#include "dictionary/shared_dictionary.h"

namespace velmora {

namespace {

constexpr int kMargin = 20;
constexpr int kGap = 8;

QFont PixelFont(const QFont& base, const QString& family, int pixels, bool bold = false) {
    QFont font(base);
    font.setFamily(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// The height a label needs for one line of its font.
int LineHeight(const QWidget* w) {
    // Four pixels of room above the font's own line height.
    return QFontMetrics(w->font()).height() + 4;
}

}  // namespace

// Hands each step of a look-up to the interface thread, where it changes the page.
class PageLookupView : public LookupView {
public:
    PageLookupView(const LookupRunner::Ticket& ticket, DictionaryPage* page)
        : ticket_(ticket), page_(page) {}

    void setService(const QString& caption) override {
        post([caption](DictionaryPage& p) { p.lblZidian->setText(caption); });
    }
    void setPinyin(const QString& pinyin) override {
        post([pinyin](DictionaryPage& p) {
            p.lblPinyin->setText(pinyin);
            // Paints at once instead of waiting for a queued paint.
            p.lblPinyin->repaint();
        });
    }
    void setMeanings(const QString& text) override {
        post([text](DictionaryPage& p) { p.setMemoText(text); });
    }
    void appendMeanings(const QString& text) override {
        post([text](DictionaryPage& p) { p.setMemoText(p.memoText() + text); });
    }
    void finished() override {
        post([](DictionaryPage& p) {
            p.Image29->hide();
            // When a look-up leaves the memo blank, for example with no offline match, the pinyin
            // is shown in its place.
            if (IsBlankMemo(p.memoText())) p.setMemoText(p.lblPinyin->text());
        });
    }
    void failed() override {
        post([](DictionaryPage& p) {
            p.Image29->hide();
            p.setMemoText(kNetworkErrorText);
        });
    }

private:
    template <typename F>
    void post(F f) {
        // The page outlives its runner, whose pending calls go with it.
        ticket_.post([page = page_, f = std::move(f)] { f(*page); });
    }

    // Held by reference: the view is built inside the worker task that received the ticket, and it
    // is used only while that task runs.
    const LookupRunner::Ticket& ticket_;
    DictionaryPage* page_;
};

DictionaryPage::DictionaryPage(MainWindow& main, QWidget* page)
    : Page(main, page), runner_(std::make_unique<LookupRunner>()) {
    // The title, shadowed: the shadow label holds the title label over its top-left part.
    TntLabel6 = Label(page, "TntLabel6", QStringLiteral("Chinese - English"));
    TntLabel6->setFont(PixelFont(page->font(), QStringLiteral("Arial"), 22, true));
    // The margins push the shadow text 2 px down and right. TntLabel2 sits at 0,0 and is 2 px
    // smaller, so the title covers the shadow with a 2 px offset.
    TntLabel6->setContentsMargins(2, 2, 0, 0);
    theme::SetTextColour(TntLabel6, theme::Border());
    TntLabel2 = Label(TntLabel6, "TntLabel2", QStringLiteral("Chinese - English"));
    TntLabel2->setFont(TntLabel6->font());
    theme::SetTextColour(TntLabel2, theme::TealDeep());

    dic_1 = Label(page, "dic_1", QStringLiteral("请输入要查询的字或词："));
    chineseword = new QLineEdit(page);
    chineseword->setObjectName(QStringLiteral("chineseword"));
    chineseword->setFont(PixelFont(page->font(), QStringLiteral("MS Song"), 18));
    cmbLeibie = new QComboBox(page);
    cmbLeibie->setObjectName(QStringLiteral("cmbLeibie"));
    cmbLeibie->addItems({QStringLiteral("Chinese->English"), QStringLiteral("English->Chinese")});
    // Index 0 is ChineseToEnglish, by the enum's values.
    cmbLeibie->setCurrentIndex(0);
    search = new QPushButton(QStringLiteral("查询"), page);
    search->setObjectName(QStringLiteral("search"));
    search->setCursor(Qt::PointingHandCursor);
    Image29 = new BusyPicture(page, QStringLiteral("Image29"));
    // 500 per cent is 40 ms a step, about half a second a turn.
    Image29->setSpeed(500);
    Image29->hide();

    lblPinyin = Label(page, "lblPinyin", QString());
    lblPinyin->setFont(PixelFont(page->font(), QStringLiteral("Times New Roman"), 24));
    theme::SetTextColour(lblPinyin, theme::PinyinInk());
    lblPinyin->setTextInteractionFlags(Qt::TextSelectableByMouse);

    dic_3 = Label(page, "dic_3", QStringLiteral("解释"));
    lblZidian = Label(page, "lblZidian", QString());
    // It names the service the last look-up used.
    MarkCaptionAsContent(lblZidian);
    lblZidian->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    theme::SetTextColour(lblZidian, theme::Muted());
    // Names the service the next look-up uses until one has run: out of the box, with no
    // web host set, that is the offline dictionary.
    {
        const IniFile options = context().options();
        const WebDictionary service = ReadWebDictionary(options);
        lblZidian->setText(WebDictionaryHost(SiteSettings::Load(options), service).isEmpty()
                               ? kOfflineServiceCaption
                               : ServiceCaption(service));
    }

    memo_jieshi = new QPlainTextEdit(page);
    memo_jieshi->setObjectName(QStringLiteral("memo_jieshi"));
    memo_jieshi->setReadOnly(true);
    memo_jieshi->setFont(PixelFont(page->font(), QStringLiteral("MS Song"), 16));
    memo_jieshi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    connect(search, &QPushButton::clicked, this, &DictionaryPage::searchClick);
    connect(chineseword, &QLineEdit::returnPressed, this, &DictionaryPage::chinesewordKeyPress);

    QWidget::setTabOrder(chineseword, cmbLeibie);
    QWidget::setTabOrder(cmbLeibie, search);
    QWidget::setTabOrder(search, memo_jieshi);

    // Lays the page out once for a default window size.
    layoutFor(1016, 709);
}

DictionaryPage::~DictionaryPage() = default;

void DictionaryPage::layoutFor(int W, int H) {
    const int pageWidth = PageWidth(W);
    const int pageHeight = PageHeight(H);
    const int inner = pageWidth - 2 * kMargin;

    const QSize title = TntLabel6->sizeHint();
    TntLabel6->setGeometry(kMargin, 14, title.width(), title.height());
    TntLabel2->setGeometry(0, 0, title.width() - 2, title.height() - 2);

    int y = TntLabel6->geometry().bottom() + 12;
    dic_1->setGeometry(kMargin, y, qMin(inner, dic_1->sizeHint().width()), LineHeight(dic_1));
    y = dic_1->geometry().bottom() + 6;

    // The word takes what the direction, the button and the busy picture leave.
    const int rowHeight =
        qMax(32, qMax(cmbLeibie->sizeHint().height(), search->sizeHint().height()));
    const int comboWidth = cmbLeibie->sizeHint().width() + 8;
    const int buttonWidth = qMax(80, search->sizeHint().width() + 16);
    const int busySide = 24;
    // For example, with inner 900, combo 140, button 80 and busy 24, three gaps of 8 leave 632 for
    // the word.
    const int wordWidth = inner - comboWidth - buttonWidth - busySide - 3 * kGap;
    chineseword->setGeometry(kMargin, y, wordWidth, rowHeight);
    // QRect::right() is left + width - 1, hence the +1 before each gap.
    cmbLeibie->setGeometry(chineseword->geometry().right() + 1 + kGap, y, comboWidth, rowHeight);
    search->setGeometry(cmbLeibie->geometry().right() + 1 + kGap, y, buttonWidth, rowHeight);
    Image29->setGeometry(search->geometry().right() + 1 + kGap, y + (rowHeight - busySide) / 2,
                         busySide, busySide);
    y += rowHeight + 10;

    lblPinyin->setGeometry(kMargin, y, inner, LineHeight(lblPinyin));
    y = lblPinyin->geometry().bottom() + 6;

    const int explainWidth = dic_3->sizeHint().width();
    const int captionHeight = qMax(LineHeight(dic_3), LineHeight(lblZidian));
    dic_3->setGeometry(kMargin, y, explainWidth, captionHeight);
    lblZidian->setGeometry(kMargin + explainWidth + kGap, y, inner - explainWidth - kGap,
                           captionHeight);
    y += captionHeight + 4;

    // The memo takes the rest of the page down to 20 px from the bottom, but never less than 60
    // px.
    memo_jieshi->setGeometry(kMargin, y, inner, qMax(60, pageHeight - 20 - y));
}

void DictionaryPage::chinesewordKeyPress() {
    searchClick();
}

void DictionaryPage::searchClick() {
    Platform& platform = context().platform();
    const QString word = chineseword->text();
    if (word.isEmpty()) {
        platform.messageBox(QStringLiteral("Please input a word."), QString(),
                            Platform::Icon::Information, Platform::Ok);
        return;
    }
    // A word that starts with a letter forces English->Chinese. Nothing here switches the box back
    // for a Chinese word.
    if (StartsWithAsciiLetter(word)) cmbLeibie->setCurrentIndex(1);
    lblPinyin->clear();
    memo_jieshi->clear();

    // What the look-up reads of the page, read here on the interface thread.
    LookupRequest request;
    request.word = word;
    request.direction = cmbLeibie->currentIndex() == 1 ? LookupDirection::EnglishToChinese
                                                       : LookupDirection::ChineseToEnglish;
    const IniFile options = context().options();
    request.service = ReadWebDictionary(options);
    request.host = WebDictionaryHost(SiteSettings::Load(options), request.service);

    Image29->show();
    // The context outlives the page, whose runner waits for its worker.
    const SharedDictionary* dictionary = &context().dictionary;
    // Copied into the task, so the worker reads no page member for its settings.
    const HttpTextOptions settings = requestOptions;
    const bool started =
        runner_->start([this, request, dictionary, settings](const LookupRunner::Ticket& ticket) {
            PageLookupView view(ticket, this);
            DictionaryLookup(
                request,
                [&ticket, settings](const QString& url, PageCharset charset) {
                    HttpTextOptions o = settings;
                    o.charset = charset;
                    // The ticket's cancel flag goes to every fetch.
                    o.cancel = ticket.cancelFlag();
                    return GetUrlText(url, o);
                },
                [dictionary] { return dictionary->get(); }, view);
        });
    // When the runner refuses to start, the wheel is hidden again and an error box is shown.
    if (!started) {
        Image29->hide();
        platform.messageBox(QStringLiteral("Error"), QStringLiteral("Error"), Platform::Icon::None,
                            Platform::Ok);
    }
}

bool DictionaryPage::lookupRunning() const {
    return runner_->running();
}

void DictionaryPage::setMemoText(const QString& text) {
    QString shown = text;
    // The memo keeps "\n"; the look-up text arrives with CR LF.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo_jieshi->setPlainText(shown);
}

QString DictionaryPage::memoText() const {
    QString text = memo_jieshi->toPlainText();
    // Returns CR LF again, so appendMeanings can join the memo text and the new text in one form.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

}  // namespace velmora
