#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QString>
#include <QToolButton>
#include <atomic>
#include <memory>
#include <thread>

#include "pages/pronunciation/flash_lessons.h"

class QLabel;

namespace velmora {

class MainWindow;
class SwfPlayer;

// The lesson panel scrbox_shenmu with its player WebBrowser2: shows the animated lesson of
// an initial or a final over the asking page's examples and description. A lesson missing
// from the data folder is fetched from the flash host on a worker thread while the window
// goes on working; the page's progress bar follows the download. Hiding the panel
// (HideFlashLesson) silences the lesson and forgets it.
class FlashLessonPanel : public QObject {
    Q_OBJECT
public:
    // The panel of the window, made on first use.
    static FlashLessonPanel& Of(MainWindow& main);
    ~FlashLessonPanel() override;

    // What a page asks with: the lesson, its button and progress bar, and the controls the
    // panel covers (from the top of the first to the bottom of the second).
    struct Request {
        QString name;
        // Guarded: the pages' controls may go before the panel when the window closes.
        QPointer<QToolButton> button;
        QPointer<QProgressBar> progress;
        QPointer<QWidget> coverTop;
        QPointer<QWidget> coverBottom;
    };
    void ShowLesson(const Request& request);

    SwfPlayer* WebBrowser2 = nullptr;
    // "cannot play" over the panel when a lesson could not be fetched.
    QLabel* lbl_flashstate = nullptr;

    // Whether a download is under way, and of which lesson.
    bool downloading() const { return static_cast<bool>(worker_); }
    QString downloadingName() const { return fetching_.name; }
    // The whole transfer's time limit (tests make it short).
    long fetchTimeoutMs = HttpClientSettings::kTotalTimeoutMs;

    // The texts the panel shows.
    static QString OfflineText() { return QStringLiteral("Please connect to the network first!"); }
    static QString NotInstalledText(const QString& name);
    static QString DownloadingCaption() {
        return QStringLiteral("Flash are being downloaded, please wait...");
    }
    static QString CompleteCaption() { return QStringLiteral("Download complete."); }

signals:
    // A download ended (saved or not); for tests and the screenshot tool.
    void downloadFinished(const QString& name, bool saved);

private:
    explicit FlashLessonPanel(MainWindow& main);

    void place();
    void showPanel(const Request& request);
    void play(const Request& request, const QString& file);
    void startDownload(const Request& request, const QString& url, const QString& file);
    void finishDownload(flash::FetchResult result);
    // The download's progress (the HTTP client's work events).
    void WorkBegin(qint64 expected);
    void Work(qint64 received, qint64 expected);
    void WorkEnd();
    // The panel was hidden: the lesson stops and is forgotten.
    void hidden();
    void stopWorker();
    bool eventFilter(QObject* watched, QEvent* event) override;

    MainWindow& main_;
    QWidget* panel_;
    Request shown_;  // the request on show (or waiting for its download)
    bool waiting_ = false;
    Request fetching_;  // the request being downloaded
    QString fetchingFile_;
    std::unique_ptr<std::thread> worker_;
    std::shared_ptr<std::atomic<bool>> cancel_;
};

}  // namespace velmora
