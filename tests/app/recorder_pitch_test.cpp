// The recorder panel's pitch view: the model's contour when the model changes, the
// learner's judged contour when a recording stops, the toggle, and "No voice heard".
#include <QtTest>

#include "app/controls.h"
#include "app/main_window.h"
#include "app/pitch_strip.h"
#include "app/recorder_panel.h"
#include "main_window_fixture.h"
#include "services/recorder.h"
#include "services/tone_feedback.h"
#include "services/tone_voices.h"
#include "support/sound_fixtures.h"

using namespace velmora;
using velmora::testing::Samples;

class RecorderPitchTest : public QObject {
    Q_OBJECT

private:
    struct Fixture : velmora::testing::MainWindowFixture {
        Fixture() { start().show(); }
        RecorderPanel& panel() const { return *window->recorderPanel(); }
        const tone::ToneFeedback& feedback() const { return panel().toneFeedback(); }
        // A syllable sound of the data set's kind, said in `tone`.
        QString model(const char* name, int tone) const {
            const QString path = folder.path(QString::fromLatin1(name));
            velmora::testing::WriteWav(path, 22050, 1,
                                       velmora::testing::SaySyllable(tone, 110, 22050, 1));
            return path;
        }
        // Records `said` (44100 Hz 16-bit stereo) in blocks, as the capture thread delivers it.
        void record(const Samples& said) {
            RecorderPanel& p = panel();
            p.imgRecordClick();
            QVERIFY(p.recorder().isRecording());
            QVERIFY(engine.recording);
            const std::size_t block = 4410 * 2;
            for (std::size_t at = 0; at < said.size(); at += block) {
                const std::size_t n = std::min(block, said.size() - at);
                QVERIFY(engine.recording(said.data() + at, n * 2));
            }
        }
    };

private slots:
    void modelContourFollowsTheModelWhileShown() {
        Fixture f;
        RecorderPanel& p = f.panel();
        QVERIFY(p.PitchBox->isHidden());
        QCOMPARE(p.imgPitch->pictureName(), QString("pitch_view"));
        QCOMPARE(p.PitchBox->geometry(), QRect(66, 42, 321, 132));

        // Hidden, the panel leaves the new model alone until it is shown.
        const QString ma3 = f.model("ma3.wav", 3);
        f.context->sound.PlaySoundFile(ma3);
        QCoreApplication::processEvents();
        QVERIFY(f.feedback().modelLines().empty());
        p.img_LuyinClick();
        QCOMPARE(f.feedback().modelPath(), ma3);
        QCOMPARE(f.feedback().modelLines().size(), std::size_t(1));
        QCOMPARE(f.feedback().references().size(), std::size_t(4));

        // Shown, a new model is measured once its sound has started.
        const QString ba4 = f.model("ba4.wav", 4);
        f.context->sound.PlaySoundFile(ba4);
        QCOMPARE(f.feedback().modelPath(), ma3);
        QTRY_COMPARE(f.feedback().modelPath(), ba4);
        QCOMPARE(f.feedback().tones(), std::vector<int>{4});

        QTest::mouseClick(p.imgPitch, Qt::LeftButton);
        QVERIFY(p.pitchViewShown());
        QCOMPARE(p.imgPitch->pictureName(), QString("wave_view"));
        QCOMPARE(p.imgPitch->toolTip(), QString("Waveforms"));
        QTest::mouseClick(p.imgPitch, Qt::LeftButton);
        QVERIFY(!p.pitchViewShown());
        QCOMPARE(p.imgPitch->toolTip(), QString("Tones"));
    }

    void stopShowsTheJudgedContour() {
        Fixture f;
        RecorderPanel& p = f.panel();
        p.img_LuyinClick();
        f.context->sound.PlaySoundFile(f.model("ma3.wav", 3));
        QCoreApplication::processEvents();
        p.showPitchView(true);

        // A rise where the model dips.
        Samples said = velmora::testing::Silence(44100, 2, 0.3);
        const Samples voice =
            velmora::testing::Voice(44100, 2, 0.5, velmora::testing::TonePitch(2, 230));
        said.insert(said.end(), voice.begin(), voice.end());
        f.record(said);
        QVERIFY(!p.pitchViewShown());  // the live waveform while recording
        p.imgRecordClick();
        QVERIFY(!p.recorder().isRecording());
        QVERIFY(p.pitchViewShown());
        QCOMPARE(f.feedback().learnerLines().size(), std::size_t(1));
        QVERIFY2(f.feedback().text().startsWith("Tone 3: dip lower ("),
                 qPrintable(f.feedback().text()));
        QCOMPARE(f.feedback().judgement()->syllables.at(0).heard, 2);

        // The judgement follows the interface language, as does the toggle's hint.
        p.setLanguage(tone::Language::SimplifiedChinese);
        QVERIFY2(f.feedback().text().startsWith(QString::fromUtf8("第三声：再降低一些（")),
                 qPrintable(f.feedback().text()));
        QCOMPARE(p.imgPitch->toolTip(), QString::fromUtf8("波形"));
        p.setLanguage(tone::Language::English);
        QVERIFY2(f.feedback().text().startsWith("Tone 3: dip lower ("),
                 qPrintable(f.feedback().text()));

        // The waveform strip still holds the recording for the toggle.
        QVERIFY(!p.PaintBox2->picture().isNull());

        // Silence: nothing judged, the view says so.
        f.record(velmora::testing::Silence(44100, 2, 1));
        QVERIFY(f.feedback().text().isEmpty());
        p.imgRecordClick();
        QCOMPARE(f.feedback().text(), QString("No voice heard"));
        QVERIFY(f.feedback().learnerLines().empty());
        QVERIFY(p.pitchViewShown());
    }

    // A recording stopped by the size limit is analysed like one stopped by a click.
    void stopAtTheLimitShowsTheContourToo() {
        Fixture f;
        RecorderPanel& p = f.panel();
        p.img_LuyinClick();
        f.context->sound.PlaySoundFile(f.model("ma1.wav", 1));
        QCoreApplication::processEvents();
        Samples said = velmora::testing::SaySyllable(1, 150);
        said.resize(recorder::kStopBytes / 2 + 2000, 0);
        f.record(said);
        p.PosTimerTimer();
        QVERIFY(!p.recorder().isRecording());
        QVERIFY(p.pitchViewShown());
        QVERIFY2(f.feedback().text().startsWith("Tone 1: good ("), qPrintable(f.feedback().text()));
    }
};

QTEST_MAIN(RecorderPitchTest)
#include "recorder_pitch_test.moc"
