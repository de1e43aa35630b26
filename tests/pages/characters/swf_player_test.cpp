/*
 * Checks SWF rendering and playback end to end. Fixture builders from the test support assemble
 * movie bytes tag by tag. Render passes them through swf::ReadSwf, SwfPainter and a swf::Playhead
 * into an image whose pixels are compared with the fill colours. The widget tests drive SwfPlayer
 * over a temporary program folder, watching its signals, state and current frame. Sound tests pair
 * the player with a SoundService over a fake engine, or over the SDL engine where real MP3
 * decoding matters. Shape coordinates are in twips, twenty to a stage pixel, so a 2000-unit square
 * fills the default 100 x 100 stage.
 */
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>
#include <random>

#include "pages/characters/swf_painter.h"
#include "pages/characters/swf_player.h"
#include "services/sdl_audio_engine.h"
#include "services/sound.h"
#include "services/swf_reader.h"
#include "support/fake_audio_engine.h"
#include "support/program_folder_fixture.h"
#include "support/sound_fixtures.h"
#include "support/swf_fixture.h"

using namespace velmora;
namespace fx = velmora::testing::swf;
using fx::Place;
using fx::ShapeWriter;
using swf::Matrix;
using swf::Rgba;
using velmora::testing::FakeAudioEngine;
using velmora::testing::TempProgramFolder;

namespace {

// Fill colours that the pixel checks compare against. kBack is set as the stage background, so it
// marks where nothing was drawn or where a mask cut a shape away.
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kBack{200, 200, 255, 255};

// A frame of a movie drawn into a w x h image.
QImage Render(const QByteArray& bytes, int frame, int w, int h) {
    // If the movie fails to read or to prepare, the result is a null QImage, and the caller's
    // pixel comparisons fail.
    const swf::ReadResult r = swf::ReadSwf(bytes);
    if (!r.movie) {
        qWarning() << "cannot play:" << r.detail;
        return {};
    }
    SwfPainter painter(r.movie);
    if (!painter.prepare()) return {};
    // The playhead is separate from the painter. It is moved to the wanted frame first and then
    // handed to paint, which draws what is placed at that frame.
    swf::Playhead p(r.movie);
    p.seek(frame);
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    // Black is only an underlay. drawsTheStageScaledWithItsAspectKept expects kBack in the bands
    // outside the stage, so paint must cover the whole target rectangle with the background, not
    // just the scaled stage.
    image.fill(Qt::black);
    QPainter qp(&image);
    painter.paint(qp, p, QRectF(0, 0, w, h));
    return image;
}

QColor At(const QImage& image, int x, int y) {
    return image.pixelColor(x, y);
}

QColor Q(Rgba c) {
    return QColor(c.r, c.g, c.b, c.a);
}

// Only red, green and blue are compared, each within the tolerance; alpha is ignored.
bool Near(const QColor& a, const QColor& b, int tolerance = 6) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// A movie of `frames` frames at `rate` with a red square (character 1) on a light
// background, and whatever tags come first.
QByteArray Frames(int frames, double rate, const QList<QByteArray>& first = {}) {
    // The square spans 200 to 1800 twips, which is pixels 10 to 90 of the 100 x 100 stage, so the
    // centre of any view of it is red. It is placed before the first ShowFrame, so it is already
    // on frame 0.
    QList<QByteArray> tags = {fx::SetBackground(kBack),
                              fx::RectShape(1, 3, 200, 200, 1600, 1600, kRed),
                              fx::PlaceObject2({.depth = 1, .id = 1})};
    // Extra tags go after the placement but before every ShowFrame, so sounds defined and started
    // through `first` belong to frame 0.
    tags += first;
    for (int i = 0; i < frames; ++i) tags.append(fx::ShowFrame());
    return fx::Movie(tags, {.frameRate = rate});
}

QByteArray Mp3Bytes(const QString& path) {
    using namespace velmora::testing;
    // Writes a tone through the sound fixtures and reads the file back. An empty result on either
    // failure makes the caller's size check fail.
    if (!WriteMp3(path, 44100, 2, Tone(44100, 2, 44100, 440, 8000))) return {};
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class SwfPlayerTest : public QObject {
    Q_OBJECT

private slots:
    // The 100 x 50 stage is scaled by 2 into the 200 x 200 image, so it fills 200 x 100, centred
    // with 50-pixel bands above and below. Pixel (50, 100) maps to stage (25, 25) in the red half,
    // and (150, 100) maps to (75, 25) in the green half.
    void drawsTheStageScaledWithItsAspectKept() {
        // A 100 x 50 stage: red left half, green right half, into a square.
        const QByteArray movie =
            fx::Movie({fx::SetBackground(kBack), fx::RectShape(1, 3, 0, 0, 1000, 1000, kRed),
                       fx::RectShape(2, 1, 1000, 0, 1000, 1000, kGreen),
                       fx::PlaceObject2({.depth = 1, .id = 1}), fx::PlaceObject(2, 2, Matrix{}),
                       fx::ShowFrame()},
                      {.width = 100, .height = 50});
        const QImage image = Render(movie, 0, 200, 200);
        QCOMPARE(At(image, 50, 100), Q(kRed));
        QCOMPARE(At(image, 150, 100), Q(kGreen));
        QCOMPARE(At(image, 100, 20), Q(kBack));   // the band above the stage
        QCOMPARE(At(image, 100, 180), Q(kBack));  // and below it
    }

    // Only the DefineShape4 rows can set winding; DefineShape3 is checked under even-odd alone.
    void fillRulesOfOverlappingContours_data() {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("winding");
        QTest::addColumn<bool>("overlapFilled");
        QTest::newRow("even-odd (DefineShape3)") << 3 << false << false;
        QTest::newRow("even-odd (DefineShape4)") << 4 << false << false;
        QTest::newRow("winding (DefineShape4)") << 4 << true << true;
    }
    void fillRulesOfOverlappingContours() {
        QFETCH(int, version);
        QFETCH(bool, winding);
        QFETCH(bool, overlapFilled);
        // Two squares drawn the same way round, overlapping in the middle.
        ShapeWriter w(1, version, 0, 2000, 0, 2000, winding);
        w.styles({fx::SolidFill(kRed, version)}, {}, 1, 0);
        // The squares cover 0-1200 and 800-2000 twips, which is pixels 0-60 and 40-100. So (20,
        // 20) lies in the first only, (80, 80) in the second only, and (50, 50) in the 40-60
        // overlap, which even-odd leaves empty and winding fills.
        w.moveTo(0, 0, 1).box(1200, 1200).moveTo(800, 800).box(1200, 1200);
        const QByteArray movie = fx::Movie(
            {fx::SetBackground(kBack),
             fx::Tag(version == 3 ? fx::tag::DefineShape3 : fx::tag::DefineShape4, w.finish()),
             fx::PlaceObject2({.depth = 1, .id = 1}), fx::ShowFrame()});
        const QImage image = Render(movie, 0, 100, 100);
        QCOMPARE(At(image, 20, 20), Q(kRed));
        QCOMPARE(At(image, 80, 80), Q(kRed));
        QCOMPARE(At(image, 50, 50), overlapFilled ? Q(kRed) : Q(kBack));
    }

    // Two regions sharing an edge, each closed by several paths: the shared edge carries
    // one fill on each side and is drawn once.
    void regionsJoinTheirPathsIntoClosedOutlines() {
        // A 400 x 200 shape on a 20 x 10 stage drawn at 200 x 100 makes 2 twips one pixel. Red
        // fills x 0-200 twips (pixels 0-100) and green fills 200-400 (pixels 100-200).
        ShapeWriter w(1, 3, 0, 400, 0, 200);
        w.styles({fx::SolidFill(kRed, 3), fx::SolidFill(kGreen, 3)}, {fx::LineStyle(0, kBlue, 3)},
                 2, 1);
        // The shared edge at x = 200 is drawn once, with style 2 as fill0 and style 1 as fill1, so
        // each region must take it from its own side to close.
        w.change({.moveTo = std::pair{200, 0}, .fill0 = 2, .fill1 = 1}).line(0, 200);
        w.change({.fill0 = 0, .fill1 = 1}).line(-200, 0).line(0, -200);
        // The red outline is now split over three paths: the shared edge, the two edges after it,
        // and this last edge. The red samples pass only if the painter joins them into one closed
        // region.
        w.change({.line = 0}).line(200, 0);  // the same fill, a new path
        // The green region restarts at the top of the shared edge and draws its other three sides,
        // relying on the shared edge for its fourth.
        w.change({.moveTo = std::pair{200, 0}, .fill1 = 2}).line(200, 0).line(0, 200).line(-200, 0);
        const QByteArray movie =
            fx::Movie({fx::SetBackground(kBack), fx::Tag(fx::tag::DefineShape3, w.finish()),
                       fx::PlaceObject2({.depth = 1, .id = 1}), fx::ShowFrame()},
                      {.width = 20, .height = 10});
        const QImage image = Render(movie, 0, 200, 100);
        // The sample points sit inside each half, away from the shared edge at pixel x = 100, so a
        // gap in a joined outline would show as background.
        for (const QPoint p : {QPoint(20, 80), QPoint(80, 20), QPoint(50, 50), QPoint(90, 90)}) {
            QCOMPARE(At(image, p.x(), p.y()), Q(kRed));
        }
        for (const QPoint p : {QPoint(120, 20), QPoint(180, 80), QPoint(150, 50)}) {
            QCOMPARE(At(image, p.x(), p.y()), Q(kGreen));
        }
    }

    void colourTransformsTint() {
        // This transform zeroes the red, green and blue multipliers and adds 255 to blue, turning
        // the red square solid blue.
        swf::ColorTransform blue;
        blue.mult[0] = blue.mult[1] = blue.mult[2] = 0;
        blue.add[2] = 255;
        swf::ColorTransform half;
        // Only alpha is halved, so the red copy drawn over white blends to about (255, 127, 127).
        // It is checked with Near rather than exactly.
        half.mult[3] = 0.5;
        const QByteArray movie = fx::Movie(
            {fx::SetBackground({255, 255, 255, 255}), fx::RectShape(1, 3, 0, 0, 1000, 2000, kRed),
             fx::PlaceObject2({.depth = 1, .id = 1, .cx = blue}),
             fx::PlaceObject2(
                 {.depth = 2, .id = 1, .matrix = Matrix{1, 0, 0, 1, 1000, 0}, .cx = half}),
             fx::ShowFrame()});
        // The first placement covers the left half (0-1000 twips, pixels 0-50). The second,
        // shifted by tx 1000, covers the right half, so (25, 50) and (75, 50) each see one
        // transform.
        const QImage image = Render(movie, 0, 100, 100);
        QCOMPARE(At(image, 25, 50), Q(kBlue));
        QVERIFY2(Near(At(image, 75, 50), QColor(255, 127, 127)),
                 qPrintable(At(image, 75, 50).name()));
    }

    // In frame 1 the green left half sits at depth 1 with clipDepth 2, so it masks depth 2. The
    // mask itself is not drawn: the left of the red square shows red, not green, and the right is
    // cut to background.
    void masksCutWhatTheyCover() {
        const QByteArray movie = fx::Movie(
            {fx::SetBackground(kBack), fx::RectShape(1, 3, 0, 0, 2000, 2000, kRed),
             fx::RectShape(2, 3, 0, 0, 1000, 2000, kGreen),  // the left half
             fx::RectShape(3, 3, 0, 0, 400, 400, kGreen),
             fx::DefineSprite(
                 4,
                 {fx::PlaceObject2({.depth = 1, .id = 3}),
                  fx::PlaceObject2({.depth = 2, .id = 3, .matrix = Matrix{1, 0, 0, 1, 1600, 1600}}),
                  fx::ShowFrame()}),
             fx::ShowFrame(),
             // Frame 1: the left half masks the red square.
             fx::PlaceObject2({.depth = 1, .id = 2, .clipDepth = 2}),
             fx::PlaceObject2({.depth = 2, .id = 1}), fx::ShowFrame(),
             // Frame 2: a sprite of two corner squares masks it instead.
             fx::PlaceObject2({.depth = 1, .id = 4, .move = true}), fx::ShowFrame()});
        // Frame 2 moves the sprite into depth 1, and the test expects the clip depth from frame 1
        // to carry over. The sprite's 400-twip squares cover pixels 0-20 and 80-100 on both axes,
        // so only those two corners of the red square remain.
        const QImage left = Render(movie, 1, 100, 100);
        QCOMPARE(At(left, 25, 50), Q(kRed));
        QCOMPARE(At(left, 75, 50), Q(kBack));
        const QImage corners = Render(movie, 2, 100, 100);
        QCOMPARE(At(corners, 10, 10), Q(kRed));
        QCOMPARE(At(corners, 90, 90), Q(kRed));
        QCOMPARE(At(corners, 50, 50), Q(kBack));
        QCOMPARE(At(corners, 90, 10), Q(kBack));
    }

    void gradientsAndLines() {
        Matrix across;  // the gradient square over the 100-pixel stage
        across.a = across.d = 2000.0 / 32768;
        // A tx and ty of 1000 move the gradient's centre to the middle of the 2000-twip shape, so
        // it runs from the left edge to the right.
        across.tx = across.ty = 1000;
        ShapeWriter w(1, 3, 0, 2000, 0, 2000);
        w.styles({fx::GradientFill(0x10, across, {{0, kRed}, {255, kBlue}}, 3)},
                 {fx::LineStyle(200, kGreen, 3)}, 1, 1);
        w.moveTo(0, 0, 1).box(2000, 2000);
        w.change({.moveTo = std::pair{0, 1000}, .fill1 = 0, .line = 1}).line(2000, 0);
        const QByteArray movie =
            fx::Movie({fx::SetBackground(kBack), fx::Tag(fx::tag::DefineShape3, w.finish()),
                       fx::PlaceObject2({.depth = 1, .id = 1}), fx::ShowFrame()});
        const QImage image = Render(movie, 0, 100, 100);
        // The ends are checked one pixel in, with a tolerance of 12. The middle is checked only
        // for a mix of both colours, so the exact interpolation is not pinned down.
        QVERIFY(Near(At(image, 1, 20), Q(kRed), 12));
        QVERIFY(Near(At(image, 98, 20), Q(kBlue), 12));
        const QColor middle = At(image, 50, 20);
        QVERIFY(middle.red() > 90 && middle.blue() > 90);
        QCOMPARE(At(image, 30, 50), Q(kGreen));  // the 10-pixel line across the middle
    }

    void bitmapsFromPixelsAndJpeg() {
        // 2 x 2 pixels, each shown 25 x 25 screen pixels.
        const QByteArray argb(
            "\xFF\xFF\x00\x00"
            "\xFF\x00\xFF\x00"
            "\xFF\x00\x00\xFF"
            "\xFF\xFF\xFF\xFF",
            16);
        // The image is one flat colour, so each pixel of the decoded JPEG should come back near
        // (30, 160, 90), within the tolerance of 8 used at its check.
        QImage photo(8, 8, QImage::Format_RGB32);
        photo.fill(QColor(30, 160, 90));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(photo.save(&buffer, "JPG", 95));
        Matrix big;
        big.a = big.d = 500;
        Matrix jpegScale;
        // At 125 twips per JPEG pixel the 8-pixel image is 1000 twips (50 pixels) wide, and tx
        // 1000 puts it in the right half. Likewise, 500 per pixel makes each lossless pixel 25
        // screen pixels.
        jpegScale.a = jpegScale.d = 125;
        jpegScale.tx = 1000;
        // The shape is character 3 because ids 1 and 2 are the two bitmaps its fill styles name.
        ShapeWriter w(3, 3, 0, 2000, 0, 2000);
        w.styles({fx::BitmapFill(0x41, 1, big), fx::BitmapFill(0x40, 2, jpegScale)}, {}, 2, 0);
        // Style 1 fills the left box with the lossless bitmap and style 2 fills the right box with
        // the JPEG.
        w.moveTo(0, 0, 1).box(1000, 1000).moveTo(1000, 0, 2).box(1000, 1000);
        const QByteArray movie =
            fx::Movie({fx::DefineBitsLossless2(1, 5, 2, 2, argb),
                       fx::DefineBitsJpeg2(2, QByteArray("\xFF\xD9\xFF\xD8", 4) + jpeg),
                       fx::Tag(fx::tag::DefineShape3, w.finish()),
                       fx::PlaceObject2({.depth = 1, .id = 3}), fx::ShowFrame()});
        const QImage image = Render(movie, 0, 100, 100);
        QVERIFY(!image.isNull());
        // The four 25-pixel cells are sampled near their centres, from (12, 12) to (37, 37), with
        // a tolerance of 20.
        QVERIFY(Near(At(image, 12, 12), Qt::red, 20));
        QVERIFY(Near(At(image, 37, 12), Qt::green, 20));
        QVERIFY(Near(At(image, 12, 37), Qt::blue, 20));
        QVERIFY(Near(At(image, 37, 37), Qt::white, 20));
        QVERIFY2(Near(At(image, 75, 25), QColor(30, 160, 90), 8),
                 qPrintable(At(image, 75, 25).name()));
    }

    void playsOnceAndHoldsTheLastFrame() {
        TempProgramFolder folder;
        folder.writeBytes("m.swf", Frames(4, 60));
        SwfPlayer player(nullptr);
        QSignalSpy loaded(&player, &SwfPlayer::loaded);
        QSignalSpy shown(&player, &SwfPlayer::frameShown);
        QSignalSpy finished(&player, &SwfPlayer::finished);
        // The widget is shown before setMovie, so loading draws frame 0 at once. Four frames at 60
        // per second then finish well within QTRY's wait.
        player.resize(120, 120);
        player.show();
        QVERIFY(player.setMovie(folder.path("m.swf")));
        QCOMPARE(loaded.size(), 1);
        QCOMPARE(loaded[0][0].toBool(), true);
        QCOMPARE(player.currentFrame(), 0);  // the first frame at once
        QCOMPARE(player.frameCount(), 4);
        QCOMPARE(player.movieSize(), QSize(100, 100));
        QTRY_COMPARE(player.state(), SwfPlayer::State::Finished);
        QCOMPARE(player.currentFrame(), 3);
        QCOMPARE(finished.size(), 1);
        QList<int> frames;
        // Each frameShown carries the frame index first and the frame count second. The indices
        // must be exactly 0 to 3, with none skipped or repeated.
        for (const auto& s : shown) frames << s[0].toInt();
        QCOMPARE(frames, (QList<int>{0, 1, 2, 3}));
        QCOMPARE(shown.last()[1].toInt(), 4);
        // Waiting after Finished checks that the last frame is held and that finished is not
        // emitted again.
        QTest::qWait(100);
        QCOMPARE(player.currentFrame(), 3);
        QCOMPARE(finished.size(), 1);
        // It shows the frame: the square's red in the middle.
        QCOMPARE(player.grab().toImage().pixelColor(60, 60), Q(kRed));

        // A click on a finished player restarts from frame 0 and plays to the end again, emitting
        // a second finished.
        QTest::mouseClick(&player, Qt::LeftButton);
        QCOMPARE(player.state(), SwfPlayer::State::Playing);
        QCOMPARE(player.currentFrame(), 0);
        QTRY_COMPARE(player.state(), SwfPlayer::State::Finished);
        QCOMPARE(finished.size(), 2);
    }

    void stopHoldsTheFrameOnShow() {
        TempProgramFolder folder;
        // 600 frames at 30 per second take 20 seconds, so the movie is still running at every
        // check here.
        folder.writeBytes("m.swf", Frames(600, 30));
        SwfPlayer player(nullptr);
        player.show();
        player.setMovie(folder.path("m.swf"));
        QTRY_VERIFY(player.currentFrame() >= 2);
        // stop freezes the frame. replay then resets to frame 0 and sets Playing at once, without
        // waiting for a tick.
        player.stop();
        QCOMPARE(player.state(), SwfPlayer::State::Stopped);
        const int at = player.currentFrame();
        QTest::qWait(150);
        QCOMPARE(player.currentFrame(), at);
        player.replay();
        QCOMPARE(player.currentFrame(), 0);
        QCOMPARE(player.state(), SwfPlayer::State::Playing);
    }

    void waitsToBeShownAndStopsWhenHidden() {
        TempProgramFolder folder;
        folder.writeBytes("m.swf", Frames(600, 30));
        SwfPlayer player(nullptr);
        // Loading into an unshown player sets Playing but draws nothing. currentFrame stays -1
        // until show, which draws frame 0 immediately.
        player.setMovie(folder.path("m.swf"));
        QCOMPARE(player.state(), SwfPlayer::State::Playing);
        QCOMPARE(player.currentFrame(), -1);
        QTest::qWait(100);
        QCOMPARE(player.currentFrame(), -1);
        player.show();
        QCOMPARE(player.currentFrame(), 0);
        QTRY_VERIFY(player.currentFrame() >= 2);
        // Hiding halts the ticks. Showing again restarts from frame 0, not from the frame where it
        // was hidden.
        player.hide();
        const int at = player.currentFrame();
        QTest::qWait(150);
        QCOMPARE(player.currentFrame(), at);
        player.show();
        QCOMPARE(player.currentFrame(), 0);  // from the start again
    }

    void movieSoundReplacesTheContentSoundAndFallsSilent() {
        TempProgramFolder folder;
        folder.writeBytes("a.mp3", QByteArray(100, 'a'));
        folder.writeBytes(
            "m.swf",
            Frames(600, 30, {fx::DefineSound(2, 2, QByteArray(500, 's')), fx::StartSound(2)}));
        FakeAudioEngine engine;
        // The player is given the service, not the engine, so the current handle and model path
        // that the checks read are the service's.
        SoundService sound(engine, folder.paths());
        sound.PlaySoundFile(folder.path("a.mp3"));
        // The page's handle is kept so the test can check that the movie's sound stopped it.
        const audio::Handle page = sound.CurrentSound;
        SwfPlayer player(&sound);
        player.show();
        player.setMovie(folder.path("m.swf"));
        // Loading starts the frame-0 DefineSound as a new current sound opened from memory. This
        // stops the page's sound while ModelSoundPath still names a.mp3.
        QVERIFY(sound.CurrentSound != page);
        QCOMPARE(engine.pathOf(sound.CurrentSound), QStringLiteral("<memory>"));
        QCOMPARE(engine.activity(page), audio::Activity::Stopped);
        QVERIFY(sound.IsCurrentSoundPlaying());
        QCOMPARE(sound.ModelSoundPath, folder.path("a.mp3"));  // a movie's sound is no model

        // Hiding silences the movie's sound and closes its stream in the engine. Showing again
        // restarts the movie and with it the sound.
        player.hide();
        QVERIFY(!sound.IsCurrentSoundPlaying());
        QCOMPARE(engine.openStreams(), 0);
        player.show();
        QVERIFY(sound.IsCurrentSoundPlaying());

        // A sound a page starts afterwards is the page's: stopping the player leaves it.
        sound.PlaySoundFile(folder.path("a.mp3"));
        // The player stops only a sound it started. a.mp3 is current now, so it keeps playing.
        player.stop();
        QVERIFY(sound.IsCurrentSoundPlaying());
        QCOMPARE(engine.pathOf(sound.CurrentSound), folder.path("a.mp3"));
        // Loading another movie silences this one's sound, and clearing shows nothing.
        player.replay();
        QVERIFY(player.setMovie(folder.path("m.swf")));
        player.clear();
        QCOMPARE(player.state(), SwfPlayer::State::Empty);
        QVERIFY(!sound.IsCurrentSoundPlaying());
    }

    void streamSoundStartsAtItsFrame() {
        TempProgramFolder folder;
        // The stream head is in frame 0 but the first block arrives only in frame 2. So setMovie
        // opens nothing, and a single memory stream appears by the time the four frames at 60 per
        // second have played.
        folder.writeBytes("m.swf",
                          fx::Movie({fx::SoundStreamHead(2), fx::ShowFrame(), fx::ShowFrame(),
                                     fx::SoundStreamBlock(QByteArray(300, 'x')), fx::ShowFrame(),
                                     fx::SoundStreamBlock(QByteArray(300, 'y')), fx::ShowFrame()},
                                    {.frameRate = 60}));
        FakeAudioEngine engine;
        SoundService sound(engine, folder.paths());
        SwfPlayer player(&sound);
        player.show();
        player.setMovie(folder.path("m.swf"));
        QCOMPARE(engine.openedPaths().size(), 0);
        QTRY_COMPARE(player.state(), SwfPlayer::State::Finished);
        QCOMPARE(engine.openedPaths(), QStringList{"<memory>"});
        QVERIFY(sound.IsCurrentSoundPlaying());
    }

    // On the real engine: an MP3 in a movie plays; one that does not decode plays nothing.
    void undecodableMp3PlaysNothing() {
        TempProgramFolder folder;
        const QByteArray mp3 = Mp3Bytes(folder.path("tone.mp3"));
        QVERIFY(mp3.size() > 1000);
        // A fixed seed gives the same noise on every run. Masking each byte to seven bits keeps
        // every value below 128.
        std::mt19937 random(3);
        QByteArray noise(4000, '\0');
        for (char& c : noise) c = static_cast<char>(random() & 0x7F);
        // The SDL engine really decodes the data, so whether a sound starts depends on the bytes.
        // Its output must open or the test stops here.
        audio::SdlAudioEngine engine;
        QVERIFY(engine.initOutput());
        SoundService sound(engine, folder.paths());
        SwfPlayer player(&sound);
        player.show();
        // Both cases reuse one player and one file name. Each setMovie replaces the movie before
        // it, and the loop waits for Finished before loading the next one.
        for (const auto& [name, data, plays] :
             {std::tuple{"tone", mp3, true}, std::tuple{"noise", noise, false}}) {
            folder.writeBytes("m.swf",
                              Frames(30, 30, {fx::DefineSound(2, 2, data), fx::StartSound(2)}));
            player.setMovie(folder.path("m.swf"));
            // For the noise the current handle is 0. Loading it dropped the tone movie's sound,
            // and the undecodable sound was never made current.
            QCOMPARE(sound.CurrentSound != 0, plays);
            QCOMPARE(sound.IsCurrentSoundPlaying(), plays);
            QTRY_COMPARE(player.state(), SwfPlayer::State::Finished);
        }
        player.clear();
        engine.shutdown();
    }

    void missingFileShowsNothingAndABadOneCannotPlay() {
        TempProgramFolder folder;
        std::mt19937 random(11);
        QByteArray noise(3000, '\0');
        // This noise is unmasked, so it can hold any byte value.
        for (char& c : noise) c = static_cast<char>(random());
        const QByteArray good = Frames(3, 30);
        // Each bad file must fail setMovie with CannotPlay. Together with the missing file, that
        // makes the five false loaded signals counted below.
        const QList<std::pair<const char*, QByteArray>> bad = {
            {"zero bytes", {}},
            {"random bytes", noise},
            {"cut short", good.left(good.size() - 3)},
            {"four gigabytes declared",
             "CWS\x0a\xFF\xFF\xFF\xFF" + fx::Zlib(QByteArray(1 << 20, '\0'))},
        };
        SwfPlayer player(nullptr);
        player.resize(200, 100);
        player.show();
        QSignalSpy loaded(&player, &SwfPlayer::loaded);
        // The empty player's look is captured so that a blank Empty state can be told apart from a
        // CannotPlay state that draws a message.
        const QImage blank = player.grab().toImage();

        // A missing file does not give CannotPlay: the player stays Empty and looks exactly as
        // before.
        QVERIFY(!player.setMovie(folder.path("missing.swf")));
        QCOMPARE(player.state(), SwfPlayer::State::Empty);
        QCOMPARE(player.grab().toImage(), blank);
        for (const auto& [name, bytes] : bad) {
            folder.writeBytes("bad.swf", bytes);
            QVERIFY2(!player.setMovie(folder.path("bad.swf")), name);
            QCOMPARE(player.state(), SwfPlayer::State::CannotPlay);
            QCOMPARE(player.currentFrame(), -1);
            QVERIFY2(player.grab().toImage() != blank, name);  // it says so
        }
        QCOMPARE(loaded.size(), 5);
        for (const auto& l : loaded) QCOMPARE(l[0].toBool(), false);
        QTest::mouseClick(&player, Qt::LeftButton);  // nothing to replay
        QCOMPARE(player.state(), SwfPlayer::State::CannotPlay);

        // A JPEG that names its size but does not decode.
        folder.writeBytes("bad.swf", Frames(2, 30, {fx::DefineBitsJpeg2(5, fx::JpegHeader(8, 8))}));
        // The header states 8 x 8 but the data does not decode. setMovie rejects the movie while
        // loading, rather than leaving the failure for drawing.
        QVERIFY(!player.setMovie(folder.path("bad.swf")));
        QCOMPARE(player.state(), SwfPlayer::State::CannotPlay);
    }
};

QTEST_MAIN(SwfPlayerTest)
#include "swf_player_test.moc"
