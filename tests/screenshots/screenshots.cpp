// Renders the main window on each page to PNG files, for looking at the program without a
// desktop: velmora-screenshots OUTDIR WIDTHxHEIGHT [--language=en|zh_CN|zh_TW|ja] [page ...]
// The pseudo-pages "options" and "update" render the options dialog and the update window.
// A page may be followed by "+recorder" (the recorder panel over it) and by steps, each
// "@NAME" (clicks the button of that objectName) or "@NAME#ROW" (chooses a row of that list
// or grid's first column, or an entry of that combo box), run in order once the page is
// entered; a control that is no button (a picture) is clicked with the mouse, and
// "@wait#MS" lets the program run MS milliseconds, timers included:
// velmora-screenshots out 1024x768 kyyd@button_kwyd2@TntListBox6#9
// "@NAME=TEXT" puts TEXT into the edit box NAME (zd@chineseword=学习@search); a name the
// page lacks is looked for in the main window (imgQuci). After "@" steps the events run for
// --wait milliseconds (default 1500), so that work the steps start can finish.
// --option SECTION.KEY=VALUE sets a key of option.ini in a copy of the program folder (the
// data are linked, not copied); --screen grabs the whole screen instead of the main window;
// --pointer X,Y puts the mouse pointer there first.
//   velmora-screenshots --note X,Y TEXT [WORD]
// shows TEXT in a window of its own at X,Y, WORD highlighted, until it is killed: "another
// program's window" for shots of the cursor translator.
//
// After those, steps separated by commas bring the page into a state before the picture is
// taken (the file is then named by the whole argument, with unsafe signs replaced):
//   cell=GRID/COLUMN/ROW   chooses a grid cell as a click does
//   item=LIST/ROW          chooses a list row as a click does
//   click=NAME             clicks a control in its middle
//   draw=NAME/X:Y/X:Y...   drags the mouse over a control through the points
//   wait=MS                lets the program run (animations play) for MS milliseconds
// e.g. smxx,cell=TntStringGrid1/0/14,click=TntBtnWeb,wait=1500
// velmora-screenshots out 1024x768 kecheng@Cmb_selectlesson#29@qwld@wait#1300
//
// Beside each PNG a text file lists the page's widgets: name, class, visible, enabled,
// geometry in page coordinates and text.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpression>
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
#include "windows/options_dialog.h"
#include "windows/update_window.h"

namespace {

void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

void MouseClick(QWidget* w) {
    const QPoint middle = w->rect().center();
    Mouse(w, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    Mouse(w, QEvent::MouseButtonRelease, middle, Qt::NoButton);
}

void Run(int ms) {
    QElapsedTimer clock;
    clock.start();
    do QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while (clock.elapsed() < ms);
}

// Carries out one step; false (with a message) when it names nothing.
bool Step(QWidget& window, const QString& step) {
    const QString verb = step.section(QLatin1Char('='), 0, 0);
    const QStringList args = step.section(QLatin1Char('='), 1).split(QLatin1Char('/'));
    if (verb == QLatin1String("wait")) {
        Run(args.value(0).toInt());
        return true;
    }
    QWidget* target = window.findChild<QWidget*>(args.value(0));
    if (!target) {
        std::fprintf(stderr, "no control %s\n", qPrintable(args.value(0)));
        return false;
    }
    if (verb == QLatin1String("cell")) {
        auto* grid = qobject_cast<velmora::StringGrid*>(target);
        return grid && grid->choose(args.value(1).toInt(), args.value(2).toInt());
    }
    if (verb == QLatin1String("item")) {
        auto* list = qobject_cast<velmora::ListBox*>(target);
        return list && list->choose(args.value(1).toInt());
    }
    if (verb == QLatin1String("click")) {
        if (auto* button = qobject_cast<QAbstractButton*>(target)) {
            button->click();
        } else {
            MouseClick(target);
        }
        return true;
    }
    if (verb == QLatin1String("draw")) {
        QList<QPoint> points;
        for (const QString& p : args.mid(1)) {
            points << QPoint(p.section(QLatin1Char(':'), 0, 0).toInt(),
                             p.section(QLatin1Char(':'), 1).toInt());
        }
        if (points.isEmpty()) return false;
        Mouse(target, QEvent::MouseButtonPress, points.first(), Qt::LeftButton);
        for (const QPoint& p : points.mid(1)) Mouse(target, QEvent::MouseMove, p, Qt::LeftButton);
        Mouse(target, QEvent::MouseButtonRelease, points.last(), Qt::NoButton);
        return true;
    }
    std::fprintf(stderr, "unknown step %s\n", qPrintable(step));
    return false;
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
        text.replace(
            word,
            QStringLiteral("<span style='background:#3875d7;color:white'>%1</span>").arg(word));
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
        if (!velmora::IniFile(ini).write(option.left(dot), option.mid(dot + 1, eq - dot - 1),
                                         option.mid(eq + 1))) {
            return false;
        }
    }
    return true;
}

// The text a widget shows, whatever its kind.
QString ShownText(const QWidget* w) {
    for (const char* property : {"text", "plainText", "title", "currentText"}) {
        const QVariant value = w->property(property);
        if (value.isValid()) {
            QString text = value.toString();
            text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
            return text.size() > 120 ? text.left(120) + QStringLiteral("...") : text;
        }
    }
    return QString();
}

// One line per widget of the page (Qt's own inner widgets left out), tab-separated.
void WriteWidgetList(QWidget* page, const QString& file) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QString text = QStringLiteral("name\tclass\tvisible\tenabled\tgeometry\ttext\n");
    for (QWidget* w : page->findChildren<QWidget*>()) {
        if (w->objectName().startsWith(QLatin1String("qt_"))) continue;
        const QPoint at = w->mapTo(page, QPoint(0, 0));
        text += QStringLiteral("%1\t%2\t%3\t%4\t%5,%6 %7x%8\t%9\n")
                    .arg(w->objectName().isEmpty() ? QStringLiteral("-") : w->objectName(),
                         QString::fromLatin1(w->metaObject()->className()),
                         w->isVisible() ? QStringLiteral("visible") : QStringLiteral("hidden"),
                         w->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"))
                    .arg(at.x())
                    .arg(at.y())
                    .arg(w->width())
                    .arg(w->height())
                    .arg(ShownText(w));
    }
    out.write(text.toUtf8());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.value(0) == QLatin1String("--note")) return ShowNote(args.mid(1));
    if (args.size() < 2) {
        std::fprintf(
            stderr,
            "usage: %s OUTDIR WIDTHxHEIGHT [--language=en|zh_CN|zh_TW|ja] [--option S.K=V]... "
            "[--screen] [--pointer X,Y] [--wait MS] [page ...]\n       %s --note X,Y TEXT [WORD]\n",
            argv[0], argv[0]);
        return 2;
    }
    velmora::InstallAppearance();
    const QString out = args.takeFirst();
    const QStringList size = args.takeFirst().split(QLatin1Char('x'));
    QStringList options;
    QStringList languages;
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
        } else if (arg.startsWith(QLatin1String("--language="))) {
            languages << arg;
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
        velmora::ProgramPaths(options.isEmpty() ? QStringLiteral(VELMORA_PROGRAM_DIR)
                                                : folder.path() + "/"),
        platform, engine);
    velmora::MainWindow window(context);
    window.setGeometry(0, 0, size.value(0).toInt(), size.value(1).toInt());
    window.show();
    QString suffix;
    for (const QString& arg : std::as_const(languages)) {
        // The language action as the chooser runs it, without storing the choice.
        const QString language = arg.mid(11);
        const QHash<QString, velmora::LanguageAction> actions = {
            {QStringLiteral("en"), velmora::LanguageAction::English},
            {QStringLiteral("zh_CN"), velmora::LanguageAction::SimplifiedChinese},
            {QStringLiteral("zh_TW"), velmora::LanguageAction::TraditionalChinese},
            {QStringLiteral("ja"), velmora::LanguageAction::Japanese},
        };
        if (!actions.contains(language)) {
            std::fprintf(stderr, "unknown language %s\n", qPrintable(language));
            return 2;
        }
        window.RunLanguageAction(actions.value(language));
        suffix = QLatin1Char('-') + language;
    }
    if (pages.isEmpty()) {
        for (int i = 0; i < window.Notebook1->count(); ++i) {
            pages << window.Notebook1->widget(i)->objectName();
        }
    }
    for (const QString& request : pages) {
        if (request == QLatin1String("options") || request == QLatin1String("update")) {
            QDialog* dialog = request == QLatin1String("options")
                                  ? static_cast<QDialog*>(new velmora::Toption(window))
                                  : new velmora::TAutoUpdate(context, &window);
            dialog->show();
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
            const QString file = out + QLatin1Char('/') + request + suffix + QStringLiteral(".png");
            dialog->grab().save(file);
            std::printf("%s\n", qPrintable(file));
            delete dialog;
            continue;
        }
        QStringList actions = request.split(QLatin1Char(','));
        QStringList steps = actions.takeFirst().split(QLatin1Char('@'));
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
            const QString control = step.section(QLatin1Char('#'), 0, 0);
            bool hasRow = false;
            const int row = step.section(QLatin1Char('#'), 1).toInt(&hasRow);
            QWidget* w =
                window.page(page) ? window.page(page)->findChild<QWidget*>(control) : nullptr;
            if (!w && control != QLatin1String("wait")) w = window.findChild<QWidget*>(control);
            const qsizetype eq = step.indexOf(QLatin1Char('='));
            if (auto* edit = eq > 0 ? window.findChild<QLineEdit*>(step.left(eq)) : nullptr) {
                edit->setText(step.mid(eq + 1));
            } else if (control == QLatin1String("wait") && !w && hasRow) {
                Run(row);
            } else if (auto* combo = qobject_cast<QComboBox*>(w); combo && hasRow) {
                combo->setCurrentIndex(row);
                emit combo->activated(row);
            } else if (auto* list = qobject_cast<velmora::ListBox*>(w); list && hasRow) {
                list->choose(row);
            } else if (auto* grid = qobject_cast<velmora::StringGrid*>(w); grid && hasRow) {
                grid->choose(0, row);
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                button->click();
            } else if (w && !hasRow) {
                MouseClick(w);
            } else {
                std::fprintf(stderr, "no control %s to use on %s\n", qPrintable(step),
                             qPrintable(page));
                return 1;
            }
            name += QLatin1Char('-') + QString(step)
                                           .replace(QLatin1Char('#'), QLatin1Char('-'))
                                           .replace(QLatin1Char('='), QLatin1Char('-'));
            // Items a rebuild replaced go before the next step looks for a control.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        if (!steps.isEmpty()) Run(waitMs);
        for (const QString& action : std::as_const(actions)) {
            if (!Step(window, action)) return 1;
        }
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        if (!actions.isEmpty()) {
            name = request;
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_+-]+")),
                         QStringLiteral("_"));
        }
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        const QString file = out + QLatin1Char('/') + name + suffix + QStringLiteral(".png");
        const QPixmap shot = wholeScreen ? window.screen()->grabWindow(0) : window.grab();
        shot.save(file);
        if (QWidget* pageWidget = window.page(page)) {
            WriteWidgetList(pageWidget, out + QLatin1Char('/') + name + QStringLiteral(".txt"));
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
