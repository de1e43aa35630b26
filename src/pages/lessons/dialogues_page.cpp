/*
 * Runs the daily dialogues page. The category chooser and `ListDialogTitles` fill the title list
 * from the folders on disk. `list_dhClick` turns the selected title into `current_`
 * ("category\title"), then reads that dialogue's dialog.txt into the text view and its newword.txt
 * into the words view. Clicks in either view play a sound named from `current_`. The shared
 * read-aloud is bound once in the constructor, and from then on it changes the read button and
 * colours lines through the two callbacks given there. `layoutFor` places everything and scales
 * fonts and the tab strip by 1.25 once the window is 900 or more pixels high.
 */
#include "pages/lessons/dialogues_page.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/recorder_panel.h"
#include "app/theme.h"
#include "pages/lessons/lesson_model.h"
#include "pages/lessons/read_aloud.h"
#include "pages/lessons/text_view.h"
#include "services/text_files.h"

namespace velmora {

namespace {

constexpr int kStripWidth = 200;  // two tabs of 100
constexpr int kStripHeight = 31;

// Passed to `TextView::build` as the test for which lines play when clicked: only sentence lines,
// not titles or their companion lines.
bool PlaysWhenClicked(const lessons::TextLine& line) {
    return line.kind == lessons::LineKind::Sentence;
}

}  // namespace

DialoguesPage::DialoguesPage(MainWindow& main, QWidget* page) : Page(main, page) {
    TntMllb = new QComboBox(page);
    TntMllb->setObjectName(QStringLiteral("TntMllb"));
    TntMllb->addItems(lessons::DialogueCategories());
    TntMllb->setCurrentIndex(0);
    TntMllb->setCursor(Qt::PointingHandCursor);

    list_dh = new ListBox(page, QStringLiteral("list_dh"));
    list_dh->setFrameShape(QFrame::StyledPanel);
    list_dh->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_dh->setWordWrap(true);
    list_dh->setTextElideMode(Qt::ElideNone);
    list_dh->setResizeMode(QListView::Adjust);
    list_dh->setCursor(Qt::PointingHandCursor);

    TntImage17 = new ImageControl(page, QStringLiteral("TntImage17"), QStringLiteral("dialog1"));
    auto tab = [&](const char* name) {
        auto* image = new ImageControl(page, QString::fromLatin1(name));
        image->setCursor(Qt::PointingHandCursor);
        image->setKeyboardButton(true);
        return image;
    };
    TntDialog1 = tab("TntDialog1");
    TntDialog2 = tab("TntDialog2");
    tabCaptions = new TabCaptions(this, {{TntDialog1, "lbl_tabdialog", "对话 Dialogue"},
                                         {TntDialog2, "lbl_tabdhsc", "生词 Words"}});

    dh_nr = MakeItemBox(page, QStringLiteral("dh_nr"));
    text_ = new TextView(dh_nr, {.titleSpeaker = false, .recordLeft = 60});
    dh_sc = MakeItemBox(page, QStringLiteral("dh_sc"));
    words_ = new DialogueWordsView(dh_sc);
    // Must come after both views and the tab controls exist, because `ShowView` sets the strip
    // picture, the captions and the visibility of both item boxes.
    ShowView(View::Text);

    QWidget::setTabOrder(TntMllb, list_dh);
    QWidget::setTabOrder(list_dh, TntDialog1);
    QWidget::setTabOrder(TntDialog1, TntDialog2);

    // `activated` comes only from the learner's choice, even of the same category again, so
    // programmatic changes to the chooser do not reload the list.
    connect(TntMllb, &QComboBox::activated, this, [this] { TntMllbChange(); });
    connect(list_dh, &QListWidget::itemClicked, this, [this] { list_dhClick(); });
    connect(list_dh, &ListBox::chosen, this, &DialoguesPage::list_dhClick);
    connect(TntDialog1, &ImageControl::clicked, this, &DialoguesPage::TntDialog1Click);
    connect(TntDialog2, &ImageControl::clicked, this, &DialoguesPage::TntDialog2Click);
    // The text view reports a line number here, turned into its sentence number before playing;
    // `speakerClicked` below already passes a sentence number.
    connect(text_, &TextView::lineClicked, this,
            [this](int line) { dhImageClick(lessons::SentenceOfLine(line)); });
    connect(text_, &TextView::speakerClicked, this, &DialoguesPage::dhImageClick);
    connect(text_, &TextView::readClicked, this, &DialoguesPage::dhldClick);
    connect(text_, &TextView::recordClicked, this, &DialoguesPage::img_LuyinClick);
    connect(words_, &DialogueWordsView::wordClicked, this, &DialoguesPage::dhscImageClick);

    // The read-aloud reports back through these callbacks. `showButton` swaps the read button's
    // picture and hint, and `markLine` colours a line as playing or as heard.
    readAloud().bind(ReadAloud::Reader::Dialogue,
                     {.showButton = [this](bool reading) { showReadButton(reading); },
                      .markLine =
                          [this](int line, ReadAloud::Mark mark) {
                              text_->colour(line, mark == ReadAloud::Mark::Playing
                                                      ? lesson_style::Playing()
                                                      : lesson_style::Heard());
                          }});
}

ReadAloud& DialoguesPage::readAloud() const {
    return context().readAloud;
}

QString DialoguesPage::path(const QString& relative) const {
    return context().path(relative);
}

void DialoguesPage::TntImage4Click() {
    // A list that already holds titles means the page was entered before, so the current selection
    // is shown again instead of reloading.
    if (list_dh->count() > 0) {
        list_dhClick();
        return;
    }
    list_dh->clear();
    QStringList titles =
        lessons::ListDialogTitles(path(lessons::DialogueCategoryFolder(TntMllb->currentText())));
    // `ListDialogTitles` returns titles in collated order; this re-sorts them by code unit, so
    // "Z..." comes before "a...". No row is selected, so both views stay as they were.
    lessons::SortOrdinal(titles);
    list_dh->addItems(titles);
}

void DialoguesPage::LevelTabEntry() {
    // With an empty category, `list_dhClick` still runs and clears both views.
    if (list_dh->count() > 0) list_dh->setCurrentRow(0);
    list_dhClick();
}

void DialoguesPage::TntMllbChange() {
    list_dh->clear();
    // Unlike the first entry, the titles keep the collated, case-insensitive order from
    // `lessons::ListDialogTitles`.
    ListDialogTitles(TntMllb->currentText());
    if (list_dh->count() > 0) list_dh->setCurrentRow(0);
    list_dhClick();
}

void DialoguesPage::ListDialogTitles(const QString& category) {
    list_dh->addItems(lessons::ListDialogTitles(path(lessons::DialogueCategoryFolder(category))));
}

void DialoguesPage::clearViews() {
    text_->clear();
    words_->clear();
}

void DialoguesPage::list_dhClick() {
    // Reading is stopped before the views are cleared, since the read-aloud colours lines of
    // `text_` through the `markLine` callback.
    readAloud().EndReading();
    clearViews();
    // The chosen title: a selected one (the list may show a current row the learner never
    // chose). With none, both views stay empty.
    const QList<QListWidgetItem*> chosen = list_dh->selectedItems();
    if (chosen.isEmpty()) {
        current_.clear();
        return;
    }
    current_ = lessons::CurrentDialogue(TntMllb->currentText(), chosen.first()->text());
    text_->addButtons(QStringLiteral("dhld"), ReadButtonPicture(main(), false),
                      ReadAloud::IdleHint(), RecordButtonPicture(main()));

    const std::optional<QStringList> lines =
        ReadLineList(path(lessons::DialogueFile(current_, QStringLiteral("dialog.txt"))));
    // With dialog.txt missing, the words view also stays empty, since it was cleared above and is
    // never built.
    if (!lines) return ShowMissingFile(context().platform());
    text_->build(lessons::DialogueTextLines(*lines), &PlaysWhenClicked);

    const std::optional<QStringList> words =
        ReadLineList(path(lessons::DialogueFile(current_, QStringLiteral("newword.txt"))));
    if (!words) return ShowMissingFile(context().platform());
    words_->build(*words);
}

void DialoguesPage::ShowView(View view) {
    view_ = view;
    TntImage17->setPictureName(view == View::Text ? QStringLiteral("dialog1")
                                                  : QStringLiteral("dialog2"));
    tabCaptions->setOpen(view == View::Text ? 0 : 1);
    dh_nr->setVisible(view == View::Text);
    dh_sc->setVisible(view == View::Words);
}

void DialoguesPage::dhImageClick(int sentence) {
    // Nothing plays before a dialogue is chosen. For sentence 3 the line is coloured as heard and
    // "data\dialog\<category>\<title>\3.mp3" plays.
    if (current_.isEmpty()) return;
    text_->colour(lessons::ChineseLineOf(sentence), lesson_style::Heard());
    context().sound.PlaySoundFile(path(lessons::DialogueSentenceSound(current_, sentence)));
}

void DialoguesPage::dhscImageClick(int word) {
    // Words are numbered from 1: word 2 colours `chinese[1]` and plays sc2.mp3. Zero or a number
    // past the list does nothing.
    if (current_.isEmpty() || word < 1 || word > words_->chinese.size()) return;
    theme::SetTextColour(words_->chinese[word - 1], lesson_style::Heard());
    context().sound.PlaySoundFile(path(lessons::DialogueWordSound(current_, word)));
}

void DialoguesPage::dhldClick() {
    // The lambdas capture this copy, so lines and sounds come from the dialogue shown at the
    // click, even if `current_` changes later. A missing dialog.txt gives the reader an empty
    // list.
    const QString dialogue = current_;
    readAloud().ButtonClick(
        ReadAloud::Reader::Dialogue,
        [this, dialogue] {
            return ReadLineList(path(lessons::DialogueFile(dialogue, QStringLiteral("dialog.txt"))))
                .value_or(QStringList());
        },
        [this, dialogue](int sentence) {
            return path(lessons::DialogueSentenceSound(dialogue, sentence));
        });
}

void DialoguesPage::showReadButton(bool reading) {
    // There is no read button until `list_dhClick` has added one, so this can be null.
    if (ImageControl* button = text_->readButton()) {
        button->setPictureName(ReadButtonPicture(main(), reading));
        button->setToolTip(reading ? ReadAloud::ReadingHint() : ReadAloud::IdleHint());
    }
}

void DialoguesPage::img_LuyinClick() {
    main().recorderPanel()->img_LuyinClick();
}

void DialoguesPage::layoutFor(int W, int H) {
    laidOut_ = QSize(W, H);
    const int pageWidth = PageWidth(W);
    const int pageHeight = PageHeight(H);
    // Example: a window 900 high gives scale 1.25, an 11 × 1.25 = 13.75 point font and a 250 × 39
    // tab strip.
    const double scale = H >= 900 ? 1.25 : 1.0;
    constexpr int kMargin = 16;

    const QFont font = lesson_style::Font(QStringLiteral("Arial"), 11 * scale);
    TntMllb->setFont(font);
    list_dh->setFont(font);
    const QFontMetrics metrics(font);
    int comboWidth = 0;
    for (const QString& category : lessons::DialogueCategories()) {
        comboWidth = qMax(comboWidth, metrics.horizontalAdvance(category));
    }
    comboWidth += qRound(48 * scale);
    // The list is as wide as the longest title of any category, within a third of the
    // page; a longer title wraps.
    int titleWidth = 0;
    // The width comes from every category, not only the chosen one, so the list keeps its width
    // when the category changes. Each layout lists all category folders on disk again.
    for (const QString& category : lessons::DialogueCategories()) {
        for (const QString& title :
             lessons::ListDialogTitles(path(lessons::DialogueCategoryFolder(category)))) {
            titleWidth = qMax(titleWidth, metrics.horizontalAdvance(title));
        }
    }
    const int bar = list_dh->verticalScrollBar()->sizeHint().width();
    // The title width is bounded below by the chooser width and above by a third of the page. The
    // `qMax` keeps that upper bound from falling below the lower one. Example: chooser 250, titles
    // needing 400, page 900: `qBound(250, 400, 300)` gives 300.
    const int listWidth =
        qBound(comboWidth, titleWidth + 2 * list_dh->frameWidth() + bar + qRound(24 * scale),
               qMax(comboWidth, pageWidth / 3));
    const int comboHeight = qMax(TntMllb->sizeHint().height(), qRound(30 * scale));
    TntMllb->setGeometry(kMargin, 10, listWidth, comboHeight);

    const int stripWidth = qRound(kStripWidth * scale);
    const int stripHeight = qRound(kStripHeight * scale);
    const int right = kMargin + listWidth + 14;
    // The strip's bottom lands 8 pixels below the chooser. Example: chooser 30 high, strip 31:
    // `stripTop` = 10 + 30 + 8 − 31 + 1 = 18, and `top` below = 48, the chooser ending at 40. The
    // `qMax` keeps a tall strip from rising above 10.
    const int stripTop = qMax(10, 10 + comboHeight + 8 - stripHeight + 1);
    TntImage17->setGeometry(right, stripTop, stripWidth, stripHeight);
    TntDialog1->setGeometry(right, stripTop, stripWidth / 2, stripHeight);
    TntDialog2->setGeometry(right + stripWidth / 2, stripTop, stripWidth / 2, stripHeight);
    tabCaptions->place(scale);

    // The list and the content area start one pixel inside the strip, so the strip's bottom edge
    // and their top border overlap.
    const int top = stripTop + stripHeight - 1;
    list_dh->setGeometry(kMargin, top, listWidth, pageHeight - top - kMargin);
    const QRect area(right, top, pageWidth - kMargin - right, pageHeight - top - kMargin);
    dh_nr->setGeometry(area);
    dh_sc->setGeometry(area);
    text_->setScale(scale);
    words_->setScale(scale);
}

}  // namespace velmora
