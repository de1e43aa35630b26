// Screenshots of the four pronunciation pages, for looking at the layout:
//   xvfb-run -a -s "-screen 0 1920x1080x24" page_shots OUTDIR [PROGRAM_FOLDER] [WxH ...]
// PROGRAM_FOLDER is a folder holding data/ (after scripts/dataset, the folder out). Without
// one it uses a small sample of exercises and no pictures or sounds. Sizes default to
// 1024x768, 1920x1080 and 800x600.
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QStackedWidget>
#include <cstdio>

#include "app/app_context.h"
#include "app/appearance.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/recorder_panel.h"
#include "pages/pronunciation/finals_page.h"
#include "pages/pronunciation/initials_page.h"
#include "pages/pronunciation/practice_page.h"
#include "pages/pronunciation/spelling_page.h"
#include "services/null_audio_engine.h"
#include "support/fake_platform.h"
#include "support/no_wait_pacer.h"
#include "support/program_folder_fixture.h"

using namespace velmora;

namespace {

// Gives the practice page something to load when no program folder is named: ten lines for the
// first comparison file, and one polyphonic line with a leading count digit, readings in
// parentheses, examples in brackets and a parenthesis after the last reading.
void WriteSample(const testing::TempProgramFolder& folder) {
    folder.writeText("data/exercise/an-an.txt",
                     QString::fromUtf8("安然ān rán\n暗淡àn dàn\n参战cān zhàn\n谈判tán pàn\n"
                                       "漫谈màn tán\n泛滥fàn làn\n烂漫làn màn\n坦然tǎn rán\n"
                                       "汗衫hàn shān\n展览zhǎn lǎn\n"));
    folder.writeText("data/exercise/dyz/dyz.txt",
                     QString::fromUtf8("2(ā)阿姨[ā yí]阿哥[ā gē](ē)阿胶[ē jiāo](\n"));
}

// Processes pending events first so the last clicks are laid out and painted before the grab, then
// prints each saved path so a run lists what it wrote.
void Snap(MainWindow& w, const QString& file) {
    QApplication::processEvents();
    w.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallAppearance();
    const QStringList args = QApplication::arguments();
    // OUTDIR is required; exit code 2 marks a usage error.
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: page_shots OUTDIR [PROGRAM_FOLDER] [WxH ...]\n");
        return 2;
    }
    const QString out = args[1];
    QDir().mkpath(out);
    // The sample folder lives for the whole run and stays the program folder unless an argument
    // names another one.
    testing::TempProgramFolder sample;
    QString folder = sample.folder();
    QStringList sizes;
    for (int i = 2; i < args.size(); ++i) {
        // An argument is a size when it has an x and is not an existing folder, so "1280x720" is a
        // size while an existing folder whose path holds an x is still a folder; with several
        // folder arguments the last one wins.
        if (args[i].contains(QLatin1Char('x')) && !QDir(args[i]).exists()) {
            sizes << args[i];
        } else {
            folder = QDir(args[i]).absolutePath() + QLatin1Char('/');
        }
    }
    // Sample files are written only when no argument replaced the sample folder.
    if (folder == sample.folder()) WriteSample(sample);
    if (sizes.isEmpty()) {
        sizes << QStringLiteral("1024x768") << QStringLiteral("1920x1080")
              << QStringLiteral("800x600");
    }

    for (const QString& size : sizes) {
        // Width is the text before the first x and height the text after it: "1920x1080" gives
        // 1920 and 1080, and a part that is not a number gives 0.
        const int W = size.section(QLatin1Char('x'), 0, 0).toInt();
        const int H = size.section(QLatin1Char('x'), 1, 1).toInt();
        // Each size gets its own platform, silent engine, pacer, context and window, so the
        // selections made for one size do not carry into the next.
        testing::FakePlatform platform;
        audio::NullAudioEngine engine;
        testing::NoWaitPacer pacer;
        AppContext context{ProgramPaths(folder), platform, engine};
        context.syllables.setPacer(pacer);
        MainWindow w(context);
        w.resize(W, H);
        w.show();
        QApplication::processEvents();

        Snap(w, out + QStringLiteral("/smxx-%1.png").arg(size));
        InitialsPage* initials = w.pageOf<InitialsPage>();
        // Each selection is followed by a direct call to the page's click handler, so the page
        // reacts as it would to a learner's click.
        initials->TntStringGrid1->selectCell(1, 0);
        initials->TntStringGrid1Click();
        w.recorderPanel()->imgShengmuClick();
        Snap(w, out + QStringLiteral("/smxx-ch-recorder-%1.png").arg(size));
        w.recorderPanel()->imgShengmuClick();
        w.ShowPage(QStringLiteral("ymxx"));
        FinalsPage* finals = w.pageOf<FinalsPage>();
        finals->TntStringGrid2->selectCell(0, 0);
        finals->TntStringGrid2Click();
        Snap(w, out + QStringLiteral("/ymxx-%1.png").arg(size));
        finals->TntStringGrid2->selectCell(2, 2);
        finals->TntStringGrid2Click();
        Snap(w, out + QStringLiteral("/ymxx-iang-%1.png").arg(size));

        w.ShowPage(QStringLiteral("pd"));
        SpellingPage* spelling = w.pageOf<SpellingPage>();
        spelling->StringGrid1->selectCell(0, 7);
        spelling->StringGrid1Click();
        spelling->TntListBox2->setCurrentRow(21);
        spelling->TntListBox2Click();
        Snap(w, out + QStringLiteral("/pd-%1.png").arg(size));

        w.ShowPage(QStringLiteral("pylx"));
        PracticePage* practice = w.pageOf<PracticePage>();
        // Runs what entering the page does, which loads the first comparison file; in the sample
        // folder that is the ten-line an-an file.
        practice->NavigationEntry();
        Snap(w, out + QStringLiteral("/pylx-%1.png").arg(size));
        // Switches to polyphonic mode, which loads the first polyphonic item; the sample file
        // holds one line.
        practice->btn_lx3Click();
        Snap(w, out + QStringLiteral("/pylx-dyz-%1.png").arg(size));
    }
    return 0;
}
