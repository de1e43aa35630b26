/*
 * Tests the main window's recorder panel against a fake audio engine, or against the SDL engine
 * with a chosen driver. Most slots build a Fixture, which owns a temporary program folder and a
 * fake platform, and then creates the AppContext and MainWindow from the engine passed to start.
 * feed pushes zero-filled bytes through the engine's recording callback, as a capture thread
 * would. sendMouse delivers synthetic mouse events to one widget. Panel accessors and the context
 * are usable only after start.
 */
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/recorder_panel.h"
#include "services/recorder.h"
#include "services/sdl_audio_engine.h"
#include "support/fake_audio_engine.h"
#include "support/fake_platform.h"
#include "support/program_folder_fixture.h"
#include "support/sound_fixtures.h"

using namespace velmora;
using velmora::testing::FakeAudioEngine;
using velmora::testing::FakePlatform;
using velmora::testing::TempProgramFolder;

class RecorderPanelTest : public QObject {
    Q_OBJECT

private:
    // A main window over a fresh program folder and the given engine.
    struct Fixture {
        // Declared before context and window, so reverse destruction removes the window first,
        // then the context, then the platform and folder they were built from.
        TempProgramFolder folder;
        FakePlatform platform;
        std::unique_ptr<AppContext> context;
        std::unique_ptr<MainWindow> window;

        // The engine is taken by reference and must outlive the fixture; each slot declares its
        // engine before the Fixture so that it is destroyed after it.
        MainWindow& start(audio::AudioEngine& engine) {
            context = std::make_unique<AppContext>(folder.paths(), platform, engine);
            window = std::make_unique<MainWindow>(*context);
            return *window;
        }
        // Dereferences the window, so this is valid only after start.
        RecorderPanel& panel() const { return *window->recorderPanel(); }
        // Writes a fresh 44100 Hz two-channel WAV into the program folder on every call and
        // returns its full path.
        QString sound(const char* name) const {
            const QString path = folder.path(QString::fromLatin1(name));
            velmora::testing::WriteWav(path, 44100, 2, velmora::testing::Ramp(44100, 2));
            return path;
        }
    };

    // A QVERIFY failure here returns only from feed, not from the calling slot, so the slot keeps
    // running after a failed feed.
    static void feed(FakeAudioEngine& engine, std::size_t bytes) {
        const std::vector<char> block(bytes);
        QVERIFY(engine.recording);
        QVERIFY(engine.recording(block.data(), block.size()));
    }

    // Move events carry NoButton as the triggering button and other events carry LeftButton;
    // `buttons` gives the held state, and sendEvent delivers the event synchronously.
    static void sendMouse(QWidget* target, QEvent::Type type, QPoint local,
                          Qt::MouseButtons buttons) {
        const QPointF global = target->mapToGlobal(QPointF(local));
        QMouseEvent event(type, QPointF(local), global,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

private slots:
    // The panel starts hidden with its stop, play and record pictures held in hidden holders. The
    // combo box, volume slider and input label sit at x 501, past the panel's 448-pixel width.
    void panelHasItsControls() {
        FakeAudioEngine engine;
        Fixture f;
        f.start(engine);
        RecorderPanel& p = f.panel();
        QCOMPARE(p.objectName(), QString("panel_ld"));
        QCOMPARE(p.size(), QSize(448, 186));
        QVERIFY(p.isHidden());
        for (const char* name :
             {"Image27", "PaintBox1", "PaintBox2", "lPos", "lblRecord", "imgRecord", "imgPlay",
              "imgJiqi", "imgClose2", "Image28", "Image30", "imgStop", "imgHt", "imgLb", "imgLb2",
              "cmb_ld", "TrackBar1", "lblLy", "PosTimer"}) {
            QVERIFY2(p.findChild<QObject*>(QString::fromLatin1(name)), name);
        }
        QCOMPARE(p.PaintBox1->size(), QSize(321, 62));
        QCOMPARE(p.PaintBox2->size(), QSize(321, 62));
        QCOMPARE(p.Image27->geometry(), QRect(0, 0, 448, 186));
        QCOMPARE(p.lblRecord->text(), QString("Record"));
        QVERIFY(!p.imgPlay->isEnabled());
        QCOMPARE(p.imgPlay->toolTip(), QString("Play"));
        QCOMPARE(p.imgClose2->toolTip(), QString("Close"));
        QCOMPARE(p.imgRecord->pictureName(), p.imgHt->pictureName());
        QCOMPARE(p.imgPlay->pictureName(), p.imgLb->pictureName());
        QCOMPARE(p.PosTimer->interval(), 1000);
        QVERIFY(!p.PosTimer->isActive());
        for (QWidget* holder : {static_cast<QWidget*>(p.imgStop), static_cast<QWidget*>(p.imgHt),
                                static_cast<QWidget*>(p.imgLb), static_cast<QWidget*>(p.imgLb2)}) {
            QVERIFY(holder->isHidden());
        }
        for (QWidget* beyond : {static_cast<QWidget*>(p.cmb_ld), static_cast<QWidget*>(p.TrackBar1),
                                static_cast<QWidget*>(p.lblLy)}) {
            QCOMPARE(beyond->x(), 501);
        }
    }

    // Each row lists which of three inputs report as enabled, and the index the panel is expected
    // to select; with none enabled nothing is selected (-1).
    void startupSelectsTheLastEnabledInput_data() {
        QTest::addColumn<QList<bool>>("enabled");
        QTest::addColumn<int>("selected");
        QTest::newRow("A on, B on, C off") << QList<bool>{true, true, false} << 1;
        QTest::newRow("only C on") << QList<bool>{false, false, true} << 2;
        QTest::newRow("none on") << QList<bool>{false, false, false} << -1;
    }
    void startupSelectsTheLastEnabledInput() {
        QFETCH(QList<bool>, enabled);
        QFETCH(int, selected);
        FakeAudioEngine engine;
        const int types[] = {audio::kInputLine, audio::kInputMicrophone, 0x08};
        for (int i = 0; i < 3; ++i) {
            // Inputs are named A, B and C with volumes 0.5, 0.6 and 0.7. In the "only C on" row
            // index 2 is selected, so the slider is expected at 50 + 10·2 = 70.
            engine.inputs.append({QString(QChar('A' + i)), enabled[i], 0.5f + 0.1f * i, types[i]});
        }
        Fixture f;
        f.start(engine);
        RecorderPanel& p = f.panel();
        QCOMPARE(p.cmb_ld->count(), 3);
        QCOMPARE(p.cmb_ld->itemText(2), QString("C"));
        QCOMPARE(p.cmb_ld->currentIndex(), selected);
        // After startup only the selected input stays enabled; in the "none on" row every input
        // ends disabled.
        for (int i = 0; i < 3; ++i) QCOMPARE(engine.inputs[i].enabled, i == selected);
        const char* const texts[] = {"line-in", "microphone", "wave/pcm"};
        QCOMPARE(p.lblLy->text(), selected < 0 ? QString("undefined") : QString(texts[selected]));
        if (selected >= 0) QCOMPARE(p.TrackBar1->value(), 50 + 10 * selected);

        // Choosing another input switches to it.
        p.cmb_ld->setCurrentIndex(0);
        QVERIFY(engine.inputs[0].enabled);
        QVERIFY(!engine.inputs[1].enabled && !engine.inputs[2].enabled);
        QCOMPARE(p.lblLy->text(), QString("line-in"));
    }

    // Both failures are reported, with the version message first and the device message second.
    void startupMessagesAboutTheAudioLibrary() {
        FakeAudioEngine engine;
        engine.versionOk = false;
        engine.outputOk = false;
        Fixture f;
        f.start(engine);
        QCOMPARE(f.platform.messageTexts(),
                 (QStringList{"An incorrect version of FAKEAUDIO was loaded",
                              "Can not start default sound device!"}));
    }

    // With an unknown driver the real engine cannot open a device. Playback calls, panel clicks
    // and closing the window must add no message box beyond the one shown at startup.
    void withoutASoundDeviceOnlyTheStartupMessage() {
        velmora::testing::AudioDriver driver("no-such-driver");
        audio::SdlAudioEngine engine;
        Fixture f;
        MainWindow& w = f.start(engine);
        QCOMPARE(f.platform.messageTexts(), QStringList{"Can not start default sound device!"});
        SoundService& sound = f.context->sound;
        sound.PlaySoundFile(f.sound("a.wav"));
        sound.PlayClickSound("a.wav");
        QVERIFY(!sound.IsCurrentSoundPlaying());
        f.panel().imgShengmuClick();
        f.panel().imgJiqiClick();
        sound.StopCurrentSound();
        w.close();
        QCOMPARE(f.platform.messageBoxes.size(), 1);
    }

    void recordingThroughTheButtons() {
        FakeAudioEngine engine;
        Fixture f;
        MainWindow& w = f.start(engine);
        RecorderPanel& p = f.panel();
        w.show();
        p.img_LuyinClick();
        QVERIFY(p.isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        QTest::mouseClick(p.imgRecord, Qt::LeftButton);
        QCOMPARE(p.imgRecord->pictureName(), p.imgStop->pictureName());
        QCOMPARE(p.imgPlay->pictureName(), p.imgLb->pictureName());
        QVERIFY(!p.imgPlay->isEnabled());
        QCOMPARE(p.lblRecord->text(), QString("Recording,Please read out loud."));
        QVERIFY(p.PosTimer->isActive());

        // 2 × 176400 = 352800 bytes are fed, so after the timer tick the position label should
        // read 352844.
        feed(engine, 2 * 176400);
        p.PosTimerTimer();
        QCOMPARE(p.lPos->text(), QString::number(44 + 2 * 176400));
        QCOMPARE(p.lblRecord->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!p.PaintBox2->picture().isNull());

        QTest::mouseClick(p.imgRecord, Qt::LeftButton);
        QCOMPARE(p.imgRecord->pictureName(), p.imgHt->pictureName());
        QCOMPARE(p.imgPlay->pictureName(), p.imgLb2->pictureName());
        QVERIFY(p.imgPlay->isEnabled());
        QVERIFY(!p.PosTimer->isActive());
        QCOMPARE(p.lblRecord->text(), QString("Record"));
        QCOMPARE(p.lblRecord->palette().color(QPalette::WindowText), QColor(Qt::black));
        // The fake engine calls every memory stream one second long.
        QCOMPARE(p.PaintBox2->picture().size(), QSize(51, 57));

        // Both clicks replay the in-memory recording, and the second is expected to restart
        // playback rather than queue it.
        QTest::mouseClick(p.imgPlay, Qt::LeftButton);
        QTest::mouseClick(p.imgPlay, Qt::LeftButton);
        QCOMPARE(engine.playedPaths(), (QStringList{"<memory>", "<memory>"}));
        QVERIFY(engine.events.last().restart);
    }

    // Height 62 yields a 57-row image with one column per level, including the kLevelEnded entry.
    // The middle level packs 32768 in its low 16 bits and 16384 in its high 16 bits.
    void waveformPicture() {
        const std::vector<std::uint32_t> levels = {0, 32768u | (16384u << 16), audio::kLevelEnded};
        const QImage picture = RecorderPanel::DrawWaveform(levels, 62);
        QCOMPARE(picture.size(), QSize(3, 57));
        const QColor yellow(255, 255, 0);
        const QColor pen(0, 255, 122);
        // The zero levels leave only the yellow centre line at row 28 in columns 0 and 2.
        QCOMPARE(picture.pixelColor(0, 28), yellow);
        QCOMPARE(picture.pixelColor(2, 28), yellow);
        // The middle column is drawn in the pen colour from row 0 through row 41, with yellow from
        // row 42.
        QCOMPARE(picture.pixelColor(1, 0), pen);
        QCOMPARE(picture.pixelColor(1, 41), pen);
        QCOMPARE(picture.pixelColor(1, 42), yellow);
        // An empty level list gives a null image instead of a zero-width one.
        QVERIFY(RecorderPanel::DrawWaveform({}, 62).isNull());
    }

    // A model reported as 0.5 s long gives a 26-column picture, compared with 51 columns for the
    // one-second stream in recordingThroughTheButtons.
    void modelWaveformFollowsTheContentSound() {
        FakeAudioEngine engine;
        Fixture f;
        f.start(engine);
        RecorderPanel& p = f.panel();
        // imgShengmuClick toggles the panel: this call shows it and the later call hides it again.
        p.imgShengmuClick();
        QVERIFY(!p.isHidden());
        QVERIFY2(p.PaintBox1->picture().isNull(), "no model yet");

        const QString model = f.sound("ma1.wav");
        engine.seconds.insert(model, 0.5);
        f.context->sound.PlaySoundFile(model);
        QCOMPARE(p.PaintBox1->picture().width(), 26);
        QCOMPARE(p.imgJiqi->toolTip(), model);
        QVERIFY2(p.PaintBox2->picture().isNull(), "the recording strip keeps its own picture");

        p.imgShengmuClick();
        QVERIFY(p.isHidden());
        p.imgJiqiClick();
        // The first play comes from PlaySoundFile and the second from imgJiqiClick, which replays
        // the model named in the tooltip.
        QCOMPARE(engine.playedPaths(), (QStringList{model, model}));
    }

    // Closing the panel stops the position timer, but LimitWatch keeps running. After 1000000
    // bytes its tick must still end the recording and restore the buttons.
    void closedPanelStillStopsARecordingAtTheLimit() {
        FakeAudioEngine engine;
        Fixture f;
        f.start(engine);
        RecorderPanel& p = f.panel();
        p.img_LuyinClick();
        p.imgRecordClick();
        p.imgClose2Click();
        QVERIFY(p.isHidden());
        QVERIFY(!p.PosTimer->isActive());
        QVERIFY(p.LimitWatch->isActive());
        feed(engine, 1000000);
        p.LimitWatchTimer();
        QVERIFY(!p.LimitWatch->isActive());
        QVERIFY(!p.recorder().isRecording());
        QVERIFY(p.imgPlay->isEnabled());
        QCOMPARE(p.imgRecord->pictureName(), p.imgHt->pictureName());
    }

    void draggingTheBackgroundMovesThePanel() {
        FakeAudioEngine engine;
        Fixture f;
        MainWindow& w = f.start(engine);
        w.resize(1016, 709);
        RecorderPanel& p = f.panel();
        p.move(300, 200);
        p.img_LuyinClick();
        // Pressing at (10,10) and moving to (60,40) drags by (50,30), so the panel moves from
        // (300,200) to (350,230).
        sendMouse(p.Image27, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton);
        sendMouse(p.Image27, QEvent::MouseMove, QPoint(60, 40), Qt::LeftButton);
        QCOMPARE(p.pos(), QPoint(350, 230));
        sendMouse(p.Image27, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::NoButton);
        // A move after the release has no button held and must leave the position unchanged.
        sendMouse(p.Image27, QEvent::MouseMove, QPoint(90, 90), Qt::NoButton);
        QCOMPARE(p.pos(), QPoint(350, 230));  // no drag without the button
    }

    // The dummy driver exposes exactly one input, which is selected at full volume (100). This
    // slot checks that destroying the window during a live recording closes every stream without a
    // message.
    void closingTheWindowWhileRecordingOnTheRealEngine() {
        velmora::testing::AudioDriver driver("dummy");
        audio::SdlAudioEngine engine;
        Fixture f;
        f.start(engine);
        QVERIFY(f.platform.messageBoxes.isEmpty());
        RecorderPanel& p = f.panel();
        QCOMPARE(p.cmb_ld->count(), 1);
        QCOMPARE(p.cmb_ld->currentIndex(), 0);
        QCOMPARE(p.TrackBar1->value(), 100);
        p.imgRecordClick();
        QVERIFY(p.recorder().isRecording());
        // The recording is waited on until its buffer holds more than 44 bytes, so real capture
        // data has arrived before teardown.
        QVERIFY(velmora::testing::WaitUntil([&] { return p.recorder().bufferSize() > 44; }));
        // Only the window is destroyed here; the context and engine stay alive, so openStreams can
        // still be queried.
        f.window.reset();
        QCOMPARE(engine.openStreams(), 0);
        QVERIFY(f.platform.messageBoxes.isEmpty());
    }
};

// QTEST_MAIN supplies the application and main; the moc include is needed because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(RecorderPanelTest)
#include "recorder_panel_test.moc"
