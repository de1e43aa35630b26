/*
 * Drives CharacterStudyPage through a PageFixture whose folder holds a small list and its tables.
 * The tests click widgets or call the page's handlers directly, then check the labels, the sounds
 * played, the message boxes and the bookmark stored under dzxx/wz in option.ini. StudyFixture
 * starts the window only when page() is first called, so a test can write option.ini beforehand.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "../pronunciation/page_fixture.h"
#include "pages/characters/character_study_page.h"

using namespace velmora;
using velmora::testing::ClickWidget;
using velmora::testing::PageFixture;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A list of three characters with their tables; 国 reads with the script g, 二 has no
// line of all readings, and 三's sound name would lead out of the sound folder.
struct StudyFixture : PageFixture {
    // The default list holds four characters, each followed by a space.
    explicit StudyFixture(const QString& list = U("一 国 二 三 ")) {
        folder.writeTable(QStringLiteral("data/xxnr/3500.txt"), list, false);
        folder.writeTable(QStringLiteral("data/py/py.txt"), U(" 一yī 国ɡuó 二èr 三sān \r\n"), true);
        // 三's sound name "../sa" is one that IsPlainSoundName refuses.
        folder.writeTable(QStringLiteral("data/py/ws.txt"), U(" 一yi1 国guo2 二er4 三../sa \r\n"),
                          true);
        folder.writeTable(
            QStringLiteral("data/py/hzjm.txt"),
            U("部首 笔画 结构 英语 组词\r\n一 一 1 独体 一 one [一个 一些\r\n"
              "国 囗 8 全包围 国 country [国家 中国\r\n二 二 2 独体 二 two [二月\r\n"),
            true);
        // 二 has no line here, so its box of readings falls back to the reading shown.
        folder.writeTable(QStringLiteral("data/py/dzjm.txt"), U("一yī\r\n国ɡuó\r\n三sān\r\n"),
                          true);
        // Only these three sounds exist; 三 has none.
        addSounds({QStringLiteral("yi1"), QStringLiteral("guo2"), QStringLiteral("er4")});
    }

    CharacterStudyPage& page() {
        // Starting here, not in the constructor, lets a test write option.ini first.
        if (!window) start();
        window->ShowPage(QStringLiteral("dzxx"));
        return *window->pageOf<CharacterStudyPage>();
    }
    // Gives "(absent)" when the key is missing, the same marker the bookmark rows use.
    QString option() const {
        return context->options().read(QStringLiteral("dzxx"), QStringLiteral("wz"),
                                       QStringLiteral("(absent)"));
    }
};

}  // namespace

class CharacterStudyPageTest : public QObject {
    Q_OBJECT

private slots:
    void startsOnTheFirstCharacterWithTheFormsChoices() {
        StudyFixture f;
        CharacterStudyPage& p = f.page();
        QCOMPARE(p.lbl_hz->text(), U("一"));
        QCOMPARE(p.lbl_py->text(), U("yī"));
        QCOMPARE(p.xx_bs->text(), U("一"));
        QCOMPARE(p.xx_zc->toPlainText(), U("一个 一些"));
        QVERIFY(!p.dzxx_pre->isEnabled());
        QVERIFY(p.dzxx_next->isEnabled());
        QVERIFY(p.radio_dzxx1->isChecked());
        QVERIFY(p.radio_dzxx3->isChecked());
        QVERIFY(p.check_dzxx1->isChecked());
        QVERIFY(p.check_dzxx2->isChecked());
        QVERIFY(!p.Timer4->isActive());
        // The automatic-step timer has a 2000 ms interval but stays off until its radio is chosen,
        // and opening the page plays nothing.
        QCOMPARE(p.Timer4->interval(), 2000);
        QVERIFY(f.played().isEmpty());
    }

    void stepsShowTheExplanationAndReadAloud() {
        StudyFixture f;
        CharacterStudyPage& p = f.page();
        ClickWidget(p.dzxx_next);
        QCOMPARE(p.lbl_hz->text(), U("国"));
        QCOMPARE(p.lbl_py->text(), U("guó"));  // forward: script g replaced
        QCOMPARE(p.xx_py->text(), U("ɡuó"));   // all readings as stored
        QCOMPARE(p.xx_bh->text(), U("8"));
        QCOMPARE(p.xx_jg->text(), U("全包围"));
        QCOMPARE(p.xx_zc->toPlainText(), U("国家 中国"));
        // The played file is the ws.txt name plus ".mp3".
        QCOMPARE(f.played(), QStringList{"guo2.mp3"});
        QVERIFY(p.dzxx_pre->isEnabled());
        // The second character is at position 3.
        QCOMPARE(f.context->CharListPosition, 3);

        ClickWidget(p.dzxx_next);
        QCOMPARE(p.lbl_hz->text(), U("二"));
        QCOMPARE(p.xx_py->text(), U("èr"));  // no line of all readings: the reading shown
        ClickWidget(p.dzxx_pre);
        QCOMPARE(p.lbl_py->text(), U("ɡuó"));  // backward: as stored
        QVERIFY(p.dzxx_pre->isEnabled());
        ClickWidget(p.dzxx_pre);
        QCOMPARE(p.lbl_hz->text(), U("一"));
        QVERIFY(!p.dzxx_pre->isEnabled());
        // Every step plays its sound, backward steps included.
        QCOMPARE(f.played(), (QStringList{"guo2.mp3", "er4.mp3", "guo2.mp3", "yi1.mp3"}));
        QVERIFY(f.platform.messageBoxes.isEmpty());

        // Without reading aloud nothing plays; without the pinyin box only the label hides.
        f.clearEvents();
        p.check_dzxx2->setChecked(false);
        ClickWidget(p.check_dzxx1);
        QVERIFY(p.lbl_py->isHidden());
        ClickWidget(p.dzxx_next);
        // The explanation box is still filled while the pinyin label is hidden.
        QCOMPARE(p.xx_py->text(), U("ɡuó"));
        QVERIFY(f.played().isEmpty());
        ClickWidget(p.check_dzxx1);
        QVERIFY(!p.lbl_py->isHidden());
    }

    void aSoundNameLeadingElsewhereIsReportedByDirection() {
        StudyFixture f(U("一 三 国 "));
        CharacterStudyPage& p = f.page();
        // The first step reaches 三, whose sound name is refused.
        ClickWidget(p.dzxx_next);
        QCOMPARE(p.lbl_hz->text(), U("三"));
        QCOMPARE(p.lbl_py->text(), U("sān"));  // the step goes on after the message
        ClickWidget(p.dzxx_next);
        // Going on to 国 and back to 三 gives the message for the backward direction.
        ClickWidget(p.dzxx_pre);
        QCOMPARE(p.lbl_hz->text(), U("三"));
        QCOMPARE(f.platform.messageTexts(),
                 (QStringList{"A specified file don''t exist!",
                              U("没有找到指定的文件，请检查程序是否完整!")}));
        // 三 never plays; only 国's sound does.
        QCOMPARE(f.played(), QStringList{"guo2.mp3"});
    }

    void automaticSteppingRunsOnOtherPagesAndStopsAtTheEnd() {
        StudyFixture f;
        CharacterStudyPage& p = f.page();
        ClickWidget(p.radio_dzxx4);
        QVERIFY(p.Timer4->isActive());
        // Timer ticks are simulated by direct calls, and they still step while another page is
        // shown.
        f.window->ShowPage(QStringLiteral("pyzh"));
        p.Timer4Timer();
        QCOMPARE(p.lbl_hz->text(), U("国"));
        QVERIFY(p.Timer4->isActive());
        p.Timer4Timer();
        p.Timer4Timer();
        QCOMPARE(p.lbl_hz->text(), U("三"));
        // Past the last character the timer stops and the page stays where it is.
        p.Timer4Timer();
        QCOMPARE(p.lbl_hz->text(), U("三"));
        QVERIFY(!p.Timer4->isActive());
        // When the timer stops at the end, the radio falls back to radio_dzxx3.
        QVERIFY(p.radio_dzxx3->isChecked());
        QVERIFY(!p.dzxx_next->isEnabled());

        f.window->ShowPage(QStringLiteral("dzxx"));
        ClickWidget(p.radio_dzxx4);
        QVERIFY(p.Timer4->isActive());
        ClickWidget(p.radio_dzxx3);
        QVERIFY(!p.Timer4->isActive());
    }

    void bookmarkSavesAndOpens_data() {
        QTest::addColumn<QString>("stored");  // "(absent)": no key
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("messages");
        QTest::newRow("absent") << "(absent)" << U("一") << 0;
        QTest::newRow("first") << "-1" << U("一") << 0;
        QTest::newRow("second") << "1" << U("国") << 0;
        // 999999 is far past a four-character list and opens the last character.
        QTest::newRow("far past the end") << "999999" << U("三") << 0;
        QTest::newRow("not a number") << "abc" << U("二") << 1;  // stays where it was
    }
    void bookmarkSavesAndOpens() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(int, messages);
        StudyFixture f;
        if (stored != QLatin1String("(absent)")) {
            f.folder.writeText(QStringLiteral("option.ini"),
                               QStringLiteral("[dzxx]\r\nwz=") + stored + "\r\n");
        }
        CharacterStudyPage& p = f.page();
        p.check_dzxx2->setChecked(false);  // 三's sound name has a message of its own
        ClickWidget(p.dzxx_next);
        // The bookmark is opened from 二, the third character, so every row starts at the same
        // place.
        ClickWidget(p.dzxx_next);  // 二
        ClickWidget(p.button_dzxx2);
        QCOMPARE(p.lbl_hz->text(), shown);
        QCOMPARE(f.platform.messageBoxes.size(), messages);
        // The message quotes the stored text.
        if (messages) QVERIFY(f.platform.messageTexts().first().contains(stored));
    }

    void bookmarkRoundTrip() {
        StudyFixture f;
        CharacterStudyPage& p = f.page();
        ClickWidget(p.button_dzxx1);
        // On the first character, saving writes -1.
        QCOMPARE(f.option(), QStringLiteral("-1"));
        ClickWidget(p.dzxx_next);
        ClickWidget(p.button_dzxx1);
        // At position 3, saving writes 1, two less than the position.
        QCOMPARE(f.option(), QStringLiteral("1"));
        ClickWidget(p.dzxx_next);
        ClickWidget(p.button_dzxx2);
        // Opening the saved 1 from 二 returns to 国 at position 3.
        QCOMPARE(p.lbl_hz->text(), U("国"));
        QCOMPARE(f.context->CharListPosition, 3);
    }

    void missingOrOddListsNeverHang_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("random");
        QTest::newRow("no list") << QString() << false;
        QTest::newRow("no list, random") << QString() << true;
        // "一 国" has no trailing space after its last character.
        QTest::newRow("odd length") << U("一 国") << false;
        QTest::newRow("one character, random") << U("一") << true;
    }
    void missingOrOddListsNeverHang() {
        QFETCH(QString, list);
        QFETCH(bool, random);
        StudyFixture f(list);
        CharacterStudyPage& p = f.page();
        // radio_dzxx2 is checked for the random rows.
        p.radio_dzxx2->setChecked(random);
        // The actions themselves, also where their buttons are disabled.
        for (int i = 0; i < 5; ++i) {
            p.Timer4Timer();
            p.dzxx_preClick();
        }
        QVERIFY(f.context->CharListPosition >= -1);
        // For "一 国" the upper bound is 3, the list's length.
        QVERIFY(f.context->CharListPosition <= qMax(1, int(list.size())));
        // The page must end on the list's first character, or show nothing when there is no list.
        QCOMPARE(p.lbl_hz->text(), list.left(1));
    }
};

QTEST_MAIN(CharacterStudyPageTest)
#include "character_study_page_test.moc"
