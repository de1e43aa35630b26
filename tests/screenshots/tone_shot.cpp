// Renders the recorder panel after a recording of a syllable in the wrong tone, recorded
// for real through SDL's disk driver: velmora-tone-shot OUTDIR [MODEL.mp3 [SAID-TONE [LANG]]].
// The model defaults to the data set's ma3.mp3 (a dip); the learner says tone 2 (a rise).
// LANG (en, zh-Hans, zh-Hant, ja) is the interface language; English by default.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "app/app_context.h"
#include "app/appearance.h"
#include "app/main_window.h"
#include "app/recorder_panel.h"
#include "services/recorder.h"
#include "services/sdl_audio_engine.h"
#include "services/tone_feedback.h"
#include "services/tone_voices.h"
#include "support/fake_platform.h"
#include "support/sound_fixtures.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // With no output folder the program prints its usage and exits with status 2 before any window
    // is made.
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTDIR [MODEL [SAID-TONE [en|zh-Hans|zh-Hant|ja]]]\n",
                     argv[0]);
        return 2;
    }
    velmora::InstallAppearance();
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    const velmora::ProgramPaths paths(QStringLiteral(VELMORA_PROGRAM_DIR));
    // Without a second argument the model is the data set's ma3.mp3, looked up through the program
    // folder's paths.
    const QString model = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                   : paths.path(QStringLiteral("data\\mp3\\ma3.mp3"));
    // The tone the learner says comes from atoi, so a non-numeric third argument gives tone 0.
    const int said = argc > 3 ? std::atoi(argv[3]) : 2;

    // The microphone hears a man saying the syllable in the wrong tone, after a breath.
    QTemporaryDir tmp;
    // The microphone input is 0.4 s of silence, then a 0.5 s voice at the pitch of the said tone,
    // then 2 s of silence, all at 44100 Hz in two channels: 2.9 s in all.
    velmora::testing::Samples voice = velmora::testing::Silence(44100, 2, 0.4);
    const velmora::testing::Samples syllable =
        velmora::testing::Voice(44100, 2, 0.5, velmora::testing::TonePitch(said, 120), 9000);
    voice.insert(voice.end(), syllable.begin(), syllable.end());
    const velmora::testing::Samples after = velmora::testing::Silence(44100, 2, 2);
    voice.insert(voice.end(), after.begin(), after.end());
    velmora::testing::WriteRaw(tmp.filePath(QStringLiteral("in.raw")), voice);
    // The disk driver is set up before the SdlAudioEngine below is constructed; it reads in.raw as
    // the microphone and writes what is played to out.raw.
    velmora::testing::AudioDriver driver("disk");
    driver.setInputFile(tmp.filePath(QStringLiteral("in.raw")));
    driver.setOutputFile(tmp.filePath(QStringLiteral("out.raw")));

    velmora::testing::FakePlatform platform;
    velmora::audio::SdlAudioEngine engine;
    velmora::AppContext context(paths, platform, engine);
    velmora::MainWindow window(context);
    window.setGeometry(0, 0, 1024, 768);
    window.show();
    const QString language = argc > 4 ? QString::fromLatin1(argv[4]) : QStringLiteral("en");
    // Any language other than the three named here, "en" included, takes the fourth menu action;
    // the given string is still used in the file names.
    if (language == QLatin1String("zh-Hans"))
        window.menu_21Click();
    else if (language == QLatin1String("zh-Hant"))
        window.menu_22Click();
    else if (language == QLatin1String("ja"))
        window.menu_24Click();
    else
        window.menu_23Click();
    velmora::RecorderPanel& panel = *window.recorderPanel();
    // The panel is opened and the model played before recording starts, so the feedback has a
    // model to compare against.
    panel.img_LuyinClick();
    context.sound.PlaySoundFile(model);
    panel.imgRecordClick();
    if (!panel.recorder().isRecording()) {
        std::fprintf(stderr, "the recording did not start\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    // About 1.5 s of events with 10 ms sleeps covers the breath and the syllable (which ends at
    // 0.9 s) before the second click stops the recording.
    while (clock.elapsed() < 1500) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    panel.imgRecordClick();
    // A few event passes let the panel update its feedback before its text is printed and the
    // panel is grabbed.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    std::printf("%s: %s\n", qPrintable(QFileInfo(model).fileName()),
                qPrintable(panel.toneFeedback().text()));
    // For ma3.mp3, tone 2 and "en" the name is "ma3-said2-en", giving panel-ma3-said2-en.png and
    // window-ma3-said2-en.png.
    const QString name =
        QFileInfo(model).completeBaseName() + QStringLiteral("-said%1-%2").arg(said).arg(language);
    panel.grab().save(out + QStringLiteral("/panel-") + name + QStringLiteral(".png"));
    window.grab().save(out + QStringLiteral("/window-") + name + QStringLiteral(".png"));
    std::printf("%s/panel-%s.png\n", qPrintable(out), qPrintable(name));
    return 0;
}
