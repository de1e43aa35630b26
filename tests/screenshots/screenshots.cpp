// Renders the main window on each page to PNG files, for looking at the program without a
// desktop:
//   velmora-screenshots OUTDIR WIDTHxHEIGHT [--option SECTION.KEY=VALUE]... [--screen]
//                       [--pointer X,Y] [--wait MS] [page[+recorder][@STEP]... ...]
// A page may be followed by "+recorder" (the recorder panel over it) and by steps, run in
// order once the page is entered:
//   @NAME         clicks the button or picture of that objectName
//   @NAME#ROW     chooses a row of that list or grid's first column
//   @NAME=TEXT    puts TEXT into the edit box NAME
// e.g. velmora-screenshots out 1024x768 kyyd@button_kwyd2@TntListBox6#9 zd@chineseword=学习@search
// After steps the events run for --wait milliseconds (default 1500), so that work the steps
// start (a look-up, a window opening) can finish. --option sets a key of option.ini in a
// copy of the program folder (the data are linked, not copied). --screen grabs the whole
// screen (windows of other programs and the program's own other windows included) instead
// of the main window; --pointer puts the mouse pointer there first.
//
//   velmora-screenshots --note X,Y TEXT [WORD]
// shows TEXT in a window of its own at X,Y, WORD highlighted, until it is killed: "another
// program's window" for shots of the cursor translator.
#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/app_context.h"
#include "app/appearance.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/page.h"
#include "app/program.h"
#include "services/ini_file.h"
#include "services/null_audio_engine.h"
#include "support/fake_platform.h"

namespace {

void RunEvents(int ms) {
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    } while (timer.elapsed() < ms);
}

QPoint ParsePoint(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(','));
    return QPoint(parts.value(0).toInt(), parts.value(1).toInt());
}

int ShowNote(const QStringList& args) {
    auto* note = new QLabel;
    note->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    note->setWindowTitle(QStringLiteral("Note"));
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(28);
    note->setFont(font);
    note->setMargin(24);
    QPalette pal = note->palette();
    pal.setColor(QPalette::Window, QColor(0xfd, 0xfa, 0xf0));
    pal.setColor(QPalette::WindowText, QColor(0x22, 0x22, 0x22));
    note->setPalette(pal);
    note->setAutoFillBackground(true);
    note->setFrameStyle(QFrame::Box | QFrame::Plain);
    QString text = args.value(1).toHtmlEscaped();
    const QString word = args.value(2).toHtmlEscaped();
    if (!word.isEmpty()) {
        text.replace(word, QStringLiteral("<span style='background:#3875d7;color:white'>%1</span>").arg(word));
    }
    note->setText(text);
    note->adjustSize();
    note->move(ParsePoint(args.value(0)));
    note->show();
    return QApplication::exec();
}

// A copy of the program folder whose option.ini has the given keys; data are linked.
bool PrepareFolder(const QTemporaryDir& dir, const QStringList& options) {
    const QDir program(QStringLiteral(VELMORA_PROGRAM_DIR));
    for (const QString& entry : program.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.compare(QStringLiteral("option.ini"), Qt::CaseInsensitive) == 0) continue;
        QFile::link(program.filePath(entry), dir.filePath(entry));
    }
    const QString ini = dir.filePath(QStringLiteral("option.ini"));
    QFile::copy(program.filePath(QStringLiteral("option.ini")), ini);
    for (const QString& option : options) {
        const qsizetype dot = option.indexOf(QLatin1Char('.'));
        const qsizetype eq = option.indexOf(QLatin1Char('='));
        if (dot <= 0 || eq <= dot) return false;
        if (!velmora::IniFile(ini).write(option.left(dot), option.mid(dot + 1, eq - dot - 1), option.mid(eq + 1))) {
            return false;
        }
    }
    return true;
}

// Does one step in the main window; false when it names nothing there.
// One step on a page; its controls come first, then the main window's (imgQuci).
bool DoStep(velmora::MainWindow& window, const QString& page, const QString& step) {
    const auto find = [&window, &page](const QString& name) {
        QWidget* w = window.page(page) ? window.page(page)->findChild<QWidget*>(name) : nullptr;
        return w ? w : window.findChild<QWidget*>(name);
    };
    const qsizetype eq = step.indexOf(QLatin1Char('='));
    if (eq > 0) {
        auto* edit = qobject_cast<QLineEdit*>(find(step.left(eq)));
        if (!edit) return false;
        edit->setText(step.mid(eq + 1));
        return true;
    }
    bool hasRow = false;
    const int row = step.section(QLatin1Char('#'), 1).toInt(&hasRow);
    QWidget* w = find(step.section(QLatin1Char('#'), 0, 0));
    if (auto* list = qobject_cast<velmora::ListBox*>(w); list && hasRow) {
        list->choose(row);
    } else if (auto* grid = qobject_cast<velmora::StringGrid*>(w); grid && hasRow) {
        grid->choose(0, row);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->click();
    } else if (auto* image = qobject_cast<velmora::ImageControl*>(w)) {
        emit image->clicked();
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.value(0) == QLatin1String("--note")) return ShowNote(args.mid(1));
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: %s OUTDIR WIDTHxHEIGHT [--option S.K=V]... [--screen] [--pointer X,Y] "
                     "[--wait MS] [page[+recorder][@STEP]...]\n       %s --note X,Y TEXT [WORD]\n",
                     argv[0], argv[0]);
        return 2;
    }
    velmora::InstallAppearance();
    const QString out = args.takeFirst();
    const QStringList size = args.takeFirst().split(QLatin1Char('x'));
    QStringList options;
    bool wholeScreen = false;
    int waitMs = 1500;
    QStringList pages;
    while (!args.isEmpty()) {
        const QString arg = args.takeFirst();
        if (arg == QLatin1String("--option") && !args.isEmpty()) {
            options << args.takeFirst();
        } else if (arg == QLatin1String("--screen")) {
            wholeScreen = true;
        } else if (arg == QLatin1String("--pointer") && !args.isEmpty()) {
            QCursor::setPos(ParsePoint(args.takeFirst()));
        } else if (arg == QLatin1String("--wait") && !args.isEmpty()) {
            waitMs = args.takeFirst().toInt();
        } else {
            pages << arg;
        }
    }
    QDir().mkpath(out);
    QTemporaryDir folder;
    if (!options.isEmpty() && (!folder.isValid() || !PrepareFolder(folder, options))) {
        std::fprintf(stderr, "cannot prepare a program folder with those options\n");
        return 2;
    }
    velmora::testing::FakePlatform platform;
    velmora::audio::NullAudioEngine engine;
    velmora::AppContext context(
        velmora::ProgramPaths(options.isEmpty() ? QStringLiteral(VELMORA_PROGRAM_DIR) : folder.path() + "/"),
        platform, engine);
    velmora::MainWindow window(context);
    window.setGeometry(0, 0, size.value(0).toInt(), size.value(1).toInt());
    window.show();
    if (pages.isEmpty()) {
        for (int i = 0; i < window.Notebook1->count(); ++i) {
            pages << window.Notebook1->widget(i)->objectName();
        }
    }
    for (const QString& request : pages) {
        QStringList steps = request.split(QLatin1Char('@'));
        QString page = steps.takeFirst();
        // "page+recorder" shows the recorder panel over the page.
        const bool recorder = page.endsWith(QLatin1String("+recorder"));
        page.remove(QStringLiteral("+recorder"));
        if (QWidget* panel = window.findChild<QWidget*>(QStringLiteral("panel_ld"))) {
            panel->setVisible(recorder);
            panel->raise();
        }
        // Entered as from its navigation item, so that the page shows what a learner sees.
        window.ShowPage(page);
        if (velmora::Page* object = window.pages().page(page)) object->NavigationEntry();
        QString name = page + (recorder ? "-recorder" : "");
        for (const QString& step : std::as_const(steps)) {
            if (!DoStep(window, page, step)) {
                std::fprintf(stderr, "no control %s to use on %s\n", qPrintable(step), qPrintable(page));
                return 1;
            }
            name += QLatin1Char('-') +
                    QString(step).replace(QLatin1Char('#'), QLatin1Char('-')).replace(QLatin1Char('='), QLatin1Char('-'));
        }
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        if (!steps.isEmpty()) RunEvents(waitMs);
        const QString file = out + QLatin1Char('/') + name.replace(QLatin1Char('/'), QLatin1Char('_')) +
                             QStringLiteral(".png");
        const QPixmap shot = wholeScreen ? window.screen()->grabWindow(0) : window.grab();
        shot.save(file);
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
