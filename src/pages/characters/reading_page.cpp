/*
 * Builds the reading page: four checkable tab buttons, three title lists stacked in one place, a
 * reading box, and a tongue-twister box laid over both the lists and the reading box. The first
 * three tabs go through OpenCollection, which shows one list, selects its first row and calls that
 * list's handler, so the collection's first text appears at once. The tongue-twister tab only
 * fills and raises its box. The list handlers fetch a text and hand it to ShowReading: idiom
 * stories come from one file each, poems from PoemsText, and jokes from a file read afresh.
 */
#include "pages/characters/reading_page.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <optional>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/theme.h"
#include "pages/characters/reading_model.h"
#include "services/text_files.h"

namespace velmora {

namespace {

// A family at a point size; the tabs, title lists and reading text all take their type from this.
QFont PointFont(const QString& family, int points) {
    QFont font(family);
    font.setPointSize(points);
    return font;
}

// One of the two text boxes: read-only and wrapping at its width. The vertical bar is always
// shown, so the text width stays the same whether a passage scrolls or not.
QPlainTextEdit* ReadingBox(QWidget* page, const char* name) {
    auto* box = new QPlainTextEdit(page);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    // Selectable and copyable with the mouse and the keyboard.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box->setFrameShape(QFrame::StyledPanel);
    return box;
}

}  // namespace

ReadingPage::ReadingPage(MainWindow& main, QWidget* page) : Page(main, page) {
    // Each tab is checkable and auto-exclusive, so checking one unchecks the other tool buttons on
    // the page.
    auto tab = [&](const char* name, const char* caption) {
        auto* button = new QToolButton(page);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromUtf8(caption));
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    button_kwyd1 = tab("button_kwyd1", "成语故事");
    button_kwyd2 = tab("button_kwyd2", "古诗欣赏");
    button_kwyd3 = tab("button_kwyd3", "笑话");
    button_kwyd4 = tab("button_kwyd4", "绕口令");
    button_kwyd1->setChecked(true);

    // A title list, filled once here from the built-in titles; only the idiom list starts visible,
    // and the other two wait behind it for their tabs.
    auto list = [&](const char* name, const QStringList& titles, bool visible) {
        auto* box = new ListBox(page, QString::fromLatin1(name));
        box->addItems(titles);
        box->setFrameShape(QFrame::StyledPanel);
        box->setCursor(Qt::PointingHandCursor);
        // Long poem titles wrap rather than scroll sideways.
        box->setWordWrap(true);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        box->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        box->setVisible(visible);
        return box;
    };
    TntListBox3 = list("TntListBox3", reading::IdiomTitles(), true);
    TntListBox6 = list("TntListBox6", reading::PoemTitles(), false);
    TntListBox5 = list("TntListBox5", reading::JokeTitles(), false);

    kwyd = ReadingBox(page, "kwyd");
    mem_rkl = ReadingBox(page, "mem_rkl");
    // The built-in tongue twisters fill the box until the tongue-twister tab reads the file.
    mem_rkl->setPlainText(reading::BuiltinTwisters().join(QLatin1Char('\n')));
    mem_rkl->hide();

    connect(button_kwyd1, &QToolButton::clicked, this, &ReadingPage::button_kwyd1Click);
    connect(button_kwyd2, &QToolButton::clicked, this, &ReadingPage::button_kwyd2Click);
    connect(button_kwyd3, &QToolButton::clicked, this, &ReadingPage::button_kwyd3Click);
    connect(button_kwyd4, &QToolButton::clicked, this, &ReadingPage::button_kwyd4Click);
    // Each list opens its text through the same handler both on a mouse click and on ListBox's own
    // chosen signal.
    const std::pair<ListBox*, void (ReadingPage::*)()> lists[] = {
        {TntListBox3, &ReadingPage::TntListBox3Click},
        {TntListBox6, &ReadingPage::TntListBox6Click},
        {TntListBox5, &ReadingPage::TntListBox5Click},
    };
    for (const auto& [box, click] : lists) {
        connect(box, &QListWidget::itemClicked, this, click);
        connect(box, &ListBox::chosen, this, click);
    }

    // Reading order: the tabs, the title lists, the reading box, the tongue twisters.
    QWidget::setTabOrder(button_kwyd1, button_kwyd2);
    QWidget::setTabOrder(button_kwyd2, button_kwyd3);
    QWidget::setTabOrder(button_kwyd3, button_kwyd4);
    QWidget::setTabOrder(button_kwyd4, TntListBox3);
    QWidget::setTabOrder(TntListBox3, TntListBox6);
    QWidget::setTabOrder(TntListBox6, TntListBox5);
    QWidget::setTabOrder(TntListBox5, kwyd);
    QWidget::setTabOrder(kwyd, mem_rkl);

    // The page opens on the first idiom story. Missing, it leaves the box empty: a message
    // before the learner has chosen anything would only puzzle.
    TntListBox3->setCurrentRow(0);
    // This read yields an optional, and an absent one simply skips ShowReading.
    if (const std::optional<QStringList> story =
            ReadLineList(context().path(reading::IdiomStoryPath(0)))) {
        ShowReading(story->join(QLatin1Char('\n')));
    }
    RepaintTabButtons();
    // An initial layout for a 1016 by 709 window, which is below the 900-pixel height at which
    // layoutFor switches to large type.
    layoutFor(1016, 709);
}

void ReadingPage::button_kwyd1Click() {
    OpenCollection(button_kwyd1, TntListBox3, &ReadingPage::TntListBox3Click);
}

void ReadingPage::button_kwyd2Click() {
    // The poems file is reread on each press of this tab, before OpenCollection shows the first
    // poem; the poem handler then only cuts from PoemsText.
    PoemsText = LoadUnicodeText(context().path(reading::kPoemsPath), true);
    OpenCollection(button_kwyd2, TntListBox6, &ReadingPage::TntListBox6Click);
}

void ReadingPage::button_kwyd3Click() {
    OpenCollection(button_kwyd3, TntListBox5, &ReadingPage::TntListBox5Click);
}

// The order matters. The tongue twisters are hidden first, since they cover the list and the
// reading box. The handler is called last, after setCurrentRow(0), so it reads row 0 and shows the
// collection's first text.
void ReadingPage::OpenCollection(QToolButton* button, ListBox* list, void (ReadingPage::*click)()) {
    mem_rkl->hide();
    button->setChecked(true);
    RepaintTabButtons();
    // Only the chosen list stays visible, because the three share one place.
    for (ListBox* box : {TntListBox3, TntListBox6, TntListBox5}) box->setVisible(box == list);
    list->setCurrentRow(0);
    list->scrollToTop();
    (this->*click)();
}

void ReadingPage::button_kwyd4Click() {
    // Once read, the file's text stays; without the file the built-in text shows.
    if (const std::optional<QStringList> lines =
            ReadLineList(context().path(reading::kTwistersPath))) {
        mem_rkl->setPlainText(lines->join(QLatin1Char('\n')));
    }
    mem_rkl->show();
    // raise puts the box above the list and reading box it covers.
    mem_rkl->raise();
    button_kwyd4->setChecked(true);
    RepaintTabButtons();
}

void ReadingPage::TntListBox3Click() {
    const int index = TntListBox3->currentRow();
    if (index < 0) return;
    const QString path = context().path(reading::IdiomStoryPath(index));
    // kNoSizeLimit lets a long story be read whole. A failed read reports its error together with
    // the path, then returns before ShowReading.
    const LineList story = ReadLineList(path, kNoSizeLimit);
    if (!story.ok()) {
        // The box keeps the story it showed.
        context().platform().messageBox(FileErrorMessage(story.error, path), QString(),
                                        Platform::Icon::Error, Platform::Ok);
        return;
    }
    ShowReading(story.lines.join(QLatin1Char('\n')));
}

void ReadingPage::TntListBox6Click() {
    const int index = TntListBox6->currentRow();
    if (index < 0) return;
    // Poem numbers count from 1 while rows count from 0, so row 0 asks CutPoem for the poem marked
    // 001.
    ShowReading(reading::CutPoem(PoemsText, index + 1));
}

void ReadingPage::TntListBox5Click() {
    const int index = TntListBox5->currentRow();
    if (index < 0) return;
    // Read afresh for every joke.
    ShowReading(
        reading::CutJoke(LoadUnicodeText(context().path(reading::kJokesPath), true), index));
}

void ReadingPage::ShowReading(const QString& text) {
    kwyd->setPlainText(text);
    // Resetting the scroll bar means each new text opens at its beginning, not at the old scroll
    // position.
    kwyd->verticalScrollBar()->setValue(0);
}

void ReadingPage::RepaintTabButtons() {
    for (QToolButton* b : {button_kwyd1, button_kwyd2, button_kwyd3, button_kwyd4}) {
        QPalette pal = b->palette();
        // Only the ButtonText colour changes: Alert for the checked tab, Ink for the rest.
        pal.setColor(QPalette::ButtonText, b->isChecked() ? theme::Alert() : theme::Ink());
        b->setPalette(pal);
        b->update();
    }
}

void ReadingPage::layoutFor(int W, int H) {
    constexpr int kMargin = 16;
    constexpr int kTop = 12;
    constexpr int kGap = 10;
    // large switches to bigger type once the window is at least 900 pixels high.
    const bool large = H >= 900;
    const int pageWidth = PageWidth(W);
    const int pageHeight = PageHeight(H);
    const QFont tabFont = PointFont(QStringLiteral("MS Song"), large ? 14 : 12);
    const QList<QToolButton*> tabs = {button_kwyd1, button_kwyd2, button_kwyd3, button_kwyd4};
    // Each tab is its caption and some air, at least 112 pixels; where longer captions (a
    // translation) would run past the page, the air is what gives.
    int captions = 0;
    int wanted = 0;
    int tabHeight = 0;
    for (QToolButton* b : tabs) {
        b->setFont(tabFont);
        const QSize hint = b->sizeHint();
        captions += hint.width();
        wanted += qMax(112, hint.width() + 24);
        tabHeight = qMax(large ? 40 : 34, hint.height() + 8);
    }
    // room is the page width less both margins and the 8-pixel gaps between tabs. Example: with a
    // page 1000 wide, room is 1000 − 32 − 24 = 944. Captions with hints of 80 want 112 each, 448
    // in all, so each tab is 112 wide. Captions with hints of 300 want 324 each, 1296 in all,
    // which is more than room. Air is then max(4, (944 − 1200) / 4) = 4, and each tab is 304 wide.
    const int room = pageWidth - 2 * kMargin - 8 * (tabs.size() - 1);
    const int air = qMax(4, (room - captions) / int(tabs.size()));
    int left = kMargin;
    for (QToolButton* b : tabs) {
        const int hint = b->sizeHint().width();
        const int width = wanted <= room ? qMax(112, hint + 24) : hint + air;
        b->setGeometry(left, kTop, width, tabHeight);
        left += width + 8;
    }

    // Below them the title list on the left and the reading box filling the rest; the
    // tongue twisters cover both.
    const int top = kTop + tabHeight + kGap;
    // The lists and reading box take the height from below the tabs down to the bottom margin,
    // never less than 80.
    const int height = qMax(80, pageHeight - top - kMargin);
    const QFont listFont = PointFont(QStringLiteral("MS Song"), large ? 14 : 12);
    const QFontMetrics listMetrics(listFont);
    // Room for twelve characters a line: every idiom and joke title fits, poem titles wrap.
    const int listWidth =
        qBound(150, listMetrics.horizontalAdvance(QString(12, QChar(0x4E2D))) + 40, pageWidth / 3);
    for (ListBox* box : {TntListBox3, TntListBox6, TntListBox5}) {
        box->setFont(listFont);
        box->setGeometry(kMargin, top, listWidth, height);
    }
    const int boxLeft = kMargin + listWidth + kGap;
    const QFont readingFont = PointFont(QStringLiteral("MS Song"), large ? 15 : 13);
    kwyd->setFont(readingFont);
    // The reading box runs from the right of the list to the right margin. The tongue-twister box
    // spans both margins, so when shown it covers the list and the reading box.
    kwyd->setGeometry(boxLeft, top, pageWidth - kMargin - boxLeft, height);
    mem_rkl->setFont(readingFont);
    mem_rkl->setGeometry(kMargin, top, pageWidth - 2 * kMargin, height);
    // A little air around the text makes long passages easier to read.
    for (QPlainTextEdit* box : {kwyd, mem_rkl}) box->document()->setDocumentMargin(large ? 14 : 10);
}

}  // namespace velmora
