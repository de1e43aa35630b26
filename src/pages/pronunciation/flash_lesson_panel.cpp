/*
 * Shows an animated pronunciation lesson in a panel laid over part of a page, playing the local
 * file when there is one and otherwise downloading it on a worker thread. ShowLesson picks one
 * path: play from disk, report that no host address or no network is available, wait on a download
 * of the same lesson already running, or start a new download. startDownload runs FetchLesson on a
 * std::thread whose progress and result come back to the GUI thread as queued calls to Work and
 * finishDownload. shown_ is the request on display, fetching_ the one downloading, and waiting_
 * marks that the panel waits for that download; a finished download plays only when these still
 * agree. At most one worker runs, because starting a new download first cancels and joins the old
 * one.
 */
#include "pages/pronunciation/flash_lesson_panel.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>

#include "app/app_context.h"
#include "app/main_window.h"
#include "pages/characters/swf_player.h"

namespace velmora {

// Finds an existing panel among the window's direct children, so every call returns the same
// object; the constructor parents a new panel to the window, which is how the next lookup finds
// it.
FlashLessonPanel& FlashLessonPanel::Of(MainWindow& main) {
    if (auto* panel = main.findChild<FlashLessonPanel*>(QString(), Qt::FindDirectChildrenOnly)) {
        return *panel;
    }
    return *new FlashLessonPanel(main);
}

// panel_ is the window's scrbox_shenmu; the player and the caption are made its children so they
// move, resize and hide with it.
FlashLessonPanel::FlashLessonPanel(MainWindow& main)
    : QObject(&main), main_(main), panel_(main.scrbox_shenmu) {
    panel_->setAutoFillBackground(true);
    QPalette pal = panel_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    panel_->setPalette(pal);

    WebBrowser2 = new SwfPlayer(&main.context().sound, panel_);
    WebBrowser2->setObjectName(QStringLiteral("WebBrowser2"));
    lbl_flashstate = new QLabel(panel_);
    lbl_flashstate->setObjectName(QStringLiteral("lbl_flashstate"));
    lbl_flashstate->setAlignment(Qt::AlignCenter);
    lbl_flashstate->setWordWrap(true);
    // The caption stays hidden except while waiting for a download or after a fetch that failed.
    lbl_flashstate->hide();

    // Watching the panel delivers its Hide event to hidden(); watching the window delivers Resize
    // so place() can follow the covered controls.
    panel_->installEventFilter(this);
    main.installEventFilter(this);
}

// A running worker is told to cancel and then joined, so its thread never outlives the object its
// lambda calls into.
FlashLessonPanel::~FlashLessonPanel() {
    if (!worker_) return;
    cancel_->store(true);
    worker_->join();
}

QString FlashLessonPanel::NotInstalledText(const QString& name) {
    return QStringLiteral(
               "The lesson \"%1\" is not installed. Reinstall Velmora to restore its "
               "data folder, or set the address of the lessons (flash, in section "
               "[site] of option.ini) to fetch it.")
        .arg(name);
}

// Order of checks: empty name ignored, local file, host address, network, same lesson already
// downloading, then a new download. Example: asking for "p" while "p" downloads only shows the
// waiting panel; asking for "p" while "b" downloads cancels "b" and starts "p".
void FlashLessonPanel::ShowLesson(const Request& request) {
    if (request.name.isEmpty()) return;
    AppContext& context = main_.context();
    const QString file = flash::LocalLessonFile(context.paths(), request.name);
    if (QFileInfo(file).isFile()) {
        // A damaged file shows "cannot play" and stays where it is.
        play(request, file);
        return;
    }
    const QString url = context.site().flashLessonUrl(request.name);
    if (url.isEmpty()) {
        context.platform().messageBox(NotInstalledText(request.name), QStringLiteral("info"),
                                      Platform::Icon::Information, Platform::Ok);
        return;
    }
    if (!context.platform().isOnline()) {
        context.platform().messageBox(OfflineText(), QStringLiteral("info"),
                                      Platform::Icon::Information, Platform::Ok);
        return;
    }
    // No second thread is started: shown_ takes the new request, while the button and bar of the
    // running download stay those of fetching_.
    if (worker_ && fetching_.name == request.name) {
        // Already on its way: wait for it here.
        showPanel(request);
        waiting_ = true;
        WebBrowser2->clear();
        lbl_flashstate->setText(DownloadingCaption());
        lbl_flashstate->show();
        return;
    }
    startDownload(request, url, file);
}

// shown_ is set before place() because place reads its cover widgets.
void FlashLessonPanel::showPanel(const Request& request) {
    shown_ = request;
    place();
    panel_->show();
    panel_->raise();
}

// With either cover widget missing or already destroyed the panel keeps its last geometry.
// Example: coverTop at (200,100) in the window and coverBottom ending at y=400 with width 300 give
// the panel (200,100,300,300); qMax keeps the height at least 1 when the bottom lies above the
// top.
void FlashLessonPanel::place() {
    if (!shown_.coverTop || !shown_.coverBottom) return;
    const QPoint topLeft = shown_.coverTop->mapTo(&main_, QPoint(0, 0));
    const int bottom =
        shown_.coverBottom->mapTo(&main_, QPoint(0, shown_.coverBottom->height())).y();
    panel_->setGeometry(topLeft.x(), topLeft.y(), shown_.coverBottom->width(),
                        qMax(1, bottom - topLeft.y()));
    WebBrowser2->setGeometry(panel_->rect());
    // The caption is inset 8 pixels on every side of the panel.
    lbl_flashstate->setGeometry(panel_->rect().adjusted(8, 8, -8, -8));
}

// Used both for a file found on disk and for a finished download; either way the button reads the
// completed caption afterwards.
void FlashLessonPanel::play(const Request& request, const QString& file) {
    showPanel(request);
    waiting_ = false;
    lbl_flashstate->hide();
    WebBrowser2->setMovie(file);
    if (request.button) request.button->setText(CompleteCaption());
}

void FlashLessonPanel::startDownload(const Request& request, const QString& url,
                                     const QString& file) {
    // stopWorker clears fetching_, so it must run before the new request is recorded.
    stopWorker();
    fetching_ = request;
    fetchingFile_ = file;
    if (request.button) request.button->setText(DownloadingCaption());
    showPanel(request);
    waiting_ = true;
    WebBrowser2->clear();
    lbl_flashstate->setText(DownloadingCaption());
    lbl_flashstate->show();
    // With an expected size of 0 the bar's range is 0..0, which a QProgressBar shows as busy until
    // Work learns the real size.
    WorkBegin(0);

    // Each download gets its own flag; the thread keeps its own shared_ptr copy, so the flag stays
    // alive even after cancel_ is replaced by a later download.
    cancel_ = std::make_shared<std::atomic<bool>>(false);
    const std::shared_ptr<std::atomic<bool>> cancel = cancel_;
    // The time limit is copied so the thread never reads the member while the GUI thread may
    // change it.
    const long timeout = fetchTimeoutMs;
    worker_ = std::make_unique<std::thread>([this, url, file, cancel, timeout] {
        DownloadOptions options;
        options.cancel = cancel.get();
        options.totalTimeoutMs = timeout;
        // reported lives on the worker's stack for the whole FetchLesson call; the callback posts
        // to the GUI thread only when the received count changes, which keeps repeated reports of
        // the same count off the event queue.
        qint64 reported = -1;
        options.progress = [this, &reported](qint64 received, qint64 expected) {
            if (received == reported) return;
            reported = received;
            // A queued call runs Work on the panel's own thread, where touching the progress bar
            // is allowed.
            QMetaObject::invokeMethod(
                this, [this, received, expected] { Work(received, expected); },
                Qt::QueuedConnection);
        };
        const flash::FetchResult result = flash::FetchLesson(url, file, options);
        // The panel joins this thread before it goes, so it is still there to be told.
        QMetaObject::invokeMethod(
            this, [this, result] { finishDownload(result); }, Qt::QueuedConnection);
    });
}

// The worker posts this call as its last step, so the join here returns promptly and the thread
// object can be released.
void FlashLessonPanel::finishDownload(flash::FetchResult result) {
    if (worker_) {
        worker_->join();
        worker_.reset();
    }
    // WorkEnd reads fetching_.progress, so it runs before fetching_ is cleared.
    WorkEnd();
    const Request done = fetching_;
    fetching_ = Request{};
    const bool saved = result == flash::FetchResult::Saved;
    // The outcome is shown only when the download was not cancelled, the panel still waits, the
    // same lesson is on show and the panel is visible; otherwise a saved file simply stays on disk
    // and plays from there on the next request.
    if (result != flash::FetchResult::Cancelled && waiting_ && shown_.name == done.name &&
        panel_->isVisible()) {
        if (saved) {
            // fetchingFile_ is the path startDownload gave the worker.
            play(shown_, fetchingFile_);
        } else {
            waiting_ = false;
            WebBrowser2->clear();
            lbl_flashstate->setText(QStringLiteral("cannot play"));
            lbl_flashstate->show();
            if (shown_.button) shown_.button->setText(CompleteCaption());
        }
    }
    // Emitted for every finished download, with saved false for a failure or a cancel.
    emit downloadFinished(done.name, saved);
}

// The expected size is clamped to INT_MAX because QProgressBar ranges are int; a size of 0 or less
// gives the busy range 0..0.
void FlashLessonPanel::WorkBegin(qint64 expected) {
    QProgressBar* bar = fetching_.progress;
    if (!bar) return;
    bar->setRange(0, expected > 0 ? static_cast<int>(qMin<qint64>(expected, INT_MAX)) : 0);
    bar->setValue(0);
    bar->show();
}

// Progress that arrives after the worker is gone is ignored. Example: expected 300000 and received
// 120000 set the range to 0..300000 and the value to 120000; received is clamped to the maximum.
void FlashLessonPanel::Work(qint64 received, qint64 expected) {
    QProgressBar* bar = fetching_.progress;
    if (!bar || !worker_) return;
    if (expected > 0 && bar->maximum() != expected) {
        bar->setRange(0, static_cast<int>(qMin<qint64>(expected, INT_MAX)));
    }
    if (bar->maximum() > 0) bar->setValue(static_cast<int>(qMin<qint64>(received, bar->maximum())));
}

// Puts the bar back to 0..100 and empty before hiding it, so the next WorkBegin starts from a
// known state.
void FlashLessonPanel::WorkEnd() {
    QProgressBar* bar = fetching_.progress;
    if (!bar) return;
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->hide();
}

void FlashLessonPanel::hidden() {
    // The stand-by page: nothing on show, nothing heard. A download goes on and is kept.
    waiting_ = false;
    WebBrowser2->clear();
    lbl_flashstate->hide();
    // With shown_ cleared, a download that finishes later no longer matches the shown lesson and
    // therefore does not start playing.
    shown_ = Request{};
}

// Blocks the GUI thread until the worker returns; unlike finishDownload it emits no
// downloadFinished signal.
void FlashLessonPanel::stopWorker() {
    if (!worker_) return;
    cancel_->store(true);
    worker_->join();
    worker_.reset();
    WorkEnd();
    fetching_ = Request{};
}

// Never consumes an event: the base class result is always returned, so the panel and window still
// handle Hide and Resize themselves.
bool FlashLessonPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == panel_ && event->type() == QEvent::Hide) {
        hidden();
    } else if (watched == &main_ && event->type() == QEvent::Resize) {
        // After the pages have been laid out for the new size.
        QTimer::singleShot(0, this, &FlashLessonPanel::place);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora
