// The four language files the build makes, against the real windows: every translatable,
// named component of the main window (every registered page built), the options dialog
// and the update window has its own entry in every file; the English file holds no
// Chinese or Japanese; components whose text is content have none. Pages and windows are
// found at run time, so what is added later is covered without a line here.
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "app/language_walk.h"
#include "app/main_window.h"
#include "main_window_fixture.h"
#include "services/language_file.h"
#include "services/program_folder.h"
#include "windows/options_dialog.h"
#include "windows/update_window.h"

using namespace velmora;

namespace {

const QStringList kLanguages = {"English", "Simplified Chinese", "Traditional Chinese", "Japanese"};

// A component as it was designed (before any language file).
struct Component {
    QString window;
    QString name;
    QString caption;
    bool content = false;
};

bool HasCjk(const QString& text) {
    static const QRegularExpression cjk(QStringLiteral(
        "[\\x{3040}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}\\x{ff01}-\\x{ff60}]"));
    return text.contains(cjk);
}

QList<Component> Components(const QString& window, QObject* root, MenuItems menuItems) {
    QList<Component> out;
    for (QObject* o : TranslatableComponents(root, menuItems)) {
        out.append({window, o->objectName(), ComponentCaption(o), IsCaptionContent(o)});
    }
    return out;
}

}  // namespace

class LanguageFilesTest : public QObject {
    Q_OBJECT

    QList<Component> components_;
    QHash<QString, LanguageText> files_;

private slots:
    void initTestCase() {
        // The windows as designed: a program folder without language files.
        testing::MainWindowFixture f;
        MainWindow& w = f.start();
        for (const QString& id : w.pages().ids()) QVERIFY(w.pages().page(id));
        components_ += Components("main window", &w, MenuItems::Translate);
        auto* options = new Toption(w);
        components_ += Components("options dialog", options, MenuItems::Skip);
        delete options;
        auto* update = new TAutoUpdate(*f.context, &w);
        components_ += Components("update window", update, MenuItems::Skip);
        delete update;
        QVERIFY(components_.size() > 50);

        const ProgramPaths program(QStringLiteral(VELMORA_PROGRAM_DIR));
        for (const QString& language : kLanguages) {
            const LanguageFile file = LoadLanguageFile(program, language);
            QVERIFY2(file.ok(), qPrintable(file.error));
            files_.insert(language, *file.text);
        }
    }

    void filesAreUtf8WithMarkAndCrLf() {
        for (const QString& language : kLanguages) {
            QFile file(QStringLiteral(VELMORA_PROGRAM_DIR "/language/") + language + ".ini");
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), qPrintable(language));
            QVERIFY2(bytes.endsWith("\r\n"), qPrintable(language));
            QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
            QCOMPARE(bytes.count("\r"), bytes.count("\r\n"));
        }
    }

    // Every translatable component has its own entry in every file: the key's first
    // occurrence opens a line (not the end of a longer name such as TntLabel1 for Label1).
    void everyCaptionHasItsOwnEntry() {
        QStringList missing;
        for (const QString& language : kLanguages) {
            const QString& text = files_[language].text();
            for (const Component& c : std::as_const(components_)) {
                if (c.content || c.caption.isEmpty()) continue;
                const qsizetype at = text.indexOf(c.name + ".Caption =");
                if (at < 0) {
                    missing << QStringLiteral("%1: %2 (%3) has no entry: %2.Caption =%4")
                                   .arg(language, c.name, c.window, c.caption);
                } else if (at > 0 && text[at - 1] != '\n') {
                    missing << QStringLiteral("%1: %2 (%3) finds the entry of a longer name")
                                   .arg(language, c.name, c.window);
                }
            }
        }
        // QTest cuts long messages: each on its own line first.
        for (const QString& m : std::as_const(missing)) qWarning().noquote() << m;
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("%1 entries missing").arg(missing.size())));
    }

    // Content (a syllable, a version, a status) is never replaced by a file.
    void contentHasNoEntry() {
        QStringList found;
        for (const QString& language : kLanguages) {
            for (const Component& c : std::as_const(components_)) {
                if (c.content && files_[language].caption(c.name))
                    found << language + ": " + c.name;
            }
        }
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }

    // One name, one caption: the windows share the files, and a key finds one entry.
    void aNameNamesOneCaption() {
        QHash<QString, Component> seen;
        QStringList clashes;
        for (const Component& c : std::as_const(components_)) {
            if (c.content) continue;
            const auto it = seen.constFind(c.name);
            if (it != seen.cend() && it->caption != c.caption) {
                clashes << QStringLiteral("%1 in the %2 (\"%3\") and in the %4 (\"%5\")")
                               .arg(c.name, it->window, it->caption, c.window, c.caption);
            }
            seen.insert(c.name, c);
        }
        QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join('\n')));
    }

    void englishHoldsNoChineseOrJapanese() {
        QStringList lines;
        for (const QString& line : files_["English"].text().split("\r\n")) {
            if (HasCjk(line)) lines << line;
        }
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join('\n')));
    }

    // The other files translate: a caption that is the English one in a Chinese or
    // Japanese file was most likely forgotten (names and a few shared words excepted).
    void translatedFilesDifferFromEnglish() {
        const QStringList same = {"HSK", "Email:", "Velmora", "OK"};
        QStringList untranslated;
        for (const QString& language : kLanguages.mid(1)) {
            for (const Component& c : std::as_const(components_)) {
                if (c.content || c.caption.isEmpty()) continue;
                const std::optional<QString> english = files_["English"].caption(c.name);
                const std::optional<QString> other = files_[language].caption(c.name);
                if (english && other && *english == *other && HasCjk(*english) == false &&
                    !same.contains(*english) &&
                    QRegularExpression("[A-Za-z]{3}").match(*other).hasMatch()) {
                    untranslated << language + ": " + c.name + " \"" + *other + "\"";
                }
            }
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join('\n')));
    }
};

QTEST_MAIN(LanguageFilesTest)
#include "language_files_test.moc"
