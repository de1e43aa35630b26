// The animated pronunciation lessons in the built data set: one for every initial and for
// every final whose lesson button can be pressed, each with its model sound, the mouth
// section on show and moving.
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "data_checks.h"
#include "pages/pronunciation/flash_lessons.h"
#include "pages/pronunciation/pronunciation_model.h"
#include "resources/builtin_tables.h"
#include "services/swf_reader.h"

using namespace velmora;
using velmora::testing::DataPath;

namespace {

constexpr int kWidth = 600;  // pixels the frames are drawn at (the stage's own width)
// The mouth section on the stage: its left part, beside the letter and the examples.
const QRect kSection(8, 27, 384, 345);

const QStringList kInitials = {"b", "p", "m", "f",  "d",  "t",  "n", "l", "g", "k", "h",
                               "j", "q", "x", "zh", "ch", "sh", "r", "z", "c", "s"};
const QStringList kFinals = {"a",   "o",   "e",   "i",   "u",   "ü",    "er",   "ai",   "ei",
                             "ao",  "ou",  "an",  "en",  "ia",  "ie",   "in",   "ua",   "uo",
                             "üe",  "ün",  "ang", "eng", "ong", "iao",  "iou",  "ian",  "ing",
                             "uai", "uei", "uan", "uen", "üan", "iang", "iong", "uang", "ueng"};

// Every lesson the two pages can ask for: the initials, and the finals whose button stays
// enabled (those the table enables, and a final without an example line).
QStringList LessonNames() {
    QStringList names;
    for (const QString& i : kInitials) names << flash::LessonNameOfInitial(i);
    const QString table = BuiltinTableText(QStringLiteral("descriptions"));
    for (int index = 0; index < kFinals.size(); ++index) {
        const bool hasExamples = pron::DescriptionRecord(table, kFinals[index]).indexOf('[') >= 1;
        if (!hasExamples || pron::FinalLessonEnabled(index)) {
            names << flash::LessonNameOfFinal(kFinals[index]);
        }
    }
    return names;
}

QImage Render(const QString& file, int frame, const QString& out) {
    QProcess p;
    p.start(QStringLiteral(VELMORA_SWF_TOOL),
            {"render", file, QString::number(frame), out, QString::number(kWidth)});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning() << p.readAllStandardError();
        return {};
    }
    return QImage(out).convertToFormat(QImage::Format_RGB32);
}

// Pixels of the section close to a colour of the mouth pictures.
int Near(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = kSection.top(); y <= kSection.bottom(); ++y) {
        for (int x = kSection.left(); x <= kSection.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += qAbs(c.red() - colour.red()) + qAbs(c.green() - colour.green()) +
                     qAbs(c.blue() - colour.blue()) <
                 30;
        }
    }
    return n;
}

int Differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = kSection.top(); y <= kSection.bottom(); ++y) {
        for (int x = kSection.left(); x <= kSection.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    }
    return n;
}

}  // namespace

class PinyinLessonTest : public QObject {
    Q_OBJECT

private slots:
    void everyLessonTheButtonsAskForIsThere() {
        const QStringList names = LessonNames();
        QCOMPARE(names.size(), 43);
        QVERIFY(names.contains("ve") && names.contains("vn") && names.contains("v"));
        for (const QString& name : names) {
            QVERIFY2(QFile::exists(DataPath("pinyin/" + name + ".swf")), qPrintable(name));
        }
        QVERIFY(QFile::exists(DataPath("pinyin/k.txt")));
    }

    void eachLessonSpeaksItsSoundThreeTimesInFiveToTenSeconds() {
        for (const QString& name : LessonNames()) {
            const swf::ReadResult read = swf::ReadSwfFile(DataPath("pinyin/" + name + ".swf"));
            QVERIFY2(read.movie, qPrintable(name + ": " + read.detail));
            const swf::Movie& movie = *read.movie;
            const double seconds = movie.frames() / movie.playRate();
            QVERIFY2(seconds >= 5 && seconds <= 10, qPrintable(name));
            QCOMPARE(movie.sounds.size(), std::size_t{1});
            QVERIFY2(movie.sounds[0].mp3.size() > 500, qPrintable(name));
            int starts = 0;
            for (const swf::Frame& frame : movie.root.frames) {
                for (const swf::StartSound& s : frame.sounds) starts += !s.stop;
            }
            QCOMPARE(starts, 3);
        }
    }

    void theMouthSectionShowsAndMoves() {
        QTemporaryDir out;
        const QColor tongue(0xe7, 0x6f, 0x7b), skin(0xf7, 0xd7, 0xc2), airway(0x1d, 0x3b, 0x4b);
        const int area = kSection.width() * kSection.height();
        for (const QString& name : LessonNames()) {
            const QString file = DataPath("pinyin/" + name + ".swf");
            const swf::ReadResult read = swf::ReadSwfFile(file);
            QVERIFY(read.movie);
            const int frames = read.movie->frames();
            const QImage middle = Render(file, frames / 2, out.filePath(name + "-mid.png"));
            QVERIFY2(!middle.isNull(), qPrintable(name));
            QCOMPARE(middle.width(), kWidth);
            // Tongue, face and the dark of the mouth and nose all show.
            for (const QColor& c : {tongue, skin, airway}) {
                QVERIFY2(Near(middle, c) > area / 50, qPrintable(name + " " + c.name()));
            }
            // From rest to the articulation: the section changes within the first repetition.
            const QImage rest = Render(file, 1, out.filePath(name + "-1.png"));
            int most = 0;
            for (int frame : {12, 16, 20}) {
                most =
                    qMax(most, Differing(rest, Render(file, frame, out.filePath(name + ".png"))));
            }
            QVERIFY2(most > area / 100, qPrintable(name));
        }
    }
};

QTEST_MAIN(PinyinLessonTest)
#include "pinyin_lesson_test.moc"
