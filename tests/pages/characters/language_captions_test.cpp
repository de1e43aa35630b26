// The language area files of the three character pages: every entry names a captioned
// control of its page, each control the learner reads has an entry in all four languages,
// and the first-match key search finds each entry's own line.
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>

#include "../pronunciation/page_fixture.h"

using namespace velmora;
using velmora::testing::PageFixture;

namespace {

const QStringList kLanguages = {"English", "Simplified Chinese", "Traditional Chinese", "Japanese"};
const QStringList kAreas = {"dzxx", "hsk", "ktsz"};

QString AreaText(const QString& language, const QString& area) {
    QFile file(
        QStringLiteral(VELMORA_SOURCE_DIR "/content/language/%1/%2.txt").arg(language, area));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// name -> caption, in file order.
QList<QPair<QString, QString>> Entries(const QString& text) {
    QList<QPair<QString, QString>> out;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype key = line.indexOf(QLatin1String(".Caption ="));
        if (key > 0) out.append({line.left(key), line.mid(key + 10)});
    }
    return out;
}

// A control whose caption is the page's own text (not data it shows).
QString Caption(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(w)) return group->title();
    return QString();
}

}  // namespace

class LanguageCaptionsTest : public QObject {
    Q_OBJECT

private slots:
    void everyCaptionInEveryLanguage() {
        PageFixture f;
        MainWindow& window = f.start();
        // Labels that show a character's, word's or card's data rather than a caption.
        const QStringList data = {"lbl_hz",      "lbl_py",     "lbl_tpmc",
                                  "lbl_english", "lbl_pinyin", "lbl_js"};
        for (const QString& area : kAreas) {
            window.ShowPage(area);
            QWidget* page = window.page(area);
            QVERIFY(page);
            QStringList captioned;
            for (QWidget* w : page->findChildren<QWidget*>()) {
                const QString name = w->objectName();
                if (name.isEmpty() || data.contains(name) ||
                    name.startsWith(QLatin1String("lbl_small")))
                    continue;
                if (!Caption(w).trimmed().isEmpty()) captioned << name;
            }
            captioned.sort();
            for (const QString& language : kLanguages) {
                const QString text = AreaText(language, area);
                QStringList names;
                for (const auto& [name, caption] : Entries(text)) {
                    names << name;
                    QVERIFY2(!caption.trimmed().isEmpty(), qPrintable(language + ": " + name));
                    QWidget* w = page->findChild<QWidget*>(name);
                    QVERIFY2(w && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                   qobject_cast<QGroupBox*>(w)),
                             qPrintable(language + " " + area + ": no captioned control " + name));
                    // The plain first-match search lands on this entry's own line, also
                    // with the other areas' files before it.
                    QString all;
                    for (const QString& other : kAreas) all += AreaText(language, other);
                    const QString key = name + QStringLiteral(".Caption =");
                    const qsizetype at = all.indexOf(key);
                    QVERIFY2(at == 0 || all[at - 1] == QLatin1Char('\n'), qPrintable(key));
                    QCOMPARE(all.mid(at + key.size()).section(QLatin1Char('\n'), 0, 0), caption);
                }
                names.sort();
                QCOMPARE(names, captioned);
            }
        }
    }
};

QTEST_MAIN(LanguageCaptionsTest)
#include "language_captions_test.moc"
