// The options dialog, the update window, the account page and the main window's language
// actions, over a temporary program folder with small language files of their own.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QtTest>
#include <thread>

#include "app/main_window.h"
#include "app/page.h"
#include "main_window_fixture.h"
#include "services/ini_file.h"
#include "support/loopback_server.h"
#include "support/qt_fault_sweep.h"
#include "windows/account_page.h"
#include "windows/options_dialog.h"
#include "windows/update_window.h"

using namespace velmora;
using velmora::testing::LoopbackServer;
using velmora::testing::MainWindowFixture;

namespace {

// A language file for each language: every caption tells which file it came from.
void WriteLanguageFiles(const MainWindowFixture& f,
                        const QStringList& languages = {"English", "Simplified Chinese",
                                                        "Traditional Chinese", "Japanese"}) {
    // Every caption reads '<language> <control name>', so Caption() predicts what a control shows
    // once a given file is applied; the lines end in LF only.
    for (const QString& language : languages) {
        QString text;
        // These names cover controls of the main window, the options dialog, the update window and
        // the account page.
        for (const char* name : {"lbl_cj", "group_dict", "radio_dict1", "button_option1",
                                 "btn_next", "lbl_ver1", "lbl_ver2", "lbl_Title", "menu_23"}) {
            text += QStringLiteral("%1.Caption =%2 %3\n")
                        .arg(QLatin1String(name), language, QLatin1String(name));
        }
        f.folder.writeText("language/" + language + ".ini", text);
    }
}

// The text WriteLanguageFiles gives control `name` in the file of `language`.
QString Caption(const QString& language, const char* name) {
    return language + " " + QLatin1String(name);
}

// The stored language code from option.ini, or 'none' when the key is absent.
QString StoredLanguage(const MainWindowFixture& f) {
    return f.context->options().read("language", "language", "none");
}

}  // namespace

class WindowsTest : public QObject {
    Q_OBJECT

private slots:
    // ----- the main window's language actions -----

    void startUpAppliesTheStoredLanguage() {
        // Stored code 4 selects the Traditional Chinese file. The chooser shows it at index 2, and
        // the hint field yy shows the raw code.
        MainWindowFixture f("[language]\r\nlanguage=4\r\n");
        WriteLanguageFiles(f);
        MainWindow& w = f.start();
        QCOMPARE(w.findChild<QLabel*>("lbl_cj")->text(), Caption("Traditional Chinese", "lbl_cj"));
        QCOMPARE(w.ComboBox1->currentIndex(), 2);
        QCOMPARE(w.appliedLanguage(), QString("Traditional Chinese"));
        QCOMPARE(w.yy->text(), QString("4"));
    }

    void chooserWritesTheCodeAndLeavesTheHintLanguage() {
        MainWindowFixture f("[language]\r\nlanguage=3\r\n");
        WriteLanguageFiles(f);
        MainWindow& w = f.start();
        QCOMPARE(w.findChild<QLabel*>("lbl_cj")->text(), Caption("English", "lbl_cj"));
        // ComboBox1Change is called directly after the index is set. Index 3 stores code 1 and
        // applies the Japanese file.
        w.ComboBox1->setCurrentIndex(3);
        w.ComboBox1Change();
        QCOMPARE(StoredLanguage(f), QString("1"));
        QCOMPARE(w.findChild<QLabel*>("lbl_cj")->text(), Caption("Japanese", "lbl_cj"));
        QCOMPARE(w.yy->text(), QString("3"));  // the hint line keeps its language
        // A successful switch shows no message box.
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }

    // A missing file: the framework's message, captions and chooser as they were, no code.
    void missingFileChangesNothing() {
        MainWindowFixture f("[language]\r\nlanguage=3\r\n");
        // Only English.ini exists, so choosing index 1, the Simplified Chinese entry, fails to
        // load its file.
        WriteLanguageFiles(f, {"English"});
        MainWindow& w = f.start();
        w.ComboBox1->setCurrentIndex(1);
        w.ComboBox1Change();
        // There is exactly one error box, and it names the missing file. The stored code stays 3,
        // the chooser returns to index 0, and the captions remain English.
        QCOMPARE(f.platform.messageBoxes.size(), 1);
        QVERIFY(f.platform.messageBoxes[0].text.contains("Simplified Chinese.ini"));
        QCOMPARE(f.platform.messageBoxes[0].icon, Platform::Icon::Error);
        QCOMPARE(StoredLanguage(f), QString("3"));
        QCOMPARE(w.ComboBox1->currentIndex(), 0);
        QCOMPARE(w.findChild<QLabel*>("lbl_cj")->text(), Caption("English", "lbl_cj"));
        // appliedLanguage is expected as 'english' in lower case here, unlike the file name form
        // 'Traditional Chinese' seen after a start that applied a file.
        QCOMPARE(w.appliedLanguage(), QString("english"));
    }

    // The extra steps reach the controls they name, those there now and those built later.
    void extraStepsReachTheirControls() {
        MainWindowFixture f("[language]\r\nlanguage=2\r\n");
        WriteLanguageFiles(f);
        MainWindow& w = f.start();
        // These controls carry the object names the extra steps act on. They are created after
        // start, so the steps must find them when the action runs.
        auto* lessons = new QComboBox(&w);
        lessons->setObjectName("TntComboBox1");
        lessons->addItems({"第一课", "第二课"});
        auto* field = new QLineEdit(&w);
        field->setObjectName("hsk_xh");
        field->setGeometry(10, 40, 50, 20);

        // menu_23 applies English. The lessons list is refilled, the hsk_xh field moves and
        // resizes, and the chooser goes to index 0.
        w.menu_23Click();
        // The conversion page is built after the action: it takes the step when it is.
        QVERIFY(!w.pages().builtPage("pyzh"));
        Page* conversion = w.pages().page("pyzh");
        QVERIFY(conversion);
        auto* radio = conversion->widget()->findChild<QRadioButton*>("radio_pyzh1");
        QVERIFY(radio);
        QCOMPARE(radio->x(), 2);
        // The two Chinese entries are replaced by ten English ones, and the selection resets to
        // the first.
        QCOMPARE(lessons->count(), 10);
        QCOMPARE(lessons->itemText(0), QString("Lesson 1"));
        QCOMPARE(lessons->currentIndex(), 0);
        // In English the field starts at x 128 with width 176, so its right edge is at 304.
        QCOMPARE(field->geometry(), QRect(128, 40, 176, 20));
        QCOMPARE(w.ComboBox1->currentIndex(), 0);

        // The fifth lesson is selected before the next action to show that the selection survives
        // it.
        lessons->setCurrentIndex(4);
        // menu_21 leaves the ten English names and the selection alone. It puts the field back at
        // x 60 with width 245 and moves the radio to x 24.
        w.menu_21Click();
        QCOMPARE(lessons->itemText(9), QString("Lesson 10"));  // English names stay
        QCOMPARE(lessons->currentIndex(), 4);
        QCOMPARE(field->geometry(), QRect(60, 40, 245, 20));
        QCOMPARE(radio->x(), 24);
        w.menu_24Click();
        QCOMPARE(field->geometry(), QRect(60, 40, 245, 20));  // Japanese moves nothing
        // menu_24 puts the chooser at index 3.
        QCOMPARE(w.ComboBox1->currentIndex(), 3);
        QCOMPARE(StoredLanguage(f), QString("2"));  // actions themselves store nothing

        // A page built now takes the captions of the file last applied.
        Page* account = w.pages().page("account");
        // The account page is first built here, after the Japanese file was applied, so its title
        // takes the Japanese caption.
        QVERIFY(account);
        QCOMPARE(account->widget()->findChild<QLabel*>("lbl_Title")->text(),
                 Caption("Japanese", "lbl_Title"));
    }

    // ----- the options dialog -----

    void optionsWithoutOptionIniFollowTheSystem() {
        // No option.ini text, and system code 1041.
        MainWindowFixture f(QString(), 1041);
        WriteLanguageFiles(f);
        MainWindow& w = f.start();
        // The QPointer turns null if the dialog deletes itself, which later tests allow for before
        // checking visibility.
        QPointer<Toption> dialog = new Toption(w);
        // The title comes from the title index, 0 here, not from the language file, so it stays
        // this fixed text while the captions are Japanese.
        QCOMPARE(dialog->windowTitle(), QString("设置"));
        QCOMPARE(dialog->group_dict->title(), Caption("Japanese", "group_dict"));
        QCOMPARE(dialog->radio_dict1->text(), Caption("Japanese", "radio_dict1"));
        // radio_option2 is the follow-the-system choice, checked because the stored code reads 0.
        // Dictionary 1 and both check boxes off are the defaults.
        QVERIFY(dialog->radio_option2->isChecked());
        QVERIFY(!dialog->chk_update->isChecked());
        QVERIFY(dialog->radio_dict1->isChecked());
        QVERIFY(!dialog->chkSousuo->isChecked());
        QVERIFY(f.platform.messageBoxes.isEmpty());
        // The dialog opens at this fixed size.
        QCOMPARE(dialog->size(), QSize(379, 450));
        delete dialog;
    }

    void optionsTitleByCode() {
        // Codes 1 and 3 share one title, while codes 2 and 4 each have their own, matching title
        // indexes 0, 1 and 2 in the model test.
        const QList<std::pair<QString, QString>> cases = {
            {"1", "Option"}, {"2", "设置"}, {"3", "Option"}, {"4", "設置"}};
        for (const auto& [code, title] : cases) {
            MainWindowFixture f("[language]\r\nlanguage=" + code + "\r\n");
            WriteLanguageFiles(f);
            MainWindow& w = f.start();
            QPointer<Toption> dialog = new Toption(w);
            QCOMPARE(dialog->windowTitle(), title);
            delete dialog;
        }
    }

    void optionsWithoutTheSimplifiedFileSayHasAnError() {
        // Only English.ini exists. The dialog's reading fails on the missing Simplified Chinese
        // file and shows a generic message instead of naming the file.
        MainWindowFixture f("[start]\r\nupdate=1\r\n");
        WriteLanguageFiles(f, {"English"});
        MainWindow& w = f.start();
        QPointer<Toption> dialog = new Toption(w);
        QCOMPARE(f.platform.messageBoxes.size(), 1);
        QCOMPARE(f.platform.messageBoxes[0].text, QString("Has an error!"));
        QVERIFY(!dialog->chk_update->isChecked());  // the steps after the failure are skipped
        QVERIFY(dialog->chkSousuo->isChecked());    // as designed
        delete dialog;
    }

    void optionsOkStoresAndSwitches() {
        // Stored code 3 on a 1041 system.
        MainWindowFixture f("[language]\r\nlanguage=3\r\n", 1041);
        WriteLanguageFiles(f);
        MainWindow& w = f.start();
        // A label named lblZidian is added so OK has one to update. Choosing radio_dict2 switches
        // its text to the second dictionary's.
        auto* zidian = new QLabel("Search with Dr.eye", &w);
        zidian->setObjectName("lblZidian");
        QPointer<Toption> dialog = new Toption(w);
        dialog->radio_dict2->setChecked(true);
        dialog->chk_update->setChecked(true);
        dialog->radio_option4->setChecked(true);
        dialog->chkSousuo->setChecked(true);
        // OK writes the three option keys, stores code 2 for radio_option4 and switches the main
        // window to Simplified Chinese. The dialog is then gone or hidden.
        dialog->button_option1Click();
        QCOMPARE(f.context->options().read("dict", "select", ""), QString("2"));
        QCOMPARE(f.context->options().read("start", "update", ""), QString("1"));
        QCOMPARE(f.context->options().read("dict", "autosearch", ""), QString("1"));
        QCOMPARE(zidian->text(), QString("Search with google"));
        QCOMPARE(StoredLanguage(f), QString("2"));
        QCOMPARE(w.yy->text(), QString("2"));
        QCOMPARE(w.findChild<QLabel*>("lbl_cj")->text(), Caption("Simplified Chinese", "lbl_cj"));
        QVERIFY(dialog.isNull() || !dialog->isVisible());

        // Following the system on a Japanese system: "0", the main window in English, the
        // dialog itself in Japanese when opened again.
        dialog = new Toption(w);
        dialog->radio_option2->setChecked(true);
        dialog->button_option1Click();
        QCOMPARE(StoredLanguage(f), QString("0"));
        QCOMPARE(w.yy->text(), QString("0"));
        QCOMPARE(w.findChild<QLabel*>("lbl_cj")->text(), Caption("English", "lbl_cj"));
        QPointer<Toption> again = new Toption(w);
        QCOMPARE(again->group_dict->title(), Caption("Japanese", "group_dict"));
        // The stored 0 is read back as the follow-the-system choice.
        QVERIFY(again->radio_option2->isChecked());
        delete again;
    }

    // A language file missing at OK: the keys before the action stay written, the rest not.
    void optionsOkWithAMissingFileStops() {
        MainWindowFixture f("[language]\r\nlanguage=2\r\n");
        // Only the Simplified Chinese file exists, and radio_option3 asks for the Japanese one.
        WriteLanguageFiles(f, {"Simplified Chinese"});
        MainWindow& w = f.start();
        QPointer<Toption> dialog = new Toption(w);
        dialog->show();
        dialog->radio_option3->setChecked(true);
        dialog->radio_dict2->setChecked(true);
        // select=2 is written before the language step fails, so the stored code and the hint
        // field stay 2.
        dialog->button_option1Click();
        QCOMPARE(f.context->options().read("dict", "select", ""), QString("2"));
        QCOMPARE(StoredLanguage(f), QString("2"));
        QCOMPARE(w.yy->text(), QString("2"));
        QVERIFY(f.platform.messageBoxes.last().text.contains("Japanese.ini"));
        // The dialog stays shown after the failed OK.
        QVERIFY(dialog && dialog->isVisible());
        delete dialog;
    }

    void optionsCancelStoresNothing() {
        MainWindowFixture f("[language]\r\nlanguage=2\r\n");
        WriteLanguageFiles(f);
        MainWindow& w = f.start();
        QPointer<Toption> dialog = new Toption(w);
        dialog->show();
        dialog->radio_option5->setChecked(true);
        dialog->chk_update->setChecked(true);
        // Cancel closes the dialog without writing. The language code stays 2, and the update key
        // stays absent, as the 'none' default shows.
        dialog->button_reg2Click();
        QCOMPARE(StoredLanguage(f), QString("2"));
        QCOMPARE(f.context->options().read("start", "update", "none"), QString("none"));
        QVERIFY(dialog.isNull() || !dialog->isVisible());
    }

    // ----- the update window -----

    void updateWindowAnswersByVersion() {
        struct Case {
            QByteArray page;
            bool question;
        };
        // Each page is compared with the running 4.51. The first two must bring the question, and
        // the rest the newest-version message.
        const QList<Case> cases = {
            {"[Version]\r\nlatest version=4.6\r\n", true},
            {"[Version]\r\nlatest version=4.51a\r\n", true},
            {"[Version]\r\nlatest version=4.10\r\n", false},
            {"[Version]\r\nlatest version=4.51\r\n", false},
            {"", false},
            {"<html><body>Moved</body></html>", false},
        };
        for (const Case& c : cases) {
            LoopbackServer server;
            // The window fetches /sybupdate/update.htm under the [site] update address.
            server.server().Get("/sybupdate/update.htm",
                                [&](const httplib::Request&, httplib::Response& res) {
                                    res.set_content(c.page.toStdString(), "text/html");
                                });
            // The update and download addresses both point at the loopback server, so a Yes answer
            // opens its /download.aspx.
            MainWindowFixture f(
                QStringLiteral("[language]\r\nlanguage=3\r\n[site]\r\nupdate=%1\r\ndownload=%1\r\n")
                    .arg(server.base()));
            WriteLanguageFiles(f);
            QDir().mkpath(f.folder.path("update"));
            MainWindow& w = f.start();
            // The queued Yes answers the question box when one appears; in the newest cases it is
            // never used.
            f.platform.answers.push_back(Platform::Yes);
            QPointer<TAutoUpdate> window = new TAutoUpdate(*f.context, &w);
            // With no [Ver] new key the running version shown is 4.51;
            // updateWindowLanguageAndPlaces sets it to 5.0.
            QCOMPARE(window->oldver->text(), QString("4.51"));
            QCOMPARE(window->btn_next->text(), Caption("English", "btn_next"));
            window->show();
            // checkEnded marks the end of the asynchronous check. Waiting on it keeps events
            // flowing while the fetch runs.
            QSignalSpy ended(window.data(), &TAutoUpdate::checkEnded);
            window->btn_nextClick();
            QVERIFY(ended.wait(10000));
            QCOMPARE(f.platform.messageBoxes.size(), 1);
            const auto& box = f.platform.messageBoxes[0];
            if (c.question) {
                QCOMPARE(box.caption, QString("license"));
                QCOMPARE(box.icon, Platform::Icon::Question);
                QVERIFY(box.text.startsWith("Current version:4.51 ,Newest version:4."));
                QCOMPARE(f.platform.openedUrls, QStringList{server.base() + "/download.aspx"});
            } else {
                QCOMPARE(box.text, QString("You are using a newest version."));
                QCOMPARE(box.caption, QString("Update"));
                QCOMPARE(box.icon, Platform::Icon::Information);
                QVERIFY(f.platform.openedUrls.isEmpty());
            }
            // The window closes after answering and may delete itself, so a null pointer also
            // passes, retried until it holds.
            QTRY_VERIFY(window.isNull() || !window->isVisible());
            QFile stored(f.folder.path("update/update.ini"));
            QVERIFY(stored.open(QIODevice::ReadOnly));
            // Every page is stored, including the empty and HTML ones, and never with a [Version]
            // section.
            QVERIFY(!stored.readAll().contains("[Version]"));
        }
    }

    void updateWindowFailures() {
        // Offline.
        {
            // With the platform reporting offline, the check stops before any fetch, so there is
            // no checkEnded to wait for.
            MainWindowFixture f("[site]\r\nupdate=http://127.0.0.1:1\r\n");
            WriteLanguageFiles(f);
            MainWindow& w = f.start();
            f.platform.online = false;
            QPointer<TAutoUpdate> window = new TAutoUpdate(*f.context, &w);
            window->btn_nextClick();
            QCOMPARE(f.platform.messageBoxes.size(), 1);
            QCOMPARE(f.platform.messageBoxes[0].text,
                     QString("Please connect to the network first!"));
            QCOMPARE(f.platform.messageBoxes[0].caption, QString("info"));
            // checking() is false at once, since no fetch began.
            QVERIFY(!window->checking());
            delete window;
        }
        // No update folder, a page too large, a host that refuses: the download fails.
        LoopbackServer server;
        server.server().Get("/sybupdate/update.htm",
                            [](const httplib::Request&, httplib::Response& res) {
                                // A 10 MiB body is served as the page that is too large.
                                res.set_content(std::string(10 * 1024 * 1024, 'x'), "text/plain");
                            });
        server.server().Get("/small/sybupdate/update.htm",
                            [](const httplib::Request&, httplib::Response& res) {
                                res.set_content("[Version]\r\nlatest version=9\r\n", "text/plain");
                            });
        // The cases are: the large page with the folder present, a valid page with no update
        // folder, and a closed port with the folder present. Each must end in the download-failed
        // box and leave no update.ini.
        const QList<std::pair<QString, bool>> cases = {
            {server.base(), true}, {server.base() + "/small", false}, {"http://127.0.0.1:1", true}};
        for (const auto& [host, makeFolder] : cases) {
            MainWindowFixture f("[site]\r\nupdate=" + host + "\r\n");
            WriteLanguageFiles(f);
            if (makeFolder) QDir().mkpath(f.folder.path("update"));
            MainWindow& w = f.start();
            QPointer<TAutoUpdate> window = new TAutoUpdate(*f.context, &w);
            window->show();
            QSignalSpy ended(window.data(), &TAutoUpdate::checkEnded);
            window->btn_nextClick();
            QVERIFY(ended.wait(10000));
            QCOMPARE(f.platform.messageBoxes.size(), 1);
            QCOMPARE(f.platform.messageBoxes[0].text, QString("Download update info file failed."));
            QCOMPARE(f.platform.messageBoxes[0].caption, QString("error"));
            QCOMPARE(f.platform.messageBoxes[0].icon, Platform::Icon::Error);
            QVERIFY(!QFile::exists(f.folder.path("update/update.ini")));
            // Nor is the file written at the top of the program folder instead.
            QVERIFY(!QFile::exists(f.folder.path("update.ini")));
            delete window;
        }
    }

    // A host slower than the timeout: the window keeps handling events while it waits,
    // then reports the failure.
    void updateWindowStaysResponsive() {
        LoopbackServer server;
        server.server().Get("/sybupdate/update.htm",
                            [](const httplib::Request&, httplib::Response& res) {
                                // The handler sleeps 1.5 s, longer than either timeout set below,
                                // so the fetch must give up.
                                std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                                res.set_content("[Version]\r\nlatest version=9\r\n", "text/plain");
                            });
        MainWindowFixture f("[site]\r\nupdate=" + server.base() + "\r\n");
        WriteLanguageFiles(f);
        QDir().mkpath(f.folder.path("update"));
        MainWindow& w = f.start();
        QPointer<TAutoUpdate> window = new TAutoUpdate(*f.context, &w);
        window->setTimeouts(DownloadTimeouts{1000, 300});
        window->show();
        int ticks = 0;
        QTimer timer;
        // A 10 ms timer counts ticks during the wait; any tick shows the event loop kept running.
        connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(10);
        QSignalSpy ended(window.data(), &TAutoUpdate::checkEnded);
        window->btn_nextClick();
        // Right after the click the check is running and the button is disabled.
        QVERIFY(window->checking());
        QVERIFY(!window->btn_next->isEnabled());
        QVERIFY(ended.wait(10000));
        QVERIFY(ticks > 0);
        QCOMPARE(f.platform.messageBoxes.size(), 1);
        QCOMPARE(f.platform.messageBoxes[0].text, QString("Download update info file failed."));
    }

    // Every way a host can misbehave: the question comes exactly when the page came whole,
    // every other end says the download failed, update.ini is written whole or not at all,
    // the window keeps serving events while it waits, and no fetch thread outlives its window.
    void updateWindowThroughEveryHostFault() {
        using testing::FaultServer;
        const QByteArray newer = "[Version]\r\nlatest version=4.6\r\n";
        // SweepHostFaultsQt runs this once per fault and passes whether that fault lets the page
        // arrive whole.
        auto check = [&](FaultServer::Fault fault, bool delivers) {
            FaultServer server(fault, newer);
            server.trickleGap = std::chrono::milliseconds(1);
            MainWindowFixture f("[site]\r\nupdate=" + server.base() +
                                "\r\ndownload=" + server.base() + "\r\n");
            WriteLanguageFiles(f);
            QDir().mkpath(f.folder.path("update"));
            MainWindow& w = f.start();
            // No is queued, so the question, when asked, opens no link.
            f.platform.answers.push_back(Platform::No);
            QPointer<TAutoUpdate> window = new TAutoUpdate(*f.context, &w);
            window->setTimeouts(DownloadTimeouts{1000, 1500});
            window->show();
            QSignalSpy ended(window.data(), &TAutoUpdate::checkEnded);
            testing::LoopWatch watch;
            window->btn_nextClick();
            QVERIFY(ended.wait(10000));
            // The longest pause is printed if the check fails.
            QVERIFY2(watch.longestGapMs() < testing::kBlockedLoopMs,
                     qPrintable(QString::number(watch.longestGapMs())));
            QCOMPARE(f.platform.messageBoxes.size(), 1);
            // The question appears exactly when the page came whole; otherwise the box must hold
            // the download-failed text.
            QCOMPARE(f.platform.messageBoxes[0].text.startsWith(
                         "Current version:4.51 ,Newest version:4.6"),
                     delivers);
            if (!delivers)
                QCOMPARE(f.platform.messageBoxes[0].text,
                         QString("Download update info file failed."));
            // A page that came whole was stored and its version section taken out again.
            QFile stored(f.folder.path("update/update.ini"));
            // update.ini exists exactly when the page arrived whole.
            QCOMPARE(stored.exists(), delivers);
            if (delivers) {
                QVERIFY(stored.open(QIODevice::ReadOnly));
                QCOMPARE(stored.readAll().contains("latest version"), false);
            }
            // Nothing is written at the top of the program folder either.
            QVERIFY(!QFile::exists(f.folder.path("update.ini")));
            delete window;
        };
        // The thread counts taken around the whole sweep must match, so each fetch thread ended
        // with its window.
        const testing::SweepThreads threads = testing::SweepHostFaultsQt(check);
        QCOMPARE(threads.after, threads.before);
    }

    // Closing the window while it waits ends the fetch; no answer follows.
    void closingWhileWaitingIsQuiet() {
        LoopbackServer server;
        server.server().Get("/sybupdate/update.htm",
                            [](const httplib::Request&, httplib::Response& res) {
                                // The 500 ms delay keeps the fetch waiting while the window is
                                // closed right after the click.
                                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                                res.set_content("[Version]\r\nlatest version=9\r\n", "text/plain");
                            });
        MainWindowFixture f("[site]\r\nupdate=" + server.base() + "\r\n");
        WriteLanguageFiles(f);
        QDir().mkpath(f.folder.path("update"));
        MainWindow& w = f.start();
        QPointer<TAutoUpdate> window = new TAutoUpdate(*f.context, &w);
        window->show();
        window->btn_nextClick();
        // btn_update3Click closes the window in mid-check, and the window must delete itself.
        window->btn_update3Click();
        QTRY_VERIFY(window.isNull());
        // Waiting 800 ms, past the server's delay, gives any late answer time to appear; none may.
        QTest::qWait(800);
        QVERIFY(f.platform.messageBoxes.isEmpty());
        QVERIFY(!QFile::exists(f.folder.path("update/update.ini")));
    }

    // Without its language file the window says so, keeps its own captions and still opens.
    void updateWindowWithoutItsLanguageFile() {
        MainWindowFixture f("[language]\r\nlanguage=4\r\n");
        // Only English.ini exists, while code 4 asks for Traditional Chinese.
        WriteLanguageFiles(f, {"English"});
        MainWindow& w = f.start();
        // Boxes raised while the main window started are cleared, so the count below is the update
        // window's alone.
        f.platform.messageBoxes.clear();
        QPointer<TAutoUpdate> window = new TAutoUpdate(*f.context, &w);
        QCOMPARE(f.platform.messageBoxes.size(), 1);
        QVERIFY(f.platform.messageBoxes[0].text.contains("Traditional Chinese.ini"));
        // The button keeps its built-in caption, since no file was applied.
        QCOMPARE(window->btn_next->text(), QString("检测"));
        delete window;
    }

    void updateWindowLanguageAndPlaces() {
        // Code 0 on a 1041 system makes the window use the Japanese file, as the options dialog
        // does. [Ver] new supplies the running version.
        MainWindowFixture f("[language]\r\nlanguage=0\r\n[Ver]\r\nnew=5.0\r\n", 1041);
        WriteLanguageFiles(f);
        MainWindow& w = f.start();
        QPointer<TAutoUpdate> window = new TAutoUpdate(*f.context, &w);
        QCOMPARE(window->lbl_ver1->text(), Caption("Japanese", "lbl_ver1"));
        QCOMPARE(window->oldver->text(), QString("5.0"));
        // Each version value sits 5 pixels right of its label, so a longer caption pushes it
        // along.
        QCOMPARE(window->oldver->x(), window->lbl_ver1->x() + window->lbl_ver1->width() + 5);
        QCOMPARE(window->newver->x(), window->lbl_ver2->x() + window->lbl_ver2->width() + 5);
        // The newest-version value is hidden before any check.
        QVERIFY(!window->newver->isVisibleTo(window));
        delete window;
    }

    // ----- the account page -----

    void accountPage() {
        // The account address and the site come from [site], and the platform's login name feeds
        // the proposed user name.
        MainWindowFixture f("[site]\r\naccount=account@example.org\r\nweb=http://example.org/\r\n");
        f.platform.login = "Wang.Li";
        MainWindow& w = f.start();
        auto* page = qobject_cast<AccountPage*>(w.pages().page("account"));
        QVERIFY(page);
        // 'Wang.Li' becomes 'wang.li', the same rule ProposedUserName follows, and the field is
        // read-only.
        QCOMPARE(page->TntEdit1->text(), QString("wang.li"));
        QVERIFY(page->TntEdit1->isReadOnly());
        // The generated password has at least 12 characters and is masked.
        QVERIFY(page->TntEdit4->text().size() >= 12);
        QCOMPARE(page->TntEdit4->echoMode(), QLineEdit::Password);
        QVERIFY(page->lblInfo->isHidden());

        // Each rejected address shows lblInfo and opens no link.
        for (const QString& bad : {QString(""), QString("   "), QString("me@example")}) {
            page->edit_Email->setText(bad);
            page->btn_SendClick();
            QVERIFY(!page->lblInfo->isHidden());
            QVERIFY(f.platform.openedUrls.isEmpty());
        }

        // The padded address with '&' is accepted. The decoded body keeps its spaces and the '&',
        // and carries the password the page shows.
        page->edit_Email->setText(" a&b@example.org ");
        page->btn_SendClick();
        QVERIFY(page->lblInfo->isHidden());
        QCOMPARE(f.platform.openedUrls.size(), 1);
        const QUrl mail(f.platform.openedUrls[0]);
        QCOMPARE(mail.scheme(), QString("mailto"));
        const QString body = QUrlQuery(mail).queryItemValue("body", QUrl::FullyDecoded);
        QCOMPARE(body, "User Name:wang.li\n\rPassword:" + page->TntEdit4->text() +
                           "\n\rEmail: a&b@example.org ");

        // A double click on the email field unmasks the password.
        QTest::mouseDClick(page->edit_Email, Qt::LeftButton);
        QCOMPARE(page->TntEdit4->echoMode(), QLineEdit::Normal);

        // The site label opens the [site] web address.
        page->lbl_siteClick();
        QCOMPARE(f.platform.openedUrls.last(), QString("http://example.org/"));
    }

    void accountPageWithoutAnAddressSaysSo() {
        // This fixture is given no [site] account address, so sending opens nothing and shows one
        // box mentioning 'account'.
        MainWindowFixture f;
        MainWindow& w = f.start();
        auto* page = qobject_cast<AccountPage*>(w.pages().page("account"));
        page->edit_Email->setText("me@example.org");
        page->btn_SendClick();
        QVERIFY(f.platform.openedUrls.isEmpty());
        QCOMPARE(f.platform.messageBoxes.size(), 1);
        QVERIFY(f.platform.messageBoxes[0].text.contains("account"));
    }

    // Each run proposes a fresh password.
    void passwordsDifferBetweenRuns() {
        // Two separate fixtures each build an account page, and the passwords they propose must
        // differ.
        MainWindowFixture a;
        MainWindowFixture b;
        const QString first =
            qobject_cast<AccountPage*>(a.start().pages().page("account"))->TntEdit4->text();
        const QString second =
            qobject_cast<AccountPage*>(b.start().pages().page("account"))->TntEdit4->text();
        QVERIFY(first != second);
    }
};

// QTEST_MAIN provides main(), creating the application object widgets need and running each
// private slot as a test.
QTEST_MAIN(WindowsTest)
#include "windows_test.moc"
