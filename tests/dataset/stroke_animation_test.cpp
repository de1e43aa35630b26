// The writing lessons and their stroke animations in the built data set.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "data_checks.h"
#include "pinyin/char_tables.h"
#include "services/swf_reader.h"
#include "services/text_files.h"

using namespace velmora;
using velmora::testing::DataPath;
using velmora::testing::LoadTable;

namespace {

constexpr int kCell = 300;  // pixels of one character's animation

struct Animation {
    QChar character;
    int lesson = 0;  // from 0
    QString file;
};

QStringList Lessons() {
    return ReadLineList(DataPath(QStringLiteral("swf/xxhz.txt"))).value_or(QStringList{});
}

// The file the writing page opens for a character of a lesson: its ws.txt entry, "_" and
// the lesson's index.
QString AnimationName(const CharEntryTable& ws, QChar c, int lesson) {
    return (ws.LookupCharEntryBounded(c) + QLatin1Char('_') + QString::number(lesson)).trimmed();
}

QList<Animation> Animations() {
    const CharEntryTable ws(LoadTable(QStringLiteral("py/ws.txt"), true));
    QList<Animation> out;
    const QStringList lessons = Lessons();
    for (int i = 0; i < lessons.size(); ++i) {
        for (const QChar c : lessons[i]) {
            out.append({c, i, DataPath(QStringLiteral("swf/%1.swf").arg(AnimationName(ws, c, i)))});
        }
    }
    return out;
}

// Where a character's strokes are, drawn from the source outlines by another renderer: the
// data's 1024-unit box, y up from a baseline 900 units below its top, fills the cell.
QImage SourceOutline(QChar c) {
    QFile f(QStringLiteral(VELMORA_STROKE_DATA_DIR "/%1.json").arg(c));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QJsonArray strokes =
        QJsonDocument::fromJson(f.readAll()).object()[QStringLiteral("strokes")].toArray();
    QString svg = QStringLiteral(
        "<svg xmlns='http://www.w3.org/2000/svg' width='1024' height='1024' viewBox='0 0 1024 "
        "1024'>"
        "<g transform='translate(0, 900) scale(1, -1)'>");
    for (const QJsonValue& s : strokes)
        svg += QStringLiteral("<path fill='#000' d='%1'/>").arg(s.toString());
    svg += QStringLiteral("</g></svg>");
    QSvgRenderer renderer(svg.toUtf8());
    QImage image(kCell, kCell, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    renderer.render(&p, QRectF(0, 0, kCell, kCell));
    return image;
}

// How much of the drawn areas of two images is shared (intersection over union); a pixel
// counts as drawn when it is darker than the image's threshold, half way to its ink.
double Overlap(const QImage& a, int thresholdA, const QImage& b, int thresholdB = 128) {
    int both = 0, either = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool da = qGray(a.pixel(x, y)) < thresholdA;
            const bool db = qGray(b.pixel(x, y)) < thresholdB;
            both += da && db;
            either += da || db;
        }
    }
    return either ? double(both) / either : 0;
}

QImage RenderFrame(const QString& file, const QString& frame, const QString& out) {
    QProcess p;
    p.start(QStringLiteral(VELMORA_SWF_TOOL),
            {QStringLiteral("render"), file, frame, out, QString::number(kCell)});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return {};
    }
    return QImage(out);
}

}  // namespace

class StrokeAnimationTest : public QObject {
    Q_OBJECT

private slots:
    void tenLessonsOfBeginnerCharacters() {
        const QStringList lessons = Lessons();
        QCOMPARE(lessons.size(), 10);
        QCOMPARE(lessons[0].size(), 28);
        QCOMPARE(lessons[0].front(), QChar(0x4E00));  // 一
        QCOMPARE(lessons[0].back(), QChar(0x6C34));   // 水
        QVERIFY(lessons[1].contains(QChar(0x4E2D)));  // 中, the page's opening animation
        QVERIFY(lessons[0].contains(QChar(0x4E2D)));
        for (const QString& l : lessons) {
            QVERIFY2(l.size() >= 20 && l.size() <= 36, qPrintable(l));
            for (const QChar c : l)
                QVERIFY2(c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF, qPrintable(l));
        }
    }

    // Two characters of a lesson with the same sound name would share one file.
    void noTwoCharactersOfALessonShareAFile() {
        QHash<QString, QChar> files;
        for (const Animation& a : Animations()) {
            QVERIFY2(!QFileInfo(a.file).completeBaseName().startsWith(QLatin1Char('_')),
                     qPrintable(QStringLiteral("%1 has no sound name").arg(a.character)));
            QVERIFY2(!files.contains(a.file), qPrintable(QStringLiteral("%1 and %2 share %3")
                                                             .arg(files.value(a.file))
                                                             .arg(a.character)
                                                             .arg(a.file)));
            files.insert(a.file, a.character);
        }
        QVERIFY(files.contains(DataPath(QStringLiteral("swf/zhong1_0.swf"))));
        QVERIFY(files.contains(DataPath(QStringLiteral("swf/zhong1_1.swf"))));
        // Nothing else lies in the folder but the list and the data's licence.
        QStringList extra;
        for (const QFileInfo& f :
             QDir(DataPath(QStringLiteral("swf"))).entryInfoList(QDir::Files)) {
            if (!files.contains(f.absoluteFilePath()) &&
                f.fileName() != QLatin1String("xxhz.txt") &&
                f.fileName() != QLatin1String("ARPHICPL.TXT")) {
                extra << f.fileName();
            }
        }
        QCOMPARE(extra, QStringList{});
    }

    // Each animation is made of the tags the builder writes, all of which the player reads.
    void animationsAreMadeOfTheTagsWeWrite() {
        const std::set<int> written = {0, 1, 9, 26, 28, 32, 83};
        for (const Animation& a : Animations()) {
            const swf::ReadResult r = swf::ReadSwfFile(a.file);
            QVERIFY2(r.movie, qPrintable(a.file + QLatin1String(": ") + r.detail));
            std::set<int> seen;
            for (const auto& [code, n] : r.movie->tagCounts) seen.insert(code);
            QVERIFY2(seen == written, qPrintable(a.file));
            QVERIFY(r.movie->compressed);
            QCOMPARE(r.movie->frameSize, (swf::Rect{0, kCell * 20, 0, kCell * 20}));
            QVERIFY(r.movie->frames() > 24);
        }
    }

    // The last frame shows the whole character where its source outline lies, and the
    // first shows that outline in light grey with nothing written yet.
    void lastFrameShowsTheWholeCharacter() {
        QTemporaryDir dir;
        int checked = 0;
        for (const Animation& a : Animations()) {
            const QImage source = SourceOutline(a.character);
            QVERIFY2(!source.isNull(), qPrintable(a.file));
            const QImage last =
                RenderFrame(a.file, QStringLiteral("last"), dir.filePath("last.png"));
            QCOMPARE(last.size(), QSize(kCell, kCell));
            const double overlap = Overlap(last, 128, source);
            QVERIFY2(
                overlap > 0.985,
                qPrintable(QStringLiteral("%1 (%2): %3").arg(a.file, a.character).arg(overlap)));
            if (a.lesson == 1 || a.character == QChar(0x4E00)) {
                const QImage first =
                    RenderFrame(a.file, QStringLiteral("1"), dir.filePath("first.png"));
                QCOMPARE(Overlap(first, 128, source), 0.0);  // nothing dark yet
                const double grey = Overlap(first, (221 + 255) / 2, source);
                QVERIFY2(grey > 0.97, qPrintable(QStringLiteral("%1: %2").arg(a.file).arg(grey)));
            }
            ++checked;
        }
        QVERIFY(checked >= 200);
    }
};

QTEST_MAIN(StrokeAnimationTest)
#include "stroke_animation_test.moc"
