// A learner clicks through every lesson (all four views) and every dialogue of the real data
// set: every line that should sound finds its sound and the sound decodes, lines that should
// stay silent do, every writing item shows its animation, and a read-aloud plays every
// sentence in order.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>

#include "app/controls.h"
#include "lesson_fixture.h"
#include "pages/characters/swf_player.h"
#include "pages/lessons/dialogues_page.h"
#include "pages/lessons/lesson_model.h"
#include "pages/lessons/lessons_page.h"
#include "pages/lessons/read_aloud.h"
#include "pages/lessons/text_view.h"
#include "services/sound_file.h"

using namespace velmora;
using velmora::testing::ClickWidget;
using velmora::testing::PageFixture;

// Qt Test runs these private slots in the order they are declared, and they all share one fixture
// built in initTestCase, so each slot finds the window on the page and view where the previous
// slot left it.
class LessonClickThroughTest : public QObject {
    Q_OBJECT

private:
    // Created once in initTestCase and reused by every slot: it holds the window, the data folder
    // linked in as "data", the recording sound engine and the fake platform that collects message
    // boxes.
    std::unique_ptr<PageFixture> f_;
    // Counts only the clicks where a sound was expected and exactly that sound played; the lesson
    // slot counts from zero, and the dialogue slot resets it before its own count.
    int sounds_ = 0;

    // Runs a click: when it should sound, exactly one sound plays and it is `expected`;
    // otherwise nothing plays. No message box either way.
    template <typename Click>
    void expectSound(const QString& what, const QString& expected, Click click) {
        // Clearing the recorded events and message boxes first means what is checked afterwards
        // comes from this one click alone.
        f_->clearEvents();
        f_->platform.messageBoxes.clear();
        click();
        const QStringList played = f_->engine.playedPaths();
        QVERIFY2(f_->platform.messageBoxes.isEmpty(), qPrintable(what + ": a message box"));
        // An empty expected path means the click must stay silent, so any played path is a
        // failure.
        if (expected.isEmpty()) {
            QVERIFY2(played.isEmpty(), qPrintable(what + ": played " + played.join(' ')));
            return;
        }
        // Comparing with a one-element list catches both a wrong path and a second sound played by
        // the same click.
        QVERIFY2(played == QStringList{expected},
                 qPrintable(what + ": played " + played.join(' ') + " for " + expected));
        ++sounds_;
    }

    // Runs a read-aloud to its end, each sound finishing as soon as it started.
    QStringList readAloud(ReadAloud::Reader reader, ImageControl* button) {
        ReadAloud& r = f_->context->readAloud;
        f_->clearEvents();
        ClickWidget(button);
        // Each pass steps the reader and then finishes whatever sound is current, so the reading
        // never waits on real playback; the cap of 1000 passes ends the loop even if the reader
        // never stops.
        for (int i = 0; i < 1000 && r.isReading(reader); ++i) {
            r.Step(reader);
            f_->engine.finish(f_->context->sound.CurrentSound);
        }
        // The events were cleared before the click, so this holds every path the reading played,
        // in the order it played them.
        return f_->engine.playedPaths();
    }

private slots:
    void initTestCase() {
        const QString data = QStringLiteral(VELMORA_TEST_DATA_DIR);
        // Lesson 1's text stands for the whole data set: without it every slot is skipped rather
        // than failed.
        if (!QFileInfo(data + QStringLiteral("/lesson/1/1.txt")).isFile()) {
            QSKIP(qPrintable("no lessons in the data set at " + data));
        }
        f_ = std::make_unique<PageFixture>();
        // A sound plays only when it decodes to some sound.
        f_->engine.opens = [](const QString& path) {
            const std::unique_ptr<audio::SoundFile> file = audio::SoundFile::Open(path);
            // A file that opens but holds no frames also counts as not playing, so an empty or
            // broken mp3 makes the exact comparison in expectSound fail.
            return file && file->frames() > 0;
        };
        // The real data set is linked into the fixture's folder as "data", so paths built with
        // folder.path("data/...") name the real files.
        QVERIFY(QFile::link(data, f_->folder.path(QStringLiteral("data"))));
        f_->start();
        f_->context->readAloud.setPacer(f_->pacer);
    }

    void everyLessonInItsFourViews() {
        MainWindow& w = *f_->window;
        w.ShowPage(QStringLiteral("kecheng"));
        LessonsPage& page = *w.pageOf<LessonsPage>();
        // The combo is zero-based while lessons are numbered from one: index 0 loads folder
        // data/lesson/1/.
        for (int index = 0; index < lessons::kLessonCount; ++index) {
            const int n = index + 1;
            const QString where = QStringLiteral("lesson %1").arg(n);
            const QString folder = f_->folder.path(QStringLiteral("data/lesson/%1/").arg(n));
            f_->platform.messageBoxes.clear();
            page.Cmb_selectlesson->setCurrentIndex(index);
            // A programmatic setCurrentIndex does not emit activated in Qt, so the signal is
            // emitted by hand to load the lesson as a click would.
            emit page.Cmb_selectlesson->activated(index);
            QVERIFY2(f_->platform.messageBoxes.isEmpty(),
                     qPrintable(where + ": a file is missing"));

            page.Img_kwClick();
            TextView& text = *page.text();
            // The text comes in groups of three lines, and at least two groups are required; a
            // lesson of 12 lines has four groups.
            QVERIFY2(text.lineCount() >= 6 && text.lineCount() % 3 == 0, qPrintable(where));
            for (int line = 1; line <= text.lineCount(); ++line) {
                const int tag = text.tagOf(line);
                // A positive tag names the sound tag - 1 of this lesson: in lesson 3 a tag of 2
                // expects "3-1.mp3", and a tag of 0 expects silence.
                const QString sound =
                    tag > 0 ? folder + QStringLiteral("%1-%2.mp3").arg(n).arg(tag - 1) : QString();
                expectSound(where + QStringLiteral(" line %1").arg(line), sound,
                            [&] { ClickWidget(text.label(line)); });
            }
            QCOMPARE(text.speakers().size(), text.lineCount() / 3);
            for (ImageControl* speaker : text.speakers()) {
                // Sentence numbers here start at 0, so the first speaker of lesson 5 expects
                // "5-0.mp3".
                const int k = text.sentenceOf(speaker);
                expectSound(where + QStringLiteral(" speaker %1").arg(k),
                            folder + QStringLiteral("%1-%2.mp3").arg(n).arg(k),
                            [&] { ClickWidget(speaker); });
            }

            page.Img_bjClick();
            QVERIFY2(page.Memo_bj->isVisible() && !page.Memo_bj->toPlainText().trimmed().isEmpty(),
                     qPrintable(where));

            // In the words view, word i of lesson n expects "n-ci.mp3": word 0 of lesson 2 expects
            // "2-c0.mp3". Only words that start with a digit sound; the others are headings.
            page.Img_scClick();
            WordsView& words = *page.words();
            QVERIFY2(!words.words.isEmpty(), qPrintable(where));
            for (int i = 0; i < words.words.size(); ++i) {
                const QString sound = folder + QStringLiteral("%1-c%2.mp3").arg(n).arg(i);
                const bool numbered = lessons::StartsWithDigit(words.words[i]->text());
                const QString what = where + " word " + words.words[i]->text();
                expectSound(what, numbered ? sound : QString(),
                            [&] { ClickWidget(words.words[i]); });
                // A heading has no sound of its own: its reading and speaker stay silent.
                expectSound(what + " reading", numbered ? sound : QString(),
                            [&] { ClickWidget(words.readings[i]); });
                expectSound(what + " speaker", numbered ? sound : QString(),
                            [&] { ClickWidget(words.speakers[i]); });
            }

            page.Img_writeClick();
            WritingView& writing = *page.writing();
            QVERIFY2(!writing.labels.isEmpty(), qPrintable(where));
            for (int i = 0; i < writing.labels.size(); ++i) {
                const QString what = where + " writing " + writing.labels[i]->text();
                // The animation's movie path must name an existing file, and more than one frame
                // is required so that a still picture fails.
                QVERIFY2(QFileInfo(writing.animations[i]->movie()).isFile(),
                         qPrintable(what + ": no animation"));
                QVERIFY2(writing.animations[i]->frameCount() > 1,
                         qPrintable(what + ": the animation does not play"));
                // Characters to write do not start with a digit: their labels are silent.
                expectSound(what, QString(), [&] { ClickWidget(writing.labels[i]); });
            }
        }
        // The page is left on the text view, whose read button the next slot uses.
        page.Img_kwClick();
        qInfo("%d lesson sounds checked", sounds_);
    }

    void aLessonReadAloudPlaysTheTitleAndEverySentence() {
        MainWindow& w = *f_->window;
        w.ShowPage(QStringLiteral("kecheng"));
        LessonsPage& page = *w.pageOf<LessonsPage>();
        // Each of the three sampled lessons must read one sound per three-line group, starting at
        // sound 0: a lesson of 12 lines expects n-0 through n-3.
        for (const int n : {1, 30, 54}) {
            page.Cmb_selectlesson->setCurrentIndex(n - 1);
            emit page.Cmb_selectlesson->activated(n - 1);
            const QStringList played =
                readAloud(ReadAloud::Reader::Lesson, page.text()->readButton());
            QStringList expected;
            for (int k = 0; k < page.text()->lineCount() / 3; ++k) {
                expected << f_->folder.path(
                    QStringLiteral("data/lesson/%1/%1-%2.mp3").arg(n).arg(k));
            }
            QCOMPARE(played, expected);
            // Once the reading has run out, the read button's tooltip must be back to the idle
            // hint.
            QCOMPARE(page.text()->readButton()->toolTip(), ReadAloud::IdleHint());
        }
    }

    void everyDialogueOfEveryCategory() {
        MainWindow& w = *f_->window;
        w.ShowPage(QStringLiteral("dh"));
        DialoguesPage& page = *w.pageOf<DialoguesPage>();
        // The count restarts here so the log reports dialogue sounds alone.
        sounds_ = 0;
        for (int c = 0; c < page.TntMllb->count(); ++c) {
            page.TntMllb->setCurrentIndex(c);
            emit page.TntMllb->activated(c);
            const QString category = page.TntMllb->currentText();
            QVERIFY2(page.list_dh->count() > 0, qPrintable(category + ": no dialogues"));
            for (int row = 0; row < page.list_dh->count(); ++row) {
                f_->platform.messageBoxes.clear();
                page.list_dh->choose(row);
                const QString title = page.list_dh->item(row)->text();
                const QString where = category + "/" + title;
                QVERIFY2(f_->platform.messageBoxes.isEmpty(),
                         qPrintable(where + ": a file is missing"));
                // The page names the current dialogue with a backslash between category and title,
                // while the files are looked up under a slash-separated folder.
                QCOMPARE(page.currentDialogue(), category + "\\" + title);
                const QString folder =
                    f_->folder.path(QStringLiteral("data/dialog/%1/%2/").arg(category, title));

                page.TntDialog1Click();
                TextView& text = *page.text();
                QVERIFY2(text.lineCount() >= 6, qPrintable(where));
                for (int line = 1; line <= text.lineCount(); ++line) {
                    // Only lines of the Sentence kind sound, each under its sentence number: a
                    // line in sentence 2 expects "2.mp3".
                    const bool sentence = lessons::KindOfLine(line) == lessons::LineKind::Sentence;
                    const QString sound =
                        sentence
                            ? folder + QStringLiteral("%1.mp3").arg(lessons::SentenceOfLine(line))
                            : QString();
                    expectSound(where + QStringLiteral(" line %1").arg(line), sound,
                                [&] { ClickWidget(text.label(line)); });
                    // Pinyin shows the plain letter g.
                    QVERIFY2(!text.label(line)->text().contains(QChar(0x0261)), qPrintable(where));
                }
                for (ImageControl* speaker : text.speakers()) {
                    const int d = text.sentenceOf(speaker);
                    // A dialogue's speakers start at sentence 1, because the title group has no
                    // speaker.
                    QVERIFY2(d >= 1, qPrintable(where + ": the title has a speaker"));
                    expectSound(where + QStringLiteral(" speaker %1").arg(d),
                                folder + QStringLiteral("%1.mp3").arg(d),
                                [&] { ClickWidget(speaker); });
                }

                page.TntDialog2Click();
                DialogueWordsView& words = *page.words();
                QVERIFY2(!words.chinese.isEmpty(), qPrintable(where));
                // New words are numbered from 1 in their file names, so the first word expects
                // "sc1.mp3"; its pinyin label must stay silent.
                for (int j = 1; j <= words.chinese.size(); ++j) {
                    const QString sound = folder + QStringLiteral("sc%1.mp3").arg(j);
                    const QString what = where + " word " + words.chinese[j - 1]->text();
                    expectSound(what, sound, [&] { ClickWidget(words.chinese[j - 1]); });
                    expectSound(what + " speaker", sound,
                                [&] { ClickWidget(words.speakers[j - 1]); });
                    expectSound(what + " pinyin", QString(),
                                [&] { ClickWidget(words.pinyin[j - 1]); });
                }
            }
        }
        // This returns to the text view, whose read button the last slot uses.
        page.TntDialog1Click();
        qInfo("%d dialogue sounds checked", sounds_);
    }

    void aDialogueReadAloudPlaysEverySentenceButTheTitle() {
        MainWindow& w = *f_->window;
        w.ShowPage(QStringLiteral("dh"));
        DialoguesPage& page = *w.pageOf<DialoguesPage>();
        page.TntMllb->setCurrentIndex(0);
        // Activating the category shows its first dialogue, which is why the folder below is built
        // from list row 0.
        emit page.TntMllb->activated(0);
        const QStringList played =
            readAloud(ReadAloud::Reader::Dialogue, page.text()->readButton());
        const QString folder =
            f_->folder.path(QStringLiteral("data/dialog/%1/%2/")
                                .arg(page.TntMllb->currentText(), page.list_dh->item(0)->text()));
        QStringList expected;
        // The title group is skipped: d starts at 1, so a dialogue of 12 lines expects "1.mp3",
        // "2.mp3" and "3.mp3".
        for (int d = 1; d < page.text()->lineCount() / 3; ++d)
            expected << folder + QStringLiteral("%1.mp3").arg(d);
        QCOMPARE(played, expected);
    }
};

QTEST_MAIN(LessonClickThroughTest)
#include "clickthrough_test.moc"
