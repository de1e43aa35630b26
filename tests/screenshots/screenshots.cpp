// Renders the main window on each page to PNG files, for looking at the program without a
// desktop: velmora-screenshots OUTDIR WIDTHxHEIGHT [--language=en|zh_CN|zh_TW|ja] [page ...]
// The pseudo-pages "options" and "update" render the options dialog and the update window.
// A page may be followed by "+recorder" (the recorder panel over it) and by steps, each
// "@NAME" (clicks the button of that objectName) or "@NAME#ROW" (chooses a row of that list
// or grid's first column), run in order once the page is entered:
// velmora-screenshots out 1024x768 kyyd@button_kwyd2@TntListBox6#9
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <cstdio>

#include "app/app_context.h"
#include "app/appearance.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/page.h"
#include "app/program.h"
#include "services/null_audio_engine.h"
#include "support/fake_platform.h"
#include "windows/options_dialog.h"
#include "windows/update_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR WIDTHxHEIGHT [--language=en|zh_CN|zh_TW|ja] [page ...]\n",
                     argv[0]);
        return 2;
    }
    velmora::InstallAppearance();
    const QString out = QString::fromLocal8Bit(argv[1]);
    const QStringList size = QString::fromLatin1(argv[2]).split(QLatin1Char('x'));
    QDir().mkpath(out);
    velmora::testing::FakePlatform platform;
    velmora::audio::NullAudioEngine engine;
    velmora::AppContext context(velmora::ProgramPaths(QStringLiteral(VELMORA_PROGRAM_DIR)), platform,
                                engine);
    velmora::MainWindow window(context);
    window.setGeometry(0, 0, size.value(0).toInt(), size.value(1).toInt());
    window.show();
    QStringList pages;
    QString suffix;
    for (int i = 3; i < argc; ++i) {
        const QString arg = QString::fromLatin1(argv[i]);
        if (!arg.startsWith(QLatin1String("--language="))) {
            pages << arg;
            continue;
        }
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
            const QString control = step.section(QLatin1Char('#'), 0, 0);
            bool hasRow = false;
            const int row = step.section(QLatin1Char('#'), 1).toInt(&hasRow);
            QWidget* w = window.page(page)->findChild<QWidget*>(control);
            if (auto* list = qobject_cast<velmora::ListBox*>(w); list && hasRow) {
                list->choose(row);
            } else if (auto* grid = qobject_cast<velmora::StringGrid*>(w); grid && hasRow) {
                grid->choose(0, row);
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                button->click();
            } else {
                std::fprintf(stderr, "no control %s to use on %s\n", qPrintable(step), qPrintable(page));
                return 1;
            }
            name += QLatin1Char('-') + QString(step).replace(QLatin1Char('#'), QLatin1Char('-'));
        }
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        const QString file = out + QLatin1Char('/') + name + suffix + QStringLiteral(".png");
        window.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
