// The dictionary page against loopback web dictionaries serving fixture pages, and with the
// offline dictionary when no host is set.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <condition_variable>
#include <mutex>

#include "dictionary/busy_picture.h"
#include "dictionary/dictionary_page.h"
#include "fixture.h"
#include "pages/pronunciation/page_fixture.h"
#include "services/text_files.h"
#include "support/loopback_server.h"
#include "support/qt_fault_sweep.h"
#include "web_pages.h"

using namespace velmora;
using velmora::testing::U8;

namespace {

// A web dictionary on the loopback: answers every request with its page and remembers the
// request targets exactly as they arrived.
struct WebDictionaryServer {
    // The loopback server runs its handlers on its own thread, so every field below that the
    // handler reads or writes is guarded by the mutex.
    testing::LoopbackServer server;
    // Shared between the server thread and the test thread; serve(), serveBytes(), requests() and
    // the handler all take it.
    std::mutex mutex;
    // req.target is stored unparsed, so tests compare the exact percent-encoding and query string
    // the page sent.
    std::vector<std::string> targets;
    std::string page;
    // serve() resets this on each call through its default argument; serveBytes() always sets it
    // explicitly.
    std::string contentType = "text/html; charset=utf-8";

    WebDictionaryServer() {
        // Catch-all GET handler: every path gets the current page with the current content type,
        // so a wrong URL shows up only in requests(), not as a 404.
        server.server().Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::lock_guard lock(mutex);
            targets.push_back(req.target);
            res.set_content(page, contentType);
        });
    }
    void serve(const QString& text, const std::string& type = "text/html; charset=utf-8") {
        const std::lock_guard lock(mutex);
        // toStdString() yields UTF-8, so a QString page goes out as UTF-8 bytes matching the
        // default charset.
        page = text.toStdString();
        contentType = type;
    }
    // Sends the bytes unchanged, which lets a test declare one charset and send bytes in another.
    void serveBytes(const std::string& bytes, const std::string& type) {
        const std::lock_guard lock(mutex);
        page = bytes;
        contentType = type;
    }
    // Copies the targets under the lock so the test can read them while the server thread may
    // still append; an empty list means no request arrived.
    QStringList requests() {
        const std::lock_guard lock(mutex);
        QStringList out;
        for (const std::string& t : targets) out << QString::fromStdString(t);
        return out;
    }
};

// Each Fixture builds a fresh program folder: option.ini and the offline dictionary file are
// written before start(), then the window is brought up on the dictionary page.
struct Fixture : testing::PageFixture {
    DictionaryPage* page = nullptr;

    // option.ini as given; the page is entered as from its navigation item.
    explicit Fixture(const QString& options = QString()) {
        // A null QString writes no option.ini at all, which the tests use for the no-host case;
        // any non-null text, even an empty one, is written as given.
        if (!options.isNull()) folder.writeText("option.ini", options);
        // The offline dictionary file is present in every fixture, so a look-up without a host has
        // it to answer from.
        folder.writeBytes("data/dict/cedict.bin", testing::SmallDictionary().bytes());
        start();
        window->ShowPage("zd");
        page = window->pageOf<DictionaryPage>();
        // Caps each web look-up at three seconds so a failing host cannot hold a test long; single
        // tests lower or raise it.
        page->requestOptions.totalTimeoutMs = 3000;
    }
    static QString hosts(const QString& host, const char* select = "1") {
        return QStringLiteral("[dict]\r\nselect=%1\r\n[site]\r\ndreye=%2\r\ngoogle=%2\r\n")
            .arg(QString::fromLatin1(select), host);
    }

    // Uses a real click on the search button, so the page's own handler starts the look-up as it
    // would for a user.
    void lookUp(const QString& word) {
        page->chineseword->setText(word);
        QTest::mouseClick(page->search, Qt::LeftButton);
    }
    // Waits until the look-up has ended on the page.
    bool settled() {
        // Waits for both the look-up flag to clear and the busy picture (Image29) to hide, so a
        // test never reads the memo between the two; gives up after ten seconds and returns false,
        // which fails the caller's QVERIFY.
        return QTest::qWaitFor(
            [this] { return !page->lookupRunning() && page->Image29->isHidden(); }, 10000);
    }
    // Read-only views: the memo holds meanings or "Network error.", lblPinyin the pinyin,
    // lblZidian the service label, and cmbLeibie's index the direction (0 Chinese->English, 1
    // English->Chinese).
    QString memo() const { return page->memo_jieshi->toPlainText(); }
    QString pinyin() const { return page->lblPinyin->text(); }
    QString service() const { return page->lblZidian->text(); }
    int direction() const { return page->cmbLeibie->currentIndex(); }
};

// Turns CRLF into LF so expected meanings texts compare with the memo's plain text line by line.
QString Lf(QString text) {
    return text.replace("\r\n", "\n");
}

}  // namespace

// Each slot builds its own Fixture, so no option.ini or page state carries from one test into the
// next.
class DictionaryPageTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the direction combo, labels and fonts of a page on which no look-up has run yet.
    void startsEmptyWithItsControls() {
        Fixture f;
        DictionaryPage* p = f.page;
        QCOMPARE(p->cmbLeibie->count(), 2);
        QCOMPARE(p->cmbLeibie->itemText(0), QStringLiteral("Chinese->English"));
        QCOMPARE(p->cmbLeibie->itemText(1), QStringLiteral("English->Chinese"));
        QCOMPARE(f.direction(), 0);
        QVERIFY(p->Image29->isHidden());
        QVERIFY(p->lblPinyin->text().isEmpty());
        QVERIFY(f.memo().isEmpty());
        QCOMPARE(p->lblPinyin->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(p->lblPinyin->font().pixelSize(), 24);
        QCOMPARE(p->dic_1->text(), U8("请输入要查询的字或词："));
        QCOMPARE(p->dic_3->text(), U8("解释"));
        QCOMPARE(p->TntLabel2->text(), QStringLiteral("Chinese - English"));
        QCOMPARE(p->TntLabel6->text(), QStringLiteral("Chinese - English"));
        // Without a host the look-ups are offline, and the label says so from the start.
        QCOMPARE(f.service(), QStringLiteral("Search with CC-CEDICT"));
        // Port 1 on the loopback is never contacted here: only the label is read, which names the
        // web service as soon as a host is set.
        Fixture web(Fixture::hosts("http://127.0.0.1:1"));
        QCOMPARE(web.service(), QStringLiteral("Search with Dr.eye"));
    }

    // The host is unreachable, so any request would turn the memo into "Network error."; the
    // unchanged memo and idle page show the empty word was refused before any network step.
    void anEmptyWordAsksForOne() {
        Fixture f(Fixture::hosts("http://127.0.0.1:1"));
        f.page->memo_jieshi->setPlainText("kept");
        f.lookUp(QString());
        // Exactly one box, an information box with only an OK button.
        QCOMPARE(f.platform.messageTexts(), QStringList({"Please input a word."}));
        QCOMPARE(f.platform.messageBoxes[0].icon, Platform::Icon::Information);
        QCOMPARE(f.platform.messageBoxes[0].buttons, int(Platform::Ok));
        QVERIFY(f.page->Image29->isHidden());
        QVERIFY(!f.page->lookupRunning());
        QCOMPARE(f.memo(), QStringLiteral("kept"));
    }

    // Each row gives the select value, the typed word, the direction the page must end in, the
    // page the server returns, the one request target expected, and the label and memo texts
    // expected.
    void bothServicesInBothDirections_data() {
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("memo");
        // The select=1 service percent-encodes the word's UTF-8 bytes and marks the direction in
        // the path: --00-- for Chinese->English, --01-- for English->Chinese.
        QTest::newRow("Dr.eye Chinese") << "1" << U8("中国") << 0 << testing::DrEyeChinesePage()
                                        << "/ews/%E4%B8%AD%E5%9B%BD--00--.html"
                                        << "Search with Dr.eye" << testing::DrEyeChinesePinyin()
                                        << testing::DrEyeChineseMeaningsText();
        // Even plain ASCII is percent-encoded byte by byte here, "study" becoming %73%74%75%64%79;
        // the English page yields no pinyin.
        QTest::newRow("Dr.eye English")
            << "1"
            << "study" << 1 << testing::DrEyeEnglishPage() << "/ews/%73%74%75%64%79--01--.html"
            << "Search with Dr.eye"
            << "" << testing::DrEyeEnglishMeaningsText();
        // The Google request puts the encoded word in text= and sets sl and tl by direction: zh-CN
        // to en here, en to zh-CN in the next row.
        QTest::newRow("Google Chinese")
            << "2" << U8("中国") << 0 << testing::GooglePage()
            << "/translate_t?hl=&ie=UTF-8&text=%E4%B8%AD%E5%9B%BD&sl=zh-CN&tl=en"
            << "Search with google" << U8("Zhōngguó") << testing::GoogleMeaningsText();
        // Both Google rows read the same page, so pinyin and meanings match in either direction.
        QTest::newRow("Google English")
            << "2"
            << "China" << 1 << testing::GooglePage()
            << "/translate_t?hl=&ie=UTF-8&text=China&sl=en&tl=zh-CN"
            << "Search with google" << U8("Zhōngguó") << testing::GoogleMeaningsText();
    }
    void bothServicesInBothDirections() {
        QFETCH(QString, select);
        QFETCH(QString, word);
        QFETCH(int, direction);
        QFETCH(QString, page);
        QFETCH(QString, request);
        QFETCH(QString, service);
        QFETCH(QString, pinyin);
        QFETCH(QString, memo);
        // Started before the Fixture so its base URL can go into option.ini.
        WebDictionaryServer web;
        // Google English->Chinese pages are read as GBK whatever they declare.
        if (select == "2" && direction == 1) {
            // Declaring UTF-8 over GB18030 bytes means only the page's GBK rule can turn these
            // bytes back into the expected memo.
            web.serveBytes(EncodeBytes(page, ByteEncoding::Gb18030).toStdString(),
                           "text/html; charset=utf-8");
        } else {
            web.serve(page);
        }
        // qPrintable's buffer lives until the end of this full expression, and hosts() copies it
        // through fromLatin1 before then.
        Fixture f(Fixture::hosts(web.server.base(), qPrintable(select)));
        f.lookUp(word);
        // The busy picture is already showing after the click returned, so the look-up is still
        // under way at this point.
        QVERIFY(!f.page->Image29->isHidden());
        QVERIFY(f.settled());
        // Exactly one request, with the exact target from the row.
        QCOMPARE(web.requests(), QStringList({request}));
        QCOMPARE(f.direction(), direction);
        QCOMPARE(f.service(), service);
        QCOMPARE(f.pinyin(), pinyin);
        QCOMPARE(f.memo(), Lf(memo));
    }

    void selectValuesChooseTheService_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<QString>("service");
        // %1 is filled with the server's base URL when the Fixture is built; QString::arg replaces
        // both occurrences.
        const QString hostLines = "[site]\r\ndreye=%1\r\ngoogle=%1\r\n";
        QTest::newRow("1") << "[dict]\r\nselect=1\r\n" + hostLines << "Search with Dr.eye";
        QTest::newRow("2") << "[dict]\r\nselect=2\r\n" + hostLines << "Search with google";
        // An empty select chooses google, while a missing [dict] section falls back to the
        // select=1 service.
        QTest::newRow("empty") << "[dict]\r\nselect=\r\n" + hostLines << "Search with google";
        QTest::newRow("missing") << hostLines << "Search with Dr.eye";
    }
    void selectValuesChooseTheService() {
        QFETCH(QString, options);
        QFETCH(QString, service);
        WebDictionaryServer web;
        web.serve(testing::PlainPage());
        Fixture f(options.arg(web.server.base()));
        f.lookUp(U8("中"));
        QVERIFY(f.settled());
        QCOMPARE(f.service(), service);
        // value(0) yields an empty string when no request arrived, which fails the startsWith
        // check and prints the empty target.
        const QString request = web.requests().value(0);
        // The request path tells the two services apart: /ews/ for the select=1 service,
        // /translate_t? for google.
        QVERIFY2(request.startsWith(service.endsWith("Dr.eye") ? "/ews/" : "/translate_t?"),
                 qPrintable(request));
    }

    // option.ini is rewritten between two look-ups without a new Fixture, and the second look-up
    // must follow the new select.
    void theChoiceIsReadAfreshForEveryLookup() {
        WebDictionaryServer web;
        web.serve(testing::PlainPage());
        Fixture f(Fixture::hosts(web.server.base(), "1"));
        f.lookUp(U8("中"));
        QVERIFY(f.settled());
        f.folder.writeText("option.ini", Fixture::hosts(web.server.base(), "2"));
        f.lookUp(U8("中"));
        QVERIFY(f.settled());
        QCOMPARE(f.service(), QStringLiteral("Search with google"));
        QCOMPARE(web.requests().size(), 2);
    }

    // Setting the text alone sends nothing; Return or the keypad Enter in the word box starts the
    // look-up.
    void enterInTheWordStartsALookup() {
        WebDictionaryServer web;
        web.serve(testing::DrEyeChinesePage());
        Fixture f(Fixture::hosts(web.server.base()));
        f.page->chineseword->setFocus();
        f.page->chineseword->setText(U8("中国"));
        QVERIFY(web.requests().isEmpty());
        QTest::keyClick(f.page->chineseword, Qt::Key_Return);
        QVERIFY(f.settled());
        QCOMPARE(web.requests(), QStringList({"/ews/%E4%B8%AD%E5%9B%BD--00--.html"}));
        QCOMPARE(f.memo(), Lf(testing::DrEyeChineseMeaningsText()));
        // The keypad's Enter too.
        QTest::keyClick(f.page->chineseword, Qt::Key_Enter);
        QVERIFY(f.settled());
        // The same word is submitted a second time, giving a second request.
        QCOMPARE(web.requests().size(), 2);
    }

    // The first letter decides: "hello" switches the combo to English->Chinese, and later words,
    // even Chinese ones or digits, leave it there.
    void aLatinFirstLetterTurnsTheDirectionForGood() {
        WebDictionaryServer web;
        web.serve(testing::PlainPage());
        Fixture f(Fixture::hosts(web.server.base()));
        f.lookUp("hello");
        QVERIFY(f.settled());
        QCOMPARE(f.direction(), 1);
        // Nothing turns it back: a Chinese word now goes English->Chinese.
        f.lookUp(U8("中国"));
        QVERIFY(f.settled());
        QCOMPARE(f.direction(), 1);
        // Digits do not count as Chinese either, so "1999" also goes out with --01--.
        f.lookUp("1999");
        QVERIFY(f.settled());
        QCOMPARE(web.requests(), QStringList({"/ews/%68%65%6C%6C%6F--01--.html",
                                              "/ews/%E4%B8%AD%E5%9B%BD--01--.html",
                                              "/ews/%31%39%39%39--01--.html"}));
        // The learner may turn it back.
        f.page->cmbLeibie->setCurrentIndex(0);
        f.lookUp(U8("中国"));
        QVERIFY(f.settled());
        // After the manual change the same Chinese word goes out with --00-- again.
        QCOMPARE(web.requests().last(), "/ews/%E4%B8%AD%E5%9B%BD--00--.html");
    }

    // An empty host means the test picks a local server by what: the SilentServer for "silent",
    // the configurable server for the rest; "refused" uses RefusingBase instead.
    void everyFailureSaysNetworkError_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("what");
        QTest::newRow("refused") << testing::RefusingBase() << "";
        QTest::newRow("status") << ""
                                << "status";
        QTest::newRow("huge") << ""
                              << "huge";
        QTest::newRow("silent") << ""
                                << "silent";
        QTest::newRow("charset") << ""
                                 << "charset";
    }
    void everyFailureSaysNetworkError() {
        QFETCH(QString, host);
        QFETCH(QString, what);
        testing::LoopbackServer server;
        testing::SilentServer silent;
        // The handler captures what by reference; what is declared before server, so it outlives
        // the server and every request the handler serves.
        server.server().Get(R"(/.*)", [&what](const httplib::Request&, httplib::Response& res) {
            if (what == "status") {
                // A 404 that still carries a full page: the look-up must fail on the status alone.
                res.status = 404;
                res.set_content(testing::DrEyeChinesePage().toStdString(), "text/html");
            } else if (what == "charset") {
                // The same page under a charset name nothing can decode.
                res.set_content(testing::DrEyeChinesePage().toStdString(),
                                "text/html; charset=x-unknown");
            } else {
                // Twenty megabytes of a page with all the markers in front.
                res.set_chunked_content_provider(
                    "text/html", [](size_t offset, httplib::DataSink& sink) {
                        // Static locals are built once on the first call and shared by every later
                        // call.
                        static const std::string head = testing::DrEyeChinesePage().toStdString();
                        static const std::string filler(64 * 1024, ' ');
                        if (offset >= 20u * 1024 * 1024) {
                            sink.done();
                        } else {
                            sink.write(offset == 0 ? head.data() : filler.data(),
                                       offset == 0 ? head.size() : filler.size());
                        }
                        // Returning true keeps the provider going; only sink.done() ends the
                        // response.
                        return true;
                    });
            }
        });
        if (host.isEmpty()) host = what == "silent" ? silent.base() : server.base();
        Fixture f(Fixture::hosts(host));
        // Half a second is the whole budget here, and it is what ends the silent server case.
        f.page->requestOptions.totalTimeoutMs = 500;
        f.lookUp(U8("中国"));
        QVERIFY(!f.page->Image29->isHidden());
        QVERIFY(f.settled());
        QCOMPARE(f.memo(), QStringLiteral("Network error."));
        QVERIFY(f.page->Image29->isHidden());
        // A failed web look-up keeps the web service label; it does not fall back to the offline
        // dictionary.
        QCOMPARE(f.service(), QStringLiteral("Search with Dr.eye"));
    }

    // The silent server never answers, so the look-up lasts the whole 1.5 s budget; meanwhile the
    // test checks that the event loop still runs.
    void theWindowAnswersWhileAServerStalls() {
        testing::SilentServer silent;
        Fixture f(Fixture::hosts(silent.base()));
        f.page->requestOptions.totalTimeoutMs = 1500;
        f.lookUp(U8("中国"));
        // Events are served meanwhile: a timer fires, typing reaches the word box.
        bool fired = false;
        // The 50 ms timer can fire only if the event loop runs while the look-up is under way.
        QTimer::singleShot(50, [&fired] { fired = true; });
        QVERIFY(QTest::qWaitFor([&fired] { return fired; }, 1000));
        // Still running after the timer fired, so events were served during the look-up and not
        // after it.
        QVERIFY(f.page->lookupRunning());
        // keyClicks types at the cursor, which setText left at the end, giving 中国x.
        QTest::keyClicks(f.page->chineseword, "x");
        QCOMPARE(f.page->chineseword->text(), U8("中国x"));
        QVERIFY(!f.page->Image29->isHidden());
        // Ends only when the 1.5 s budget runs out.
        QVERIFY(f.settled());
        QCOMPARE(f.memo(), QStringLiteral("Network error."));
    }

    // Every way a host can misbehave: the meanings show exactly when the page came whole,
    // every other end says "Network error.", the window keeps serving events meanwhile, and no
    // look-up thread outlives its page.
    void everyHostFaultEndsInTheMeaningsOrNetworkError() {
        using testing::FaultServer;
        // Runs one fault case; delivers says whether that fault still lets the whole page arrive.
        // LoopWatch records the longest pause of the event loop during the look-up, which must
        // stay below kBlockedLoopMs, and no case may raise a message box.
        auto check = [](FaultServer::Fault fault, bool delivers) {
            FaultServer host(fault, testing::DrEyeChinesePage().toUtf8());
            // Sets the pause between trickled pieces to one millisecond.
            host.trickleGap = std::chrono::milliseconds(1);
            Fixture f(Fixture::hosts(host.base()));
            f.page->requestOptions.totalTimeoutMs = 1500;
            testing::LoopWatch watch;
            f.lookUp(U8("中国"));
            QVERIFY(f.settled());
            QVERIFY2(watch.longestGapMs() < testing::kBlockedLoopMs,
                     qPrintable(QString::number(watch.longestGapMs())));
            QCOMPARE(f.memo(), delivers ? Lf(testing::DrEyeChineseMeaningsText())
                                        : QStringLiteral("Network error."));
            QCOMPARE(f.pinyin(), delivers ? testing::DrEyeChinesePinyin() : QString());
            QVERIFY(f.platform.messageBoxes.isEmpty());
        };
        // SweepHostFaultsQt runs check for each fault and reports thread counts before and after;
        // equal counts mean every look-up thread ended with its page.
        const testing::SweepThreads threads = testing::SweepHostFaultsQt(check);
        QCOMPARE(threads.after, threads.before);
    }

    // With only the pinyin marker found, or meanings made only of blanks and line breaks, the memo
    // shows the pinyin instead; with neither, it stays empty.
    void anEmptyResultShowsThePinyin() {
        WebDictionaryServer web;
        // The pinyin marker without the meanings' markers.
        web.serve("<span class=\"yinbiao\">zhōng</span><div class=\"pinyin\">no end comment");
        Fixture f(Fixture::hosts(web.server.base()));
        f.lookUp(U8("中"));
        QVERIFY(f.settled());
        QCOMPARE(f.pinyin(), U8("zhōng"));
        QCOMPARE(f.memo(), U8("zhōng"));
        // Meanings of blanks and line breaks only count as empty.
        web.serve(
            "<span class=\"yinbiao\">zhōng</span><div class=\"pinyin\"> <br /></div>\r\n<!--");
        // The same word again, after serve() swapped the page between the two look-ups.
        f.lookUp(U8("中"));
        QVERIFY(f.settled());
        QCOMPARE(f.memo(), U8("zhōng"));
        // Dr.eye English->Chinese never has pinyin: the memo stays empty.
        web.serve(testing::PlainPage());
        f.lookUp("study");
        QVERIFY(f.settled());
        QVERIFY(f.pinyin().isEmpty());
        QVERIFY(f.memo().isEmpty());
    }

    // The pinyin marker matches but the meaning markers come in an order the page does not accept,
    // so the pinyin stands in for the meanings.
    void googleMarkersInTheWrongOrderGiveThePinyinOnly() {
        WebDictionaryServer web;
        web.serve("'#fff'\">Zhōng</span></li></ol></div></h3><ol><li>a<ol><li>b</li></ol>");
        Fixture f(Fixture::hosts(web.server.base(), "2"));
        f.lookUp(U8("中"));
        QVERIFY(f.settled());
        QCOMPARE(f.memo(), U8("Zhōng"));
    }

    // The look-up still ends normally: no network error, the ASCII meanings survive, the Chinese
    // pinyin does not.
    void aPageInAnUndeclaredCharsetEndsNormally() {
        WebDictionaryServer web;
        // GBK bytes declared as UTF-8: the markers still match, the Chinese comes out broken.
        web.serveBytes(
            EncodeBytes(testing::DrEyeChinesePage(), ByteEncoding::Gb18030).toStdString(),
            "text/html; charset=utf-8");
        Fixture f(Fixture::hosts(web.server.base()));
        f.lookUp(U8("中国"));
        QVERIFY(f.settled());
        QVERIFY(f.memo().contains("China"));
        QVERIFY(!f.memo().contains(U8("zhōng")));
    }

    // The first request (Chinese, --00--) is held on the server until released; the second
    // (English, --01--) is answered at once. The older result, arriving last, must not replace the
    // newer one.
    void aNewerLookupWinsOverAnOlderStillRunning() {
        testing::LoopbackServer server;
        std::mutex mutex;
        std::condition_variable cv;
        bool release = false;
        server.server().Get(R"(/ews/.*)", [&](const httplib::Request& req, httplib::Response& res) {
            // The direction suffix in the path tells the two look-ups apart.
            if (req.target.find("--00--") != std::string::npos) {
                // The older look-up's page arrives late.
                std::unique_lock lock(mutex);
                // The five-second cap keeps the server thread from waiting forever if the test
                // fails before releasing it.
                cv.wait_for(lock, std::chrono::seconds(5), [&] { return release; });
                res.set_content(testing::DrEyeChinesePage().toStdString(),
                                "text/html; charset=utf-8");
            } else {
                res.set_content(testing::DrEyeEnglishPage().toStdString(),
                                "text/html; charset=utf-8");
            }
        });
        Fixture f(Fixture::hosts(server.base()));
        f.lookUp(U8("中国"));
        // Gives the first request time to reach the handler before the second look-up starts.
        QTest::qWait(100);
        f.lookUp("study");
        // Waits on the busy picture only, since the older look-up may still be running and
        // settled() would wait for it too.
        QVERIFY(QTest::qWaitFor([&f] { return f.page->Image29->isHidden(); }, 5000));
        QCOMPARE(f.memo(), Lf(testing::DrEyeEnglishMeaningsText()));
        {
            // release is set under the mutex so the waiting handler's predicate sees it.
            const std::lock_guard lock(mutex);
            release = true;
        }
        cv.notify_all();
        QVERIFY(f.settled());
        // Gives the older answer time to reach the page after everything has settled.
        QTest::qWait(50);
        QCOMPARE(f.memo(), Lf(testing::DrEyeEnglishMeaningsText()));
        // Empty pinyin shows the Chinese page's pinyin never reached the label.
        QVERIFY(f.pinyin().isEmpty());
    }

    // memoStart is only a prefix, as more entries may follow it; English queries show no pinyin,
    // and several readings are joined with " / ".
    void withoutAHostTheOfflineDictionaryAnswers_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("memoStart");
        QTest::newRow("中国") << U8("中国") << 0 << U8("Zhōng guó")
                              << U8("中国 [中國] Zhōng guó\n1. China\n");
        QTest::newRow("学习") << U8("学习") << 0 << U8("xué xí")
                              << U8("学习 [學習] xué xí\n1. to learn\n2. to study\n");
        QTest::newRow("行")
            << U8("行") << 0 << U8("xíng / háng")
            << U8("行 xíng\n1. to walk\n2. capable\n\n行 háng\n1. row\n2. line of business\n");
        QTest::newRow("friend") << "friend" << 1 << "" << U8("朋友 péng you\n1. friend\n");
        QTest::newRow("to study") << "to study" << 1 << ""
                                  << U8("学习 [學習] xué xí\n1. to learn\n2. to study\n");
    }
    void withoutAHostTheOfflineDictionaryAnswers() {
        QFETCH(QString, word);
        QFETCH(int, direction);
        QFETCH(QString, pinyin);
        QFETCH(QString, memoStart);
        // No option.ini at all, so no service has a host.
        Fixture f;
        f.lookUp(word);
        QVERIFY(f.settled());
        QCOMPARE(f.direction(), direction);
        QCOMPARE(f.service(), QStringLiteral("Search with CC-CEDICT"));
        QCOMPARE(f.pinyin(), pinyin);
        QVERIFY2(f.memo().startsWith(memoStart), qPrintable(f.memo()));
    }

    // Only the chosen service's host counts: with select=1 and no host for it the offline
    // dictionary answers and the Google server stays untouched; after switching to select=2 the
    // same Google host gets exactly one request.
    void theOfflineDictionaryServesOnlyTheServiceWithoutAHost() {
        WebDictionaryServer web;
        web.serve(testing::GooglePage());
        // Google has a host, Dr.eye (chosen) has none.
        Fixture f("[dict]\r\nselect=1\r\n[site]\r\ngoogle=" + web.server.base() + "\r\n");
        f.lookUp(U8("中国"));
        QVERIFY(f.settled());
        QCOMPARE(f.service(), QStringLiteral("Search with CC-CEDICT"));
        QVERIFY(web.requests().isEmpty());
        f.folder.writeText("option.ini",
                           "[dict]\r\nselect=2\r\n[site]\r\ngoogle=" + web.server.base() + "\r\n");
        f.lookUp(U8("中国"));
        QVERIFY(f.settled());
        QCOMPARE(f.service(), QStringLiteral("Search with google"));
        QCOMPARE(web.requests().size(), 1);
    }

    // Runs once offline (hosts(QString()) leaves both host values empty) and once against the web
    // server.
    void aTenThousandCharacterWordEndsNormally() {
        WebDictionaryServer web;
        web.serve(testing::PlainPage());
        for (const QString& host : {QString(), web.server.base()}) {
            Fixture f(Fixture::hosts(host));
            // Offline, the longest headword at the start of 10000 copies of 中 is 中 itself, so the
            // memo starts with "中 zhōng"; online the long request may fail or find nothing.
            f.lookUp(QString(10000, QChar(0x4E2D)));
            QVERIFY(f.settled());
            // The long request either fails or finds nothing; the memo says which.
            QVERIFY2(f.memo().isEmpty() || f.memo() == "Network error." ||
                         f.memo().startsWith(U8("中 zhōng")),
                     qPrintable(f.memo().left(100)));
            // For 10000 Latin letters only that the look-up ends is checked.
            f.lookUp(QString(10000, QLatin1Char('a')));
            QVERIFY(f.settled());
        }
    }

    // For each stalling fault the Fixture is destroyed while its look-up still runs; the 20 s
    // budget is far above the 5 s limit, so a passing time shows destruction does not wait for the
    // timeout.
    void leavingTheProgramDuringALookupJoinsItsThread() {
        for (const testing::FaultServer::Fault fault : testing::kStallingFaults) {
            qInfo("%s", testing::FaultServer::Name(fault));
            testing::FaultServer host(fault, testing::DrEyeChinesePage().toUtf8());
            auto f = std::make_unique<Fixture>(Fixture::hosts(host.base()));
            f->page->requestOptions.totalTimeoutMs = 20000;
            f->lookUp(U8("中国"));
            QTest::qWait(200);
            // 200 ms in, the look-up must still be running, so the destruction below really
            // happens mid-look-up.
            QVERIFY(f->page->lookupRunning());
            QElapsedTimer timer;
            timer.start();
            // Destroys the window and page with the look-up thread still active.
            f.reset();
            QVERIFY(timer.elapsed() < 5000);
        }
    }
};

// QTEST_MAIN supplies main() with the application object; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DictionaryPageTest)
#include "dictionary_page_test.moc"
