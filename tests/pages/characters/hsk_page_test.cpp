/*
 * Drives the HSK vocabulary page in a real window built by PageFixture, with a three-record table
 * under data/hsk and sound files for each syllable in it. HskFixture::page starts the window on
 * first use and only then installs HookPacer on the context's syllable reader, because the context
 * exists only after start(). The hook runs before each syllable is read, which lets a test call
 * the page's timer handler in the middle of a word's reading. The tests check which record is
 * shown, which syllables are played, how the previous and next buttons enable, how the show boxes
 * hide fields, and how automatic stepping waits for a reading to finish.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <functional>

#include "../pronunciation/page_fixture.h"
#include "pages/characters/hsk_page.h"
#include "pinyin/event_pacer.h"

using namespace velmora;
using velmora::testing::ClickWidget;
using velmora::testing::PageFixture;

namespace {

QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Runs a hook in the event pass before each syllable instead of real events.
class HookPacer : public EventPacer {
public:
    std::function<void()> onEvents;
    void processPendingEvents() override {
        // Runs before each syllable is played; with no hook the reading goes straight through.
        if (onEvents) onEvents();
    }
    bool wait(int) override { return true; }
};

struct HskFixture : PageFixture {
    HookPacer hooks;

    explicit HskFixture(bool withTable = true) {
        if (withTable) {
            // Three records numbered 1 to 3, with the record layout that ShowHskRecord cuts.
            folder.writeTable(QStringLiteral("data/hsk/cs.txt"),
                              U("1学习/动、名 /xué xí/learn; study/ v. 、n.  \\\r\n"
                                "2你好/叹 /nǐ hǎo/hello/ int.  \\\r\n"
                                "3大/形 /dà/big; large/ adj.  \\\r\n"),
                              true);
        }
        // One sound for each syllable in the table, named by toneless pinyin and tone number.
        addSounds({QStringLiteral("xue2"), QStringLiteral("xi2"), QStringLiteral("ni3"),
                   QStringLiteral("hao3"), QStringLiteral("da4")});
    }

    HskPage& page() {
        // The window is built once per fixture. Calling page() again only shows the page again and
        // keeps the pacer already set.
        if (!window) {
            start();
            context->syllables.setPacer(hooks);
        }
        window->ShowPage(QStringLiteral("hsk"));
        return *window->pageOf<HskPage>();
    }
};

}  // namespace

class HskPageTest : public QObject {
    Q_OBJECT

private slots:
    void firstStepShowsRecordOneAndReadsIt() {
        HskFixture f;
        HskPage& p = f.page();
        // Before any step the word box already holds record 1's word, while the number stays
        // unshown and the back button is disabled.
        QCOMPARE(p.hsk_nr->toPlainText(), U("学习"));
        QVERIFY(!p.hsk_pre->isEnabled());
        QVERIFY(p.radio_hsk1->isChecked() && p.radio_hsk3->isChecked() &&
                p.check_hsk1->isChecked());
        // Automatic stepping ticks every 2000 ms.
        QCOMPARE(p.Timer5->interval(), 2000);

        ClickWidget(p.hsk_next);
        QCOMPARE(p.hsk_xh->text(), QStringLiteral("1"));
        QCOMPARE(p.hsk_nr->toPlainText(), U("学习"));
        QCOMPARE(p.hsk_cx->toPlainText(), U("动、名 ( v. 、n. )"));
        QCOMPARE(p.hsk_py->text(), U("xué xí"));
        QCOMPARE(p.hsk_english->toPlainText(), U("learn; study"));
        QVERIFY(p.hsk_pre->isEnabled());
        // Stepping reads the word aloud one syllable file at a time, in order.
        QCOMPARE(f.played(), (QStringList{"xue2.mp3", "xi2.mp3"}));

        ClickWidget(p.hsk_next);
        QCOMPARE(p.hsk_nr->toPlainText(), U("你好"));
        QCOMPARE(p.hsk_cx->toPlainText(), U("叹 ( int. )"));
    }

    void orderModeStopsAtBothEnds() {
        HskFixture f;
        HskPage& p = f.page();
        // With check_hsk1 cleared, stepping plays nothing, as the last check of this test shows.
        p.check_hsk1->setChecked(false);
        for (int i = 0; i < 3; ++i) ClickWidget(p.hsk_next);
        QCOMPARE(p.hsk_xh->text(), QStringLiteral("3"));
        QVERIFY(p.hsk_next->isEnabled());
        ClickWidget(p.hsk_next);
        QCOMPARE(p.hsk_xh->text(), QStringLiteral("3"));
        QVERIFY(!p.hsk_next->isEnabled());
        // A tick still shows the last record again.
        p.Timer5Timer();
        QCOMPARE(p.hsk_nr->toPlainText(), U("大"));
        ClickWidget(p.hsk_pre);
        ClickWidget(p.hsk_pre);
        QCOMPARE(p.hsk_xh->text(), QStringLiteral("1"));
        QVERIFY(p.hsk_pre->isEnabled());
        ClickWidget(p.hsk_pre);
        QCOMPARE(p.hsk_xh->text(), QStringLiteral("1"));
        QVERIFY(!p.hsk_pre->isEnabled());
        QVERIFY(p.hsk_next->isEnabled());
        QVERIFY(f.played().isEmpty());
    }

    void backToOrderModeRestartsAfterRecordOne() {
        HskFixture f;
        HskPage& p = f.page();
        ClickWidget(p.radio_hsk2);
        // The draw 2 in random mode picks record 3, from a bound equal to the table's three
        // records.
        f.platform.randoms = {2};
        ClickWidget(p.hsk_next);
        QCOMPARE(p.hsk_xh->text(), QStringLiteral("3"));
        QCOMPARE(f.platform.randomBounds, QList<int>{3});
        ClickWidget(p.radio_hsk1);
        // Switching back to order mode does not change what is shown until the next step, which
        // then gives 2.
        QCOMPARE(p.hsk_xh->text(), QStringLiteral("3"));  // nothing shown yet
        ClickWidget(p.hsk_next);
        QCOMPARE(p.hsk_xh->text(), QStringLiteral("2"));
    }

    void showBoxesHideTheirFieldsOnly_data() {
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::newRow("number") << "check_hsk2"
                                << "label_hsk1"
                                << "hsk_xh";
        QTest::newRow("pinyin") << "check_hsk3"
                                << "label_hsk2"
                                << "hsk_py";
        QTest::newRow("part of speech") << "check_hsk4"
                                        << "label_hsk3"
                                        << "hsk_cx";
        QTest::newRow("English") << "check_hsk5"
                                 << "label_hsk4"
                                 << "hsk_english";
    }
    void showBoxesHideTheirFieldsOnly() {
        QFETCH(QString, check);
        QFETCH(QString, caption);
        QFETCH(QString, field);
        HskFixture f;
        HskPage& p = f.page();
        auto* box = p.widget()->findChild<QCheckBox*>(check);
        QWidget* label = p.widget()->findChild<QLabel*>(caption);
        QWidget* edit = p.widget()->findChild<QWidget*>(field);
        QVERIFY(box && label && edit);
        ClickWidget(box);
        // The caption and the field both hide, but the word box stays visible.
        QVERIFY(label->isHidden() && edit->isHidden());
        QVERIFY(!p.hsk_nr->isHidden());
        // Stepping on fills the hidden field too.
        ClickWidget(p.hsk_next);
        ClickWidget(p.hsk_next);
        // Hidden fields are still filled on each step, so unticking the box shows current data.
        QCOMPARE(p.hsk_cx->toPlainText(), U("叹 ( int. )"));
        QCOMPARE(p.hsk_py->text(), U("nǐ hǎo"));
        ClickWidget(box);
        QVERIFY(!label->isHidden() && !edit->isHidden());
    }

    void aTickDuringReadingWaitsForTheLastSyllable() {
        HskFixture f;
        HskPage& p = f.page();
        // radio_hsk4 starts Timer5; radio_hsk3 stops it again at the end.
        ClickWidget(p.radio_hsk4);
        QVERIFY(p.Timer5->isActive());
        // A tick arrives before each syllable read, three ticks in all.
        QStringList seen;
        int ticks = 0;
        f.hooks.onEvents = [&] {
            // Only the first three syllable passes tick, so the nested readings those ticks start
            // cannot tick again.
            if (++ticks > 3) return;
            p.Timer5Timer();
            seen << p.hsk_xh->text();
        };
        // The direct call shows record 1 and reads 学 then 习, and the hook's ticks fire before
        // those syllables and before 你 in the nested reading.
        p.Timer5Timer();
        // Before 学 the rest of the word waits: nothing. Before 习, the last syllable, the
        // next word is shown and read at once; before its 你 the tick waits again.
        QCOMPARE(seen, (QStringList{"1", "2", "2"}));
        QCOMPARE(p.hsk_xh->text(), QStringLiteral("2"));
        ClickWidget(p.radio_hsk3);
        QVERIFY(!p.Timer5->isActive());
    }

    void aMissingSyllablePausesAutomaticStepping() {
        HskFixture f;
        // With no file for ni3, reading 你好 stops at its first syllable.
        QFile::remove(f.mp3(QStringLiteral("ni3")));
        HskPage& p = f.page();
        ClickWidget(p.hsk_next);
        ClickWidget(p.hsk_next);  // 你好: the reading ends at the missing nǐ
        QCOMPARE(p.hsk_xh->text(), QStringLiteral("2"));
        // The unread rest is left pending, with a trailing space, and a tick with syllables still
        // pending must not step.
        QCOMPARE(f.context->syllables.PendingSyllables, U("hǎo "));
        p.Timer5Timer();
        QCOMPARE(p.hsk_xh->text(), QStringLiteral("2"));
        // A manual step whose reading reaches its last syllable lets the ticks go on.
        ClickWidget(p.hsk_pre);
        QVERIFY(f.context->syllables.PendingSyllables.isEmpty());
        p.Timer5Timer();
        QCOMPARE(p.hsk_xh->text(), QStringLiteral("2"));
        QCOMPARE(p.hsk_nr->toPlainText(), U("你好"));
    }

    void aMissingTableShowsEmptyFields() {
        HskFixture f(false);
        HskPage& p = f.page();
        // With no table file, stepping gives empty fields, "()" for the part of speech, and no
        // sound.
        ClickWidget(p.hsk_next);
        QCOMPARE(p.hsk_xh->text(), QString());
        QCOMPARE(p.hsk_nr->toPlainText(), QString());
        QCOMPARE(p.hsk_cx->toPlainText(), QStringLiteral("()"));
        QVERIFY(f.played().isEmpty());
        ClickWidget(p.radio_hsk2);
        ClickWidget(p.hsk_pre);
        QCOMPARE(p.hsk_py->text(), QString());
        // An empty table draws no random number, even in random mode.
        QVERIFY(f.platform.randomBounds.isEmpty());
    }

    void englishCaptionsMoveTheFieldsRight() {
        HskFixture f;
        HskPage& p = f.page();
        p.ApplyLanguageGeometry(LanguageAction::English);
        QCOMPARE(p.hsk_xh->x(), 128);
        QCOMPARE(p.hsk_english->width(), 176);
        // Japanese has no geometry of its own, so the English positions stay until Chinese sets
        // left 60 and width 245.
        p.ApplyLanguageGeometry(LanguageAction::Japanese);  // keeps them
        QCOMPARE(p.hsk_py->x(), 128);
        p.ApplyLanguageGeometry(LanguageAction::SimplifiedChinese);
        QCOMPARE(p.hsk_cx->x(), 60);
        QCOMPARE(p.hsk_xh->width(), 245);
    }
};

QTEST_MAIN(HskPageTest)
#include "hsk_page_test.moc"
