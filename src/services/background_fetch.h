#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <optional>
#include <thread>

#include "services/web.h"

namespace velmora {

// A GET on a thread of its own, so that a slow or stalled host never holds the interface
// back; the body (or nothing, when the fetch failed) comes back through finished() on the
// thread that owns this object. Cancelling, or destroying the object, ends a fetch under
// way at once, and no finished() follows it.
class BackgroundFetch : public QObject {
    Q_OBJECT
public:
    explicit BackgroundFetch(QObject* parent = nullptr);
    ~BackgroundFetch() override;

    // Starts a fetch; false when one is still under way.
    bool start(const QString& url, qint64 maxBytes, const DownloadTimeouts& timeouts = {});
    void cancel();
    bool running() const { return running_; }

signals:
    void finished(const std::optional<QByteArray>& body);

private:
    void join();

    std::atomic<bool> cancel_{false};
    std::thread worker_;
    bool running_ = false;
    // Counts fetches, so that an answer already on its way when a fetch was cancelled is
    // dropped.
    quint64 generation_ = 0;
};

}  // namespace velmora
