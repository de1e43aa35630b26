#include "services/background_fetch.h"

namespace velmora {

BackgroundFetch::BackgroundFetch(QObject* parent) : QObject(parent) {}

BackgroundFetch::~BackgroundFetch() {
    cancel();
}

bool BackgroundFetch::start(const QString& url, qint64 maxBytes, const DownloadTimeouts& timeouts) {
    if (running_) return false;
    join();
    cancel_ = false;
    running_ = true;
    const quint64 generation = ++generation_;
    worker_ = std::thread([this, url, maxBytes, timeouts, generation] {
        std::optional<QByteArray> body = DownloadUrl(url, maxBytes, &cancel_, timeouts);
        if (cancel_) return;
        // Back on the owner's thread. Destroying this object joins this thread first, and
        // Qt drops events posted to an object that is gone.
        QMetaObject::invokeMethod(
            this,
            [this, generation, body = std::move(body)] {
                if (generation != generation_ || !running_) return;
                running_ = false;
                join();
                emit finished(body);
            },
            Qt::QueuedConnection);
    });
    return true;
}

void BackgroundFetch::cancel() {
    cancel_ = true;
    running_ = false;
    join();
}

void BackgroundFetch::join() {
    if (worker_.joinable()) worker_.join();
}

}  // namespace velmora
