/*
 * Drives the characters-to-pinyin conversion page through its real main window, with a temporary
 * program folder, a fake platform and audio engine, and a scripted event pacer in place of the
 * event loop. Fixture builds the folder (a small pinyin table, option.ini and, for word reading, a
 * dictionary file) before creating AppContext and MainWindow, because both read it when they are
 * made. It then hands the page the pacer, whose hook runs inside chosen event passes so a test can
 * click Cancel, clear the source or confirm quitting while a conversion is running. Fixture::idle
 * gives the button, progress and converting state every finished conversion must return to.
 */
#include <sys/stat.h>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <QtTest>
#include <functional>

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/window_frame.h"
#include "dictionary/offline_dictionary.h"
#include "pages/characters/conversion_page.h"
#include "pinyin/event_pacer.h"
#include "services/ini_file.h"
#include "services/text_files.h"
#include "support/dictionary_writer.h"
#include "support/fake_audio_engine.h"
#include "support/fake_platform.h"
#include "support/program_folder_fixture.h"

using namespace velmora;
using velmora::testing::FakePlatform;
using velmora::testing::TempProgramFolder;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Runs a hook inside chosen event passes of a conversion instead of real events.
class ScriptedPacer : public EventPacer {
public:
    // Called with the 1-based number of the current pass, so a test can act at an exact step of a
    // conversion; when empty, passes only count.
    std::function<void(int pass)> onEvents;
    // Counts every pass of the pacer's lifetime, including those after a cancel, so tests can
    // bound how many steps ran.
    int passes = 0;
    void processPendingEvents() override {
        ++passes;
        if (onEvents) onEvents(passes);
    }
    // Reports every wait as finished at once, so a conversion never sleeps in a test.
    bool wait(int) override { return true; }
};

// A dictionary that reads 银行 by its word and 长 alone as cháng.
QByteArray DictionaryFile() {
    velmora::testing::FixtureDictionary d;
    // Each word goes into the entry list, the reading map and the count map under the same key.
    // The counts are what the converter may weigh when 行 can stand alone (40000) or inside 银行
    // (7000).
    auto word = [&d](const char* text, const char* reading, quint32 count) {
        const QString w = U(text);
        d.entries.push_back({w, w, U(reading), {QStringLiteral("sense")}});
        d.readings[w] = U(reading);
        d.counts[w] = count;
    };
    word("银行", "yin2 hang2", 7000);
    word("行", "xing2", 40000);
    word("长", "chang2", 40000);
    return d.bytes();
}

// How the page reads: the plain per-character conversion (the tests of its behaviour), by
// words over a dictionary file, or by words with no dictionary file.
enum class Reading { Characters, Words, WordsWithoutDictionary };

struct Fixture {
    TempProgramFolder folder;
    FakePlatform platform;
    velmora::testing::FakeAudioEngine engine;
    ScriptedPacer pacer;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<MainWindow> window;
    ConversionPage* page = nullptr;

    // `options`: the text of option.ini, when the test gives one.
    explicit Fixture(Reading reading = Reading::Characters, const char* options = nullptr) {
        // Only these seven characters have readings. Several of them are written with the script ɡ
        // (U+0261), so tests can tell output taken straight from the table from output that has
        // been normalised.
        folder.writeTable("data/py/py.txt",
                          U(" 中zhōnɡ 国ɡuó 学xué 习xí 银yín 行xínɡ 长zhǎnɡ \r\n"), true);
        // Character tests turn word reading off in option.ini; without the file the word box
        // starts ticked, as wordReadingIsTheLearnersChoiceKeptInTheOptions shows.
        if (reading == Reading::Characters) folder.writeText("option.ini", "[pyzh]\r\nwords=0\r\n");
        // Written after the line above, so given options replace the Characters default instead of
        // adding to it.
        if (options) folder.writeText("option.ini", QString::fromUtf8(options));
        // Only Reading::Words writes a dictionary; WordsWithoutDictionary leaves word reading
        // ticked but with nothing to look words up in.
        if (reading == Reading::Words) folder.writeBytes("data/dict/cedict.bin", DictionaryFile());
        context = std::make_unique<AppContext>(folder.paths(), platform, engine);
        window = std::make_unique<MainWindow>(*context);
        page = window->pageOf<ConversionPage>();
        // Must come before any click: the pacer is the only thing that runs the onEvents hooks.
        page->setEventPacer(pacer);
        // A zero interval keeps the conversion from waiting between steps.
        page->eventIntervalMs = 0;
    }
    QString result() const { return page->TntMemo10->toPlainText(); }
    // During a conversion the Cancel button (button_pyzh5) and the progress bar take the place of
    // Convert (button_pyzh1), so idle means all three are back and converting() is false.
    bool idle() const {
        return !page->converting() && !page->button_pyzh1->isHidden() &&
               page->button_pyzh5->isHidden() && page->TntProgressBar1->isHidden();
    }
};

}  // namespace

class ConversionPageTest : public QObject {
    Q_OBJECT

private slots:
    void startsIdleWithItsDefaults() {
        Fixture f;
        ConversionPage* p = f.page;
        QVERIFY(f.idle());
        QVERIFY(p->radio_pyzh1->isChecked());
        QVERIFY(!p->radio_pyzh2->isChecked());
        QVERIFY(p->TntRadioButton1->isChecked());
        QCOMPARE(p->button_pyzh1->text(), U("转换"));
        QCOMPARE(p->button_pyzh5->text(), U("取消"));
        // Cancel sits exactly on Convert, and the progress bar exactly on TntPanel10. Each pair
        // swaps visibility while converting.
        QCOMPARE(p->button_pyzh5->geometry(), p->button_pyzh1->geometry());
        QCOMPARE(p->TntProgressBar1->geometry(), p->TntPanel10->geometry());
        // The source box starts with a pixel size of 16 and the result box with 19;
        // fontsOfTheResult shows that the radio buttons set point sizes instead.
        QCOMPARE(p->TntMemo9->font().family(), QString("MS Song"));
        QCOMPARE(p->TntMemo9->font().pixelSize(), 16);
        QCOMPARE(p->TntMemo10->font().family(), QString("Times New Roman"));
        QCOMPARE(p->TntMemo10->font().pixelSize(), 19);
        QVERIFY(f.window->findChild<QPlainTextEdit*>("TntMemo9") == p->TntMemo9);
    }

    void converts_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("withCharacters");
        QTest::addColumn<QString>("expected");
        // Plain pinyin puts a space after each syllable. The full stop, which has no table entry,
        // comes out as itself, followed by a space.
        QTest::newRow("pinyin") << U("中国。") << false << U("zhōng guó 。");
        QTest::newRow("characters with pinyin") << U("中国。") << true << U("中zhōng 国guó 。");
        // The line break survives as \n in the result, and each line's last syllable keeps its
        // trailing space.
        QTest::newRow("two lines") << U("中国\n学习") << false << U("zhōng guó \nxué xí ");
        // An empty source must still give an idle page and an empty result.
        QTest::newRow("empty source") << QString() << false << QString();
    }
    void converts() {
        QFETCH(QString, source);
        QFETCH(bool, withCharacters);
        QFETCH(QString, expected);
        Fixture f;
        f.page->TntMemo9->setPlainText(source);
        (withCharacters ? f.page->radio_pyzh2 : f.page->radio_pyzh1)->setChecked(true);
        f.page->button_pyzh1->click();
        QCOMPARE(f.result(), expected);
        QVERIFY(f.idle());
        // The source box must come out of a conversion unchanged.
        QCOMPARE(f.page->TntMemo9->toPlainText(), source);
    }

    void showsProgressWhileConverting() {
        Fixture f;
        f.page->TntMemo9->setPlainText(U("中国\n学习"));
        QList<int> values;
        bool cancelShown = true;
        // Sampled once per pass, so values records the bar before each unit of work. The flag
        // stays true only if every pass saw the converting layout.
        f.pacer.onEvents = [&](int) {
            ConversionPage* p = f.page;
            cancelShown = cancelShown && p->converting() && !p->button_pyzh5->isHidden() &&
                          p->button_pyzh1->isHidden() && !p->TntProgressBar1->isHidden();
            values << p->TntProgressBar1->value();
        };
        f.page->button_pyzh1->click();
        QVERIFY(cancelShown);
        // The box's lines are joined by CR LF, as a memo's text is: six units.
        QCOMPARE(f.page->TntProgressBar1->maximum(), 6);
        QCOMPARE(values, QList<int>({0, 1, 2, 3, 4, 5}));
        QCOMPARE(f.page->TntProgressBar1->value(), 6);
        QVERIFY(f.idle());
    }

    void cancelShowsThePartialResultThenStartsAfresh() {
        Fixture f;
        f.page->TntMemo9->setPlainText(U("中国学习"));
        f.pacer.onEvents = [&f](int pass) {
            // The cancel lands during the third pass. The three readings made by then are shown as
            // the partial result.
            if (pass == 3) f.page->button_pyzh5->click();
        };
        f.page->button_pyzh1->click();
        // The partial result keeps the table's script ɡ, while the finished conversion below has
        // plain g.
        QCOMPARE(f.result(), U("zhōnɡ ɡuó xué "));  // script g as the table writes it
        QVERIFY(f.idle());
        // The flag stays set after the cancel until the next conversion starts.
        QVERIFY(f.page->ConversionCancelled);

        // With no hook, the second run finishes, which proves a cancel leaves nothing behind that
        // blocks a new start.
        f.pacer.onEvents = nullptr;
        f.page->button_pyzh1->click();
        QCOMPARE(f.result(), U("zhōng guó xué xí "));
        QVERIFY(!f.page->ConversionCancelled);
    }

    void convertsTheTextAsItStoodAtTheStart() {
        Fixture f;
        f.page->TntMemo9->setPlainText(U("中国"));
        f.pacer.onEvents = [&f](int pass) {
            // button_pyzh2 clears the source box in the first pass. The conversion must keep
            // working on the text it copied when it began.
            if (pass == 1) f.page->button_pyzh2->click();
        };
        f.page->button_pyzh1->click();
        QCOMPARE(f.page->TntMemo9->toPlainText(), QString());
        QCOMPARE(f.result(), U("zhōng guó "));
    }

    void fontsOfTheResult() {
        Fixture f;
        // TntRadioButton2 picks the Chinese font at 12 points for the result box and unchecks
        // TntRadioButton1.
        f.page->TntRadioButton2->click();
        QCOMPARE(f.page->TntMemo10->font().family(), QString("Ms Song"));
        QCOMPARE(f.page->TntMemo10->font().pointSize(), 12);
        QVERIFY(f.page->TntRadioButton1->isChecked() == false);
        f.page->TntRadioButton1->click();
        QCOMPARE(f.page->TntMemo10->font().family(), QString("Times New Roman"));
        QCOMPARE(f.page->TntMemo10->font().pointSize(), 14);
        // Changing font must not leave bold or italic behind.
        QVERIFY(!f.page->TntMemo10->font().bold() && !f.page->TntMemo10->font().italic());
        // The output form is a choice of its own.
        QVERIFY(f.page->radio_pyzh1->isChecked());
    }

    void opensALineList() {
        Fixture f;
        f.folder.writeBytes("text.txt",
                            QByteArray("\xEF\xBB\xBF") + U("中国\r\n学习\r\n").toUtf8());
        f.page->TntMemo9->setPlainText("old");
        // Answers are used in order: the empty path stands for a cancelled open dialog and must
        // leave the box as it was.
        f.platform.openFileAnswers = {QString(), f.folder.path("text.txt")};
        f.page->button_pyzh3->click();  // cancelled dialog
        QCOMPARE(f.page->TntMemo9->toPlainText(), QString("old"));
        f.page->button_pyzh3->click();
        QCOMPARE(f.page->TntMemo9->toPlainText(), U("中国\n学习"));
        // Success shows no message box.
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }

    void openFailureSaysSoAndKeepsTheBox() {
        Fixture f;
        f.page->TntMemo9->setPlainText("old");
        const QString missing = f.folder.path("missing.txt");
        // A path to a file that does not exist must give exactly one message naming the path, and
        // must keep the old text.
        f.platform.openFileAnswers = {missing};
        f.page->button_pyzh3->click();
        QCOMPARE(f.platform.messageTexts(), QStringList({"Can not open " + missing + " file!"}));
        QCOMPARE(f.page->TntMemo9->toPlainText(), QString("old"));
    }

    void savesTheResultAsALineList() {
        Fixture f;
        f.page->TntMemo10->setPlainText(U("zhōng guó \nxué xí "));
        const QString file = f.folder.path("out");  // used as given, no extension added
        f.platform.saveFileAnswers = {file};
        f.page->button_pyzh4->click();
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Every line, the last one included, is written with CR LF, encoded as UTF-8 with no byte
        // order mark.
        QCOMPARE(saved.readAll(), U("zhōng guó \r\nxué xí \r\n").toUtf8());
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }

    void saveFailureSaysSo() {
        Fixture f;
        f.page->TntMemo10->setPlainText("x");
        const QString folder = f.folder.path("");
        // The folder's own path cannot be opened as a file, so the save fails and the message
        // names that path.
        f.platform.saveFileAnswers = {folder};
        f.page->button_pyzh4->click();
        QCOMPARE(f.platform.messageTexts(), QStringList({"Can not save " + folder + " file!"}));
    }

    void followsTheWindowSize() {
        Fixture f;
        f.window->resize(1280, 800);
        f.window->relayout();
        ConversionPage* p = f.page;
        // The boxes take the window width less a fixed 363 pixels: 1280 - 363 = 917. The progress
        // bar and its panel follow the same width.
        QCOMPARE(p->TntMemo9->width(), 1280 - 363);
        QCOMPARE(p->TntProgressBar1->width(), p->TntMemo9->width());
        QCOMPARE(p->TntPanel10->width(), p->TntMemo9->width());
        QCOMPARE(p->TntMemo10->width(), p->TntMemo9->width());
        // Heights and bottom positions are measured up from the window's bottom edge: the result
        // box is 800 - 335 = 465 high, and TntPanel13 sits at y 610.
        QCOMPARE(p->TntMemo10->height(), 800 - 335);
        QCOMPARE(p->TntPanel13->y(), 800 - 190);
        QCOMPARE(p->TntRadioButton2->y(), p->TntPanel13->y() + 8);
        QCOMPARE(p->TntRadioButton1->y(), p->TntRadioButton2->y() + 29);
        // The buttons stay beside the boxes and inside the page.
        const int right = p->TntMemo9->geometry().right();
        const int pageWidth = f.window->Notebook1->width();
        for (QWidget* w :
             {static_cast<QWidget*>(p->button_pyzh1), static_cast<QWidget*>(p->button_pyzh4),
              p->TntPanel13, static_cast<QWidget*>(p->TntRadioButton1)}) {
            // Each control must lie wholly to the right of the source box and inside the notebook
            // page; the object name tells which one failed.
            QVERIFY2(w->x() > right && w->geometry().right() < pageWidth,
                     qPrintable(w->objectName()));
        }
        QVERIFY(p->TntMemo10->geometry().bottom() < f.window->Notebook1->height());
    }

    void learnerFilesThatCannotBeReadAreRefusedWithAMessage() {
        Fixture f;
        f.page->TntMemo9->setPlainText("old");
        const QString fifo = f.folder.path("pipe.txt");
        // A named pipe would block a plain read until a writer appears. The page has to refuse it
        // before reading, or the click would never return.
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        const QString big = f.folder.path("big.txt");
        {
            QFile file(big);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Resizing an empty file makes it one byte over the limit without writing data, so the
            // test stays fast and small on disk.
            QVERIFY(file.resize(kLearnerFileLimit + 1));  // sparse: nothing is written
        }
        struct Case {
            QString path;
            const char* says;
        };
        for (const Case& c : {Case{fifo, "not an ordinary file"}, Case{big, "64 MB"}}) {
            // Cleared for each case, so the count below checks that each refusal gives exactly one
            // message.
            f.platform.messageBoxes.clear();
            f.platform.openFileAnswers = {c.path};
            f.page->button_pyzh3->click();  // a FIFO must not hang the window
            QCOMPARE(f.platform.messageBoxes.size(), 1);
            QVERIFY2(f.platform.messageBoxes[0].text.contains(QLatin1String(c.says)),
                     qPrintable(f.platform.messageBoxes[0].text));
            QCOMPARE(f.page->TntMemo9->toPlainText(), QString("old"));
        }
    }

    void gb18030FileIsReadAsChinese() {
        Fixture f;
        // No byte order mark and no valid UTF-8. The page must fall back to GB18030 and give the
        // two lines shown, joined by \n.
        f.folder.writeBytes("gb.txt", QByteArray("\xD6\xD0\xB9\xFA\r\n\xD1\xA7\xCF\xB0"));
        f.platform.openFileAnswers = {f.folder.path("gb.txt")};
        f.page->button_pyzh3->click();
        QCOMPARE(f.page->TntMemo9->toPlainText(), U("中国\n学习"));
    }

    void resultTooLongForTheBoxIsShownCutAndSavedWhole() {
        Fixture f;
        // One line longer than the box can lay out.
        const QString source(ConversionPage::kShownLine + 500, QChar('x'));
        f.page->TntMemo9->setPlainText(source);
        f.page->button_pyzh1->click();
        QCOMPARE(f.result().size(), ConversionPage::kShownLine);
        QCOMPARE(f.platform.messageBoxes.size(), 1);
        // The message names the full length of the result, not the length shown.
        QVERIFY(f.platform.messageBoxes[0].text.contains(QString::number(source.size())));
        f.platform.saveFileAnswers = {f.folder.path("out.txt")};
        f.page->button_pyzh4->click();
        QFile saved(f.folder.path("out.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Until the box is edited, the save writes the whole result rather than the cut text
        // shown, ending with CR LF.
        QCOMPARE(saved.readAll(), source.toUtf8() + "\r\n");
        // Once the learner edits the box, the box is what is saved.
        f.page->TntMemo10->setPlainText("edited");
        f.platform.saveFileAnswers = {f.folder.path("out.txt")};
        f.page->button_pyzh4->click();
        saved.close();
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("edited\r\n"));
    }

    void wordReadingIsTheLearnersChoiceKeptInTheOptions() {
        const struct {
            const char* options;  // nullptr: no option.ini
            bool ticked;
        } cases[] = {
            {nullptr, true},
            {"[pyzh]\r\nwords=1\r\n", true},
            {"[pyzh]\r\nwords=0\r\n", false},
            {"[other]\r\nwords=0\r\n", true},
        };
        for (const auto& c : cases) {
            Fixture f(Reading::WordsWithoutDictionary, c.options);
            QVERIFY2(f.page->check_pyzh_words->isChecked() == c.ticked, c.options);
        }
        Fixture f(Reading::WordsWithoutDictionary);
        QCOMPARE(f.page->check_pyzh_words->text(), U("按词注音"));
        // Each click on the check box must write the new state to option.ini at once, with 0 for
        // cleared and 1 for ticked.
        const IniFile options(f.folder.path("option.ini"));
        f.page->check_pyzh_words->click();
        QCOMPARE(options.read("pyzh", "words", "?"), QString("0"));
        f.page->check_pyzh_words->click();
        QCOMPARE(options.read("pyzh", "words", "?"), QString("1"));
        // The check box sits on the panel beside the output forms and under the progress bar.
        QCOMPARE(f.page->check_pyzh_words->parentWidget(), f.page->TntPanel10);
        QVERIFY(f.page->check_pyzh_words->x() > f.page->radio_pyzh2->geometry().right());
        QVERIFY(f.page->TntPanel10->rect().contains(f.page->check_pyzh_words->geometry()));
    }

    void convertsByWordsOrByCharacters_data() {
        QTest::addColumn<bool>("words");
        QTest::addColumn<bool>("withCharacters");
        QTest::addColumn<QString>("expected");
        // By words, 银行 takes its dictionary reading yín háng and 长 stands alone as cháng. 中国 is
        // not in the dictionary, so it falls back to the characters' main readings.
        QTest::newRow("by words") << true << false << U("yín háng cháng zhōng guó 。\nxué xí ");
        QTest::newRow("by words, characters with pinyin")
            << true << true << U("银yín 行háng 长cháng 中zhōng 国guó 。\n学xué 习xí ");
        // By characters, each one takes its main reading from the table: 行 xíng and 长 zhǎng.
        QTest::newRow("by characters")
            << false << false << U("yín xíng zhǎng zhōng guó 。\nxué xí ");
    }
    void convertsByWordsOrByCharacters() {
        QFETCH(bool, words);
        QFETCH(bool, withCharacters);
        QFETCH(QString, expected);
        Fixture f(Reading::Words);
        // The check box starts ticked here (no option.ini), so only the by-characters row clicks
        // it.
        if (f.page->check_pyzh_words->isChecked() != words) f.page->check_pyzh_words->click();
        (withCharacters ? f.page->radio_pyzh2 : f.page->radio_pyzh1)->setChecked(true);
        f.page->TntMemo9->setPlainText(U("银行长中国。\n学习"));
        f.page->button_pyzh1->click();
        QCOMPARE(f.result(), expected);
        QVERIFY(f.idle());
    }

    void wordReadingShowsProgressAndCancels() {
        Fixture f(Reading::Words);
        QVERIFY(f.page->check_pyzh_words->isChecked());
        f.page->TntMemo9->setPlainText(U("中国银行学习"));
        QList<int> values;
        // The bar is sampled in each pass, and the fourth pass cancels.
        f.pacer.onEvents = [&](int pass) {
            values << f.page->TntProgressBar1->value();
            if (pass == 4) f.page->button_pyzh5->click();
        };
        f.page->button_pyzh1->click();
        // In word reading the bar still moves one character at a time: 0 to 3 over four passes.
        QCOMPARE(values, QList<int>({0, 1, 2, 3}));
        // The units before the cancel, each read as in the whole text, with g.
        QCOMPARE(f.result(), U("zhōng guó yín háng "));
        QVERIFY(f.idle());
        f.pacer.onEvents = nullptr;
        f.page->button_pyzh1->click();
        // The rerun starts from the beginning rather than from where the cancel stopped.
        QCOMPARE(f.result(), U("zhōng guó yín háng xué xí "));
    }

    void withoutADictionaryWordsReadAsMainReadings() {
        Fixture f(Reading::WordsWithoutDictionary);
        QVERIFY(f.page->check_pyzh_words->isChecked());
        f.page->TntMemo9->setPlainText(U("银行中国"));
        f.page->button_pyzh1->click();
        // Without the dictionary, 行 reads xíng as on its own, and no message reports the missing
        // file.
        QCOMPARE(f.result(), U("yín xíng zhōng guó "));
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }

    void theDictionaryIsOpenedOnceAndShared() {
        Fixture f(Reading::Words);
        QVERIFY(!f.context->dictionary.path().isEmpty());
        f.page->TntMemo9->setPlainText(U("银行"));
        f.page->button_pyzh1->click();
        // The dictionary is opened lazily by the first conversion, so it is fetched only after one
        // has run.
        const std::shared_ptr<const OfflineDictionary> first = f.context->dictionary.get();
        QVERIFY(first);
        const WordPinyinConverter* converter = &f.context->wordPinyin();
        f.page->button_pyzh1->click();
        // The second conversion must reuse the same dictionary object and the same converter
        // instead of loading them again.
        QCOMPARE(f.context->dictionary.get().get(), first.get());
        QCOMPARE(&f.context->wordPinyin(), converter);
    }

    void quittingStopsAConversionAtOnce() {
        Fixture f;
        // 4000 characters, so the conversion would run for thousands of passes if quitting did not
        // stop it.
        f.page->TntMemo9->setPlainText(U("中国学习").repeated(1000));
        // The fake platform answers Yes to the quit confirmation.
        f.platform.answers = {Platform::Yes};
        f.pacer.onEvents = [&](int pass) {
            // Quit is confirmed during the second pass. At most one more pass may follow, and no
            // result may be written to the box.
            if (pass == 2) f.window->frame()->ConfirmQuit();
        };
        f.page->button_pyzh1->click();
        QVERIFY(f.context->quitting());
        QVERIFY(f.pacer.passes <= 3);   // no step ran after the quit was confirmed
        QVERIFY(f.result().isEmpty());  // and nothing more was shown
        QVERIFY(!f.page->converting());
    }
};

QTEST_MAIN(ConversionPageTest)
#include "conversion_page_test.moc"
