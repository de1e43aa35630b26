// The lessons page on small fixture lessons: the four views and their items, the clicks and
// their sounds and red marks, the read-aloud, the files that are missing or malformed.
#include <QComboBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>

#include "app/controls.h"
#include "app/recorder_panel.h"
#include "lesson_fixture.h"
#include "pages/characters/swf_player.h"
#include "pages/lessons/lessons_page.h"
#include "pages/lessons/read_aloud.h"
#include "pages/lessons/text_view.h"

using namespace velmora;
using velmora::testing::ClickWidget;
using velmora::testing::LessonFiles;
using velmora::testing::PageFixture;
using velmora::testing::ThreeLineText;
using velmora::testing::WriteLesson;

namespace {

// The page marks a heard line by its text colour, so the tests compare a label's ink with this
// colour.
const QColor kRed = lesson_style::Heard();

QColor Ink(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// A started window on the lessons page, with the fixture lesson 1 (and 2) built.
struct LessonsFixture {
    PageFixture f;
    LessonsPage* page = nullptr;

    // The lesson files are written before start() so the page reads them when it is entered.
    // Lesson 2 holds one sentence, a different title and different notes, so a lesson switch shows
    // a visible change. The pacer is set before NavigationEntry builds the page.
    explicit LessonsFixture(const LessonFiles& one = {}, QSize size = QSize(1024, 768)) {
        WriteLesson(f.folder, 1, one);
        LessonFiles two;
        two.text = ThreeLineText(1, QStringLiteral("第二课"));
        two.notes = {QStringLiteral("Notes of lesson two")};
        WriteLesson(f.folder, 2, two);
        MainWindow& w = f.start(size);
        f.context->readAloud.setPacer(f.pacer);
        w.ShowPage(QStringLiteral("kecheng"));
        page = w.pageOf<LessonsPage>();
        page->NavigationEntry();
    }
    // Each named file is written with the content "x", so the page finds it and plays it instead
    // of reporting a missing file.
    void sounds(int n, const QStringList& names) {
        for (const QString& name : names)
            f.folder.writeBytes(QStringLiteral("data/lesson/%1/%2").arg(n).arg(name), "x");
    }
    void chooseLesson(int index) {
        page->Cmb_selectlesson->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only for user picks, so the test
        // emits it itself. Because of this, choosing the index already shown still rebuilds the
        // lesson.
        emit page->Cmb_selectlesson->activated(index);
    }
    TextView& text() { return *page->text(); }
    ReadAloud& readAloud() { return f.context->readAloud; }
};

QStringList Texts(const QList<ClickLabel*>& labels) {
    QStringList out;
    for (const ClickLabel* l : labels) out << l->text();
    return out;
}

}  // namespace

class LessonsPageTest : public QObject {
    Q_OBJECT

private slots:
    void theChooserHoldsTheFiftyFourLessons() {
        LessonsFixture l;
        // The chooser holds 54 entries; index 49 is lesson 50.
        QCOMPARE(l.page->Cmb_selectlesson->count(), 54);
        QCOMPARE(l.page->Cmb_selectlesson->itemText(0), QString::fromUtf8("第1课 换钱"));
        QCOMPARE(l.page->Cmb_selectlesson->itemText(49), QString::fromUtf8("第50课 你爱吃零食吗?"));
        QCOMPARE(l.page->lessonNumber(), 1);
    }

    void theTextViewShowsEveryLineInItsPlace() {
        LessonsFixture l;
        TextView& t = l.text();
        // Three sentences give 3 + 3×3 = 12 lines. label() takes the 1-based line, so label(5) is
        // the Chinese line of sentence 1.
        QCOMPARE(t.lineCount(), 12);
        QCOMPARE(t.label(2)->text(), QString::fromUtf8("标题"));
        QCOMPARE(t.label(4)->text(), QString::fromUtf8("    Pīnyīn 1"));
        QCOMPARE(t.label(5)->text(), QString::fromUtf8("1.中文句子1。"));
        QCOMPARE(t.label(11)->text(), QString::fromUtf8("3.中文句子3。"));
        // Fonts as designed: the title group 14 points bold, Chinese lines 12 in the Song
        // face, companions 13 in the serif.
        QCOMPARE(t.label(1)->font().family(), QString("Times New Roman"));
        QCOMPARE(t.label(2)->font().family(), QString("MS Song"));
        for (int line : {1, 2, 3}) {
            QCOMPARE(t.label(line)->font().pointSize(), 14);
            QVERIFY(t.label(line)->font().bold());
        }
        QCOMPARE(t.label(5)->font().pointSize(), 12);
        QCOMPARE(t.label(5)->font().family(), QString("MS Song"));
        QCOMPARE(t.label(6)->font().family(), QString("Times New Roman"));
        QCOMPARE(t.label(6)->font().pointSize(), 13);
        // The title group stands centred on one axis.
        const int axis = t.label(2)->geometry().center().x();
        for (int line : {1, 3}) QVERIFY(qAbs(t.label(line)->geometry().center().x() - axis) <= 1);
        // Sentence lines keep the designed spacing: 25 inside a group, 32 between groups.
        for (int line = 4; line < 12; ++line) {
            // A line with line % 3 == 0 ends a group. From 6 to 7 the gap is 32; from 4 to 5 it is
            // 25.
            QCOMPARE(t.label(line + 1)->y() - t.label(line)->y(), line % 3 == 0 ? 32 : 25);
        }
        // A speaker after the title and after every Chinese line, clear of its text.
        QCOMPARE(t.speakers().size(), 4);
        for (ImageControl* s : t.speakers()) {
            const ClickLabel* owner = t.label(lessons::ChineseLineOf(t.sentenceOf(s)));
            QVERIFY(s->x() > owner->geometry().right());
            QVERIFY(s->geometry().center().y() >= owner->y() &&
                    s->geometry().center().y() <= owner->geometry().bottom());
        }
        QCOMPARE(t.readButton()->toolTip(), QString("Read the whole text in Chinese"));
        // The buttons reuse pictures from elsewhere, which is why their picture names are compared
        // with the page's img_qwld and the recorder panel's imgHt.
        QCOMPARE(t.readButton()->pictureName(), l.page->img_qwld->pictureName());
        QCOMPARE(t.recordButton()->toolTip(), QString("Record"));
        QCOMPARE(t.recordButton()->pictureName(),
                 l.f.window->recorderPanel()->imgHt->pictureName());
        // The byte-order mark and the CR LF that LineFile writes do not appear in the memo; its
        // lines are joined with "\n".
        QCOMPARE(l.page->Memo_bj->toPlainText(), QString("Notes of the lesson\nSecond line"));
    }

    void clicksPlayTheirSoundAndMarkTheLineRed() {
        struct Case {
            const char* what;
            std::function<void(LessonsFixture&)> click;
            QStringList played;
            int redLine;  // 0: none
        };
        const QList<Case> cases = {
            {"a companion line does nothing",
             [](LessonsFixture& l) { ClickWidget(l.text().label(4)); },
             {},
             0},
            {"the title plays <n>-0",
             [](LessonsFixture& l) { ClickWidget(l.text().label(2)); },
             {"1-0.mp3"},
             2},
            {"a Chinese line plays its sentence",
             [](LessonsFixture& l) { ClickWidget(l.text().label(8)); },
             {"1-2.mp3"},
             8},
            {"the speaker after sentence 3",
             [](LessonsFixture& l) { ClickWidget(l.text().speakers()[3]); },
             {"1-3.mp3"},
             11},
            {"the title's speaker",
             [](LessonsFixture& l) { ClickWidget(l.text().speakers()[0]); },
             {"1-0.mp3"},
             2},
        };
        for (const Case& c : cases) {
            LessonsFixture l;
            l.sounds(1, {"1-0.mp3", "1-1.mp3", "1-2.mp3", "1-3.mp3"});
            // This drops what the build itself recorded, so only the click's sounds are counted.
            l.f.clearEvents();
            c.click(l);
            QVERIFY2(l.f.played() == c.played, c.what);
            for (int line = 1; line <= l.text().lineCount(); ++line) {
                // Exactly one line may be red; redLine 0 matches no line, because lines start at
                // 1.
                QVERIFY2((Ink(l.text().label(line)) == kRed) == (line == c.redLine), c.what);
            }
            QVERIFY2(l.f.platform.messageBoxes.isEmpty(), c.what);
        }
    }

    void aMissingSentenceSoundSaysSoOnlyForTheLine() {
        LessonsFixture l;
        // No sound files were written. The line click reports the missing file in an Error box
        // with Yes and No buttons, and the line still turns red.
        ClickWidget(l.text().label(5));
        QCOMPARE(l.f.platform.messageTexts(), QStringList{"File does not exist."});
        QCOMPARE(l.f.platform.messageBoxes[0].caption, QString("Error"));
        QCOMPARE(l.f.platform.messageBoxes[0].icon, Platform::Icon::Error);
        QCOMPARE(l.f.platform.messageBoxes[0].buttons, int(Platform::Yes | Platform::No));
        QCOMPARE(Ink(l.text().label(5)), kRed);
        // The speaker plays without asking first: nothing sounds, nothing is said.
        ClickWidget(l.text().speakers()[1]);
        QCOMPARE(l.f.platform.messageBoxes.size(), 1);
        QVERIFY(l.f.played().isEmpty());
    }

    // The heading splits into "Words" and "of greeting", and "noblank" gives an empty word. The
    // sound index is the item's place in the file, headings included, so the second item, "1.你好",
    // plays 1-c1.
    void newWordsPlayByTheirLineWithHeadingsCounted() {
        LessonFiles files;
        files.words = {QStringLiteral("Words of greeting"),
                       QStringLiteral("1.你好 nǐ hǎo interj. hello"),
                       QStringLiteral("2.再见 zàijiàn v. goodbye"), QStringLiteral("noblank")};
        LessonsFixture l(files);
        l.sounds(1, {"1-c0.mp3", "1-c1.mp3", "1-c2.mp3", "1-c3.mp3"});
        l.page->Img_scClick();
        WordsView& w = *l.page->words();
        QCOMPARE(Texts(w.words), QStringList({"Words", QString::fromUtf8("1.你好"),
                                              QString::fromUtf8("2.再见"), ""}));
        QCOMPARE(Texts(w.readings),
                 QStringList({"of greeting", QString::fromUtf8("nǐ hǎo interj. hello"),
                              QString::fromUtf8("zàijiàn v. goodbye"), "noblank"}));
        l.f.clearEvents();
        ClickWidget(w.words[0]);  // a heading's word does not play
        QVERIFY(l.f.played().isEmpty());
        QVERIFY(Ink(w.words[0]) != kRed);
        ClickWidget(w.words[1]);
        QCOMPARE(l.f.played(), QStringList{"1-c1.mp3"});
        QCOMPARE(Ink(w.words[1]), kRed);
        l.f.clearEvents();
        // A reading plays by index even when its word is a heading: reading 0 plays 1-c0 and turns
        // word 0 red.
        l.page->pyLabelClick(0);  // its reading and speaker still play, the heading counted
        ClickWidget(w.speakers[2]);
        QCOMPARE(l.f.played(), QStringList({"1-c0.mp3", "1-c2.mp3"}));
        QCOMPARE(Ink(w.words[0]), kRed);
        QCOMPARE(Ink(w.words[2]), kRed);
        // Items stand in rows, the reading after its word, the speaker after the reading.
        for (int i = 1; i < 3; ++i) {
            QVERIFY(w.readings[i]->x() > w.words[i]->geometry().right());
            QVERIFY(w.speakers[i]->x() > w.readings[i]->geometry().right());
            // Each row must stand at least 30 below the one before, which is why the loop starts
            // at 1.
            QVERIFY(w.words[i]->y() >= w.words[i - 1]->y() + 30);
        }
    }

    void writingItemsShowTheirAnimationsTwoToARow() {
        LessonFiles files;
        files.writing = {QStringLiteral("你 ni3"), QStringLiteral("2.好 hao3"),
                         QStringLiteral("noblank"), QStringLiteral("我 wo3  ")};
        LessonsFixture l(files);
        l.sounds(1, {"1-c0.mp3", "1-c1.mp3"});
        // The animation is the text after the first blank and the label is the text before it.
        // "noblank" gives an empty label and the animation noblank.swf. Only "2.好" starts with a
        // digit, so only it plays, by index: 1-c1.
        l.page->Img_writeClick();
        WritingView& w = *l.page->writing();
        QCOMPARE(Texts(w.labels), QStringList({QString::fromUtf8("你"), QString::fromUtf8("2.好"),
                                               "", QString::fromUtf8("我")}));
        const QString dir = l.f.folder.path(QStringLiteral("data/lesson/1/"));
        QCOMPARE(w.animations[0]->movie(), dir + "ni3.swf");
        QCOMPARE(w.animations[2]->movie(), dir + "noblank.swf");
        QCOMPARE(w.animations[3]->movie(), dir + "wo3  .swf");  // the name keeps its blanks
        // Items 0 and 1 share a row, item 2 starts the next.
        QCOMPARE(w.labels[1]->y(), w.labels[0]->y());
        QVERIFY(w.labels[1]->x() > w.animations[0]->geometry().right());
        // Two items share a row, and rows stand 200 apart.
        QCOMPARE(w.labels[2]->y() - w.labels[0]->y(), 200);
        for (int i = 0; i < 4; ++i)
            QVERIFY(!w.animations[i]->geometry().intersects(w.labels[i]->geometry()));
        l.f.clearEvents();
        ClickWidget(w.labels[0]);  // no digit: no sound
        ClickWidget(w.labels[1]);
        QCOMPARE(l.f.played(), QStringList{"1-c1.mp3"});
        QCOMPARE(Ink(w.labels[1]), kRed);
    }

    void aMissingFileEndsTheRebuildAndKeepsWhatWasBuilt() {
        LessonsFixture l;
        QFile::remove(l.f.folder.path("data/lesson/1/1_sc.txt"));
        // The rebuild reads the text, then the notes, then the words. It stops at the missing
        // words file, so text and notes stay built while words and writing stay empty.
        l.chooseLesson(0);
        QCOMPARE(l.f.platform.messageTexts(), QStringList{"File does not exist."});
        QCOMPARE(l.text().lineCount(), 12);
        QCOMPARE(l.page->Memo_bj->toPlainText(), QString("Notes of the lesson\nSecond line"));
        QVERIFY(l.page->words()->words.isEmpty());
        QVERIFY(l.page->writing()->labels.isEmpty());

        // Without its text, a lesson shows nothing at all (not the last lesson's notes).
        QFile::remove(l.f.folder.path("data/lesson/2/2.txt"));
        // A missing text file clears everything, including the notes and the read button, and
        // reports a second message.
        l.chooseLesson(1);
        QCOMPARE(l.f.platform.messageBoxes.size(), 2);
        QCOMPARE(l.text().lineCount(), 0);
        QVERIFY(l.text().readButton() == nullptr);
        QVERIFY(l.page->Memo_bj->toPlainText().isEmpty());
    }

    void theChosenViewStaysAcrossLessons() {
        LessonsFixture l;
        // Showing the notes tab sets the strip to class2, and that choice must survive the switch
        // to lesson 2.
        l.page->Img_bjClick();
        QCOMPARE(l.page->TntImage9->pictureName(), QString("class2"));
        l.chooseLesson(1);
        QVERIFY(l.page->Memo_bj->isVisible());
        QVERIFY(!l.page->TntScrollBox1->isVisible());
        QCOMPARE(l.page->Memo_bj->toPlainText(), QString("Notes of lesson two"));
        QCOMPARE(l.page->TntImage9->pictureName(), QString("class2"));
        const struct {
            ImageControl* tab;
            const char* strip;
            QWidget* view;
            const char* caption;
        } tabs[] = {{l.page->Img_kw, "class1", l.page->TntScrollBox1, "lbl_tabkw"},
                    {l.page->Img_sc, "class3", l.page->ScrollBox_sc, "lbl_tabsc"},
                    {l.page->Img_write, "class4", l.page->Tntbox_write, "lbl_tabwrite"},
                    {l.page->Img_bj, "class2", l.page->Memo_bj, "lbl_tabbj"}};
        QWidget* parent = l.page->Img_kw->parentWidget();
        for (const auto& t : tabs) {
            // The caption stands inside its tab, and a click on it reaches the tab.
            const QLabel* caption = parent->findChild<QLabel*>(t.caption);
            QVERIFY(caption);
            QCOMPARE(caption->parentWidget(), t.tab);
            QVERIFY(t.tab->rect().contains(caption->geometry()));
            // QWidget::childAt returns the innermost child at a point and skips widgets
            // transparent for mouse events. Getting the tab here shows that the caption does not
            // catch the click.
            QCOMPARE(parent->childAt(t.tab->geometry().center()), t.tab);
            ClickWidget(t.tab);
            QCOMPARE(l.page->TntImage9->pictureName(), QString(t.strip));
            for (QWidget* view : {static_cast<QWidget*>(l.page->TntScrollBox1),
                                  static_cast<QWidget*>(l.page->Memo_bj),
                                  static_cast<QWidget*>(l.page->ScrollBox_sc),
                                  static_cast<QWidget*>(l.page->Tntbox_write)}) {
                QCOMPARE(view->isVisible(), view == t.view);
            }
            // Only the open tab's caption has the open tab's ink.
            for (const auto& other : tabs) {
                // Ink is compared between captions rather than with a fixed colour, so only the
                // open caption may differ from the rest.
                QCOMPARE(Ink(parent->findChild<QLabel*>(other.caption)) == Ink(caption),
                         other.tab == t.tab);
            }
        }
    }

    void theReadAloudButtonReadsMarksAndStops() {
        LessonsFixture l;
        l.sounds(1, {"1-0.mp3", "1-1.mp3"});
        // Once reading, the button turns into Stop and takes the recorder panel's stop picture.
        ClickWidget(l.text().readButton());
        QVERIFY(l.readAloud().isReading(ReadAloud::Reader::Lesson));
        QCOMPARE(l.text().readButton()->toolTip(), QString("Stop"));
        QCOMPARE(l.text().readButton()->pictureName(),
                 l.f.window->recorderPanel()->imgStop->pictureName());
        for (int i = 0; i < 3; ++i) l.readAloud().Step(ReadAloud::Reader::Lesson);
        QCOMPARE(l.f.played(), QStringList{"1-0.mp3"});
        QCOMPARE(Ink(l.text().label(2)), kRed);
        // Switching views does not touch it.
        l.page->Img_scClick();
        l.page->Img_kwClick();
        QVERIFY(l.readAloud().isReading(ReadAloud::Reader::Lesson));
        QVERIFY(l.readAloud().Timer1->isActive());
        ClickWidget(l.text().readButton());
        QVERIFY(!l.readAloud().isReading(ReadAloud::Reader::Lesson));
        QCOMPARE(l.text().readButton()->toolTip(), QString("Read the whole text in Chinese"));
        QCOMPARE(l.text().readButton()->pictureName(), l.page->img_qwld->pictureName());
    }

    void aNewLessonStopsTheReadingAndLeavesAFreshButton() {
        LessonsFixture l;
        l.sounds(1, {"1-0.mp3"});
        ClickWidget(l.text().readButton());
        for (int i = 0; i < 3; ++i) l.readAloud().Step(ReadAloud::Reader::Lesson);
        // The handle is taken before the switch, to show that the switch does not cut that sound
        // off.
        const audio::Handle sounding = l.f.context->sound.CurrentSound;
        // A new lesson ends the reading and its timer and builds a fresh button in the read state.
        l.chooseLesson(1);
        QVERIFY(!l.readAloud().isReading(ReadAloud::Reader::Lesson));
        QVERIFY(!l.readAloud().Timer1->isActive());
        QCOMPARE(l.text().readButton()->toolTip(), QString("Read the whole text in Chinese"));
        // The sentence already sounding plays to its end.
        QCOMPARE(l.f.engine.activity(sounding), audio::Activity::Playing);
    }

    void theRecordButtonTogglesTheRecorder() {
        LessonsFixture l;
        QWidget* panel = l.f.window->recorderPanel();
        // The recorder panel starts hidden; each click on the record button flips its visibility.
        QVERIFY(panel->isHidden());
        ClickWidget(l.text().recordButton());
        QVERIFY(!panel->isHidden());
        ClickWidget(l.text().recordButton());
        QVERIFY(panel->isHidden());
    }

    // Files outside the format give what the format gives, or an empty view, never a crash
    // (the sanitizer build runs these).
    void malformedTextsBuildWhatTheyCan() {
        QStringList cut = ThreeLineText(2);
        cut.removeLast();
        const struct {
            const char* what;
            QStringList text;
            int speakers;
        } cases[] = {
            {"empty", {}, 0},
            {"one line", {QStringLiteral("only")}, 0},
            {"two lines", {QStringLiteral("Biāotí"), QStringLiteral("标题")}, 1},
            {"title only", ThreeLineText(0), 1},
            {"last group without its third line", cut, 3},
            {"a line of 10 000 characters",
             {QString(10000, QChar(0x4e2d)), QString(10000, 'a'), QString(10000, ' ')},
             1},
            {"more lines than the designed tables", ThreeLineText(60), 61},
        };
        for (const auto& c : cases) {
            LessonFiles files;
            files.text = c.text;
            // The 40 words and 25 writing items show that these views build in full whatever the
            // text holds.
            files.words = QStringList(40, QStringLiteral("1.字 zì n. character"));
            files.writing = QStringList(25, QStringLiteral("字 zi4"));
            LessonsFixture l(files);
            QVERIFY2(l.text().lineCount() == c.text.size(), c.what);
            QVERIFY2(l.text().speakers().size() == c.speakers, c.what);
            QVERIFY2(l.page->words()->words.size() == 40, c.what);
            QVERIFY2(l.page->writing()->labels.size() == 25, c.what);
            QVERIFY2(l.f.platform.messageBoxes.isEmpty(), c.what);
            // Nothing scrolls sideways.
            QVERIFY2(l.page->TntScrollBox1->widget()->width() <=
                         l.page->TntScrollBox1->viewport()->width(),
                     c.what);
            // The reading reads what there is and stops.
            l.f.clearEvents();
            ClickWidget(l.text().readButton());
            // Finishing each sound lets the reading move on. The cap of 400 steps ends the loop if
            // the reading never stops.
            for (int i = 0; i < 400 && l.readAloud().isReading(ReadAloud::Reader::Lesson); ++i) {
                l.readAloud().Step(ReadAloud::Reader::Lesson);
                l.f.engine.finish(l.f.context->sound.CurrentSound);
            }
            QVERIFY2(!l.readAloud().isReading(ReadAloud::Reader::Lesson), c.what);
            // One path is opened per complete three-line group: 8 lines give 2, the 183 lines of
            // ThreeLineText(60) give 61, and 2 lines give none, although they have a speaker.
            QVERIFY2(l.f.engine.openedPaths().size() == c.text.size() / 3, c.what);
        }
    }

    // Rebuilding frees what the last build made: after a hundred rebuilds of a lesson of
    // fifty lines the page holds as many objects as after the first.
    void rebuildingFreesTheItems() {
        LessonFiles files;
        // ThreeLineText(16) has 51 lines; the first 50 cut off the last group's companion.
        files.text = ThreeLineText(16).mid(0, 50);
        LessonsFixture l(files);
        auto count = [&] {
            // Items released with deleteLater stay children until DeferredDelete is delivered, so
            // the queue is flushed before counting.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return l.page->widget()->findChildren<QObject*>().size();
        };
        const qsizetype first = count();
        // Choosing index 0 again rebuilds lesson 1 each time.
        for (int i = 0; i < 100; ++i) l.chooseLesson(0);
        QCOMPARE(count(), first);
        QCOMPARE(l.text().lineCount(), 50);
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this file.
QTEST_MAIN(LessonsPageTest)
#include "lessons_page_test.moc"
