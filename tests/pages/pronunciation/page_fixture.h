#pragma once

#include <QAbstractItemView>
#include <QtTest>
#include <memory>

#include "app/app_context.h"
#include "app/main_window.h"
#include "support/fake_audio_engine.h"
#include "support/fake_platform.h"
#include "support/no_wait_pacer.h"
#include "support/program_folder_fixture.h"

namespace velmora::testing {

// A main window over a temporary program folder, with a fake audio engine that records
// every sound request and a syllable player that does not wait.
struct PageFixture {
    TempProgramFolder folder;
    FakePlatform platform;
    FakeAudioEngine engine;
    NoWaitPacer pacer;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<MainWindow> window;

    // Sound files that exist in the folder (any bytes open in the fake engine).
    void addSounds(const QStringList& names) {
        for (const QString& name : names) {
            folder.writeBytes(QStringLiteral("data/mp3/") + name + QStringLiteral(".mp3"), "x");
        }
    }
    QString mp3(const QString& name) const {
        return folder.path(QStringLiteral("data/mp3/") + name + QStringLiteral(".mp3"));
    }

    MainWindow& start(QSize size = QSize(1024, 768)) {
        context = std::make_unique<AppContext>(folder.paths(), platform, engine);
        context->syllables.setPacer(pacer);
        window = std::make_unique<MainWindow>(*context);
        window->resize(size);
        window->show();
        return *window;
    }

    // Sound files opened and played since the last clear, by their names. A file opens more
    // than once when the recorder measures it as the model; opened() names it once.
    QStringList opened() const {
        QStringList out = names(engine.openedPaths());
        out.removeDuplicates();
        return out;
    }
    QStringList played() const { return names(engine.playedPaths()); }
    // Whether the last sound played started from its beginning.
    bool lastPlayRestarted() const {
        for (auto it = engine.events.crbegin(); it != engine.events.crend(); ++it) {
            if (it->what == QLatin1String("play")) return it->restart;
        }
        return false;
    }
    void clearEvents() { engine.events.clear(); }

private:
    static QStringList names(const QStringList& paths) {
        QStringList out;
        for (const QString& p : paths) out << p.section(QLatin1Char('/'), -1);
        return out;
    }
};

// Clicks a cell of a grid (or an item of a list) the way the learner does.
inline void ClickCell(QAbstractItemView* view, int column, int row) {
    const QModelIndex index = view->model()->index(row, column);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

inline void ClickWidget(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
}

}  // namespace velmora::testing
