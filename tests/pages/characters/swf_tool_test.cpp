/*
 * Runs the built SWF command-line tool as a separate process and checks what it prints and writes.
 * info summarises a movie's header, characters and tag counts. render writes one frame as a PNG.
 * Bad arguments or files end in fixed exit statuses with a message on standard error. Movies come
 * from the same fixtures as the player tests and are written into a temporary program folder.
 */
#include <QImage>
#include <QProcess>
#include <QtTest>

#include "support/program_folder_fixture.h"
#include "support/swf_fixture.h"

namespace fx = velmora::testing::swf;
using velmora::testing::TempProgramFolder;

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// The process gets up to 60 seconds. A tool that does not finish returns the default Run with
// status -1, which no test expects.
Run Tool(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral(VELMORA_SWF_TOOL), args);
    if (!p.waitForFinished(60000)) return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Two frames on a 40 x 20 stage: a red square, then a blue one beside it.
QByteArray TwoFrames(bool compressed) {
    // The red square (0-400 twips, pixels 0-20) is on frame 1. The blue one (pixels 20-40) is
    // added on frame 2 after a DoAction tag, which info counts.
    return fx::Movie(
        {fx::SetBackground({255, 255, 255, 255}),
         fx::RectShape(1, 3, 0, 0, 400, 400, {255, 0, 0, 255}),
         fx::RectShape(2, 3, 400, 0, 400, 400, {0, 0, 255, 255}),
         fx::PlaceObject2({.depth = 1, .id = 1}), fx::ShowFrame(),
         fx::Tag(fx::tag::DoAction, QByteArray(3, '\0')), fx::PlaceObject2({.depth = 2, .id = 2}),
         fx::ShowFrame()},
        {.width = 40, .height = 20, .frameRate = 12.5, .version = 8, .compressed = compressed});
}

}  // namespace

class SwfToolTest : public QObject {
    Q_OBJECT

private slots:
    void infoTellsWhatTheFileHolds() {
        TempProgramFolder folder;
        const QByteArray bytes = TwoFrames(true);
        folder.writeBytes("m.swf", bytes);
        const Run r = Tool({"info", folder.path("m.swf")});
        QCOMPARE(r.status, 0);
        const QStringList lines = r.out.split('\n');
        QVERIFY(lines.contains("signature: CWS (zlib)"));
        QVERIFY(lines.contains("version: 8"));
        // The length line gives the uncompressed size, taken from the same movie built without
        // compression, followed by the bytes actually stored.
        QVERIFY(lines.contains(QStringLiteral("length: %1 bytes (%2 stored)")
                                   .arg(TwoFrames(false).size())
                                   .arg(bytes.size())));
        QVERIFY(lines.contains("size: 40 x 20 px"));
        QVERIFY(lines.contains("frame rate: 12.5 fps"));
        QVERIFY(lines.contains("frames: 2 (declared 2)"));
        QVERIFY(lines.contains("characters: 2 shapes, 0 sprites, 0 bitmaps, 0 sounds"));
        QVERIFY(lines.contains("  DoAction (12): 1"));
        QVERIFY(lines.contains("  PlaceObject2 (26): 2"));
        QVERIFY(lines.contains("  DefineShape3 (32): 2"));
    }

    void rendersAFrameAsPng() {
        TempProgramFolder folder;
        folder.writeBytes("m.swf", TwoFrames(false));
        // Frame numbers passed to render start at 1. With no width the PNG keeps the stage's 40 x
        // 20 size, and frame 1 has no blue yet, so (30, 10) is white.
        QCOMPARE(Tool({"render", folder.path("m.swf"), "1", folder.path("one.png")}).status, 0);
        const QImage one(folder.path("one.png"));
        QCOMPARE(one.size(), QSize(40, 20));  // the stage's own size
        QCOMPARE(one.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(one.pixelColor(30, 10), QColor(Qt::white));
        // "last" picks the final frame, and a width of 200 scales the height with it to 200 x 100.
        // Pixel (150, 50) maps to stage (30, 10), which is now blue.
        QCOMPARE(
            Tool({"render", folder.path("m.swf"), "last", folder.path("last.png"), "200"}).status,
            0);
        const QImage last(folder.path("last.png"));
        QCOMPARE(last.size(), QSize(200, 100));
        QCOMPARE(last.pixelColor(50, 50), QColor(Qt::red));
        QCOMPARE(last.pixelColor(150, 50), QColor(Qt::blue));
    }

    void failures_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        // Status 2 marks argument errors that print usage. Status 1 marks a command that ran and
        // failed.
        QTest::newRow("no arguments") << QStringList{} << 2 << "usage";
        QTest::newRow("unknown command") << QStringList{"play", "m.swf"} << 2 << "usage";
        QTest::newRow("frame not a number")
            << QStringList{"render", "m.swf", "x", "o.png"} << 2 << "usage";
        QTest::newRow("width too large")
            << QStringList{"render", "m.swf", "1", "o.png", "9000"} << 2 << "usage";
        QTest::newRow("missing file") << QStringList{"info", "none.swf"} << 1 << "cannot play";
        QTest::newRow("not a movie")
            << QStringList{"render", "bad.swf", "1", "o.png"} << 1 << "cannot play";
        QTest::newRow("frame 0") << QStringList{"render", "m.swf", "0", "o.png"} << 1
                                 << "not between 1 and 2";
        QTest::newRow("frame past the end")
            << QStringList{"render", "m.swf", "3", "o.png"} << 1 << "not between 1 and 2";
        QTest::newRow("image not written")
            << QStringList{"render", "m.swf", "1", "no/such/dir/o.png"} << 1 << "cannot write";
    }
    void failures() {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, says);
        TempProgramFolder folder;
        folder.writeBytes("m.swf", TwoFrames(false));
        folder.writeBytes("bad.swf", "FWS\x0a garbage");
        // Every argument containing a dot is a file name and is moved into the temporary folder.
        // That includes no/such/dir/o.png, whose folder does not exist there.
        for (QString& a : args) {
            if (a.contains('.')) a = folder.path(a);
        }
        const Run r = Tool(args);
        QCOMPARE(r.status, status);
        QVERIFY2(r.err.contains(says), qPrintable(r.err));
        // No failure may leave o.png behind, whichever step it failed at.
        QVERIFY(!QFile::exists(folder.path("o.png")));
    }
};

QTEST_MAIN(SwfToolTest)
#include "swf_tool_test.moc"
