// Renders the main window on each page to PNG files, for looking at the program without a
// desktop: velmora-screenshots OUTDIR WIDTHxHEIGHT [page[+recorder][+click=NAME ...] ...]
// Beside each PNG a text file lists the page's widgets: name, class, visible, enabled,
// geometry in page coordinates and text.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <cstdio>

#include "app/app_context.h"
#include "app/appearance.h"
#include "app/main_window.h"
#include "app/page.h"
#include "app/program.h"
#include "services/null_audio_engine.h"
#include "support/fake_platform.h"

namespace {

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

// Clicks a control of the page by name, as the learner would.
bool ClickByName(QWidget* page, const QString& name) {
    QWidget* w = page->findChild<QWidget*>(name);
    if (!w) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->click();
        return true;
    }
    const QPointF centre(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, {}, {});
    QCoreApplication::sendEvent(w, &press);
    QCoreApplication::sendEvent(w, &release);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTDIR WIDTHxHEIGHT [page ...]\n", argv[0]);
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
    for (int i = 3; i < argc; ++i) pages << QString::fromLatin1(argv[i]);
    if (pages.isEmpty()) {
        for (int i = 0; i < window.Notebook1->count(); ++i) {
            pages << window.Notebook1->widget(i)->objectName();
        }
    }
    for (const QString& spec : pages) {
        // "page+recorder" shows the recorder panel over the page; "+click=NAME" clicks a
        // control of the page before the picture is taken (in the order given).
        QStringList parts = spec.split(QLatin1Char('+'));
        const QString page = parts.takeFirst();
        const bool recorder = parts.removeAll(QStringLiteral("recorder")) > 0;
        if (QWidget* panel = window.findChild<QWidget*>(QStringLiteral("panel_ld"))) {
            panel->setVisible(recorder);
            panel->raise();
        }
        // Entered as from its navigation item, so that the page shows what a learner sees.
        window.ShowPage(page);
        if (velmora::Page* object = window.pages().page(page)) object->NavigationEntry();
        QString name = page + (recorder ? "-recorder" : "");
        for (const QString& part : std::as_const(parts)) {
            if (!part.startsWith(QLatin1String("click="))) continue;
            const QString control = part.mid(6);
            if (!window.page(page) || !ClickByName(window.page(page), control)) {
                std::fprintf(stderr, "%s: no control %s\n", qPrintable(page), qPrintable(control));
                return 1;
            }
            name += QLatin1Char('-') + control;
        }
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        const QString file = out + QLatin1Char('/') + name + QStringLiteral(".png");
        window.grab().save(file);
        if (QWidget* pageWidget = window.page(page)) {
            WriteWidgetList(pageWidget, out + QLatin1Char('/') + name + QStringLiteral(".txt"));
        }
        std::printf("%s\n", qPrintable(file));
    }
    return 0;
}
