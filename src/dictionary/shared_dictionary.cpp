#include "dictionary/shared_dictionary.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <mutex>

namespace velmora {

namespace {

struct Slot {
    std::shared_ptr<const OfflineDictionary> dictionary;
    // What the file looked like when it could not be read.
    qint64 failedSize = -1;
    QDateTime failedTime;
};

}  // namespace

std::shared_ptr<const OfflineDictionary> SharedOfflineDictionary(const QString& path) {
    static std::mutex mutex;
    static QHash<QString, Slot> opened;
    const std::lock_guard lock(mutex);
    Slot& slot = opened[path];
    if (slot.dictionary) return slot.dictionary;
    const QFileInfo info(path);
    // Anything but a regular file counts as missing: a FIFO would hold the reader forever.
    if (!info.isFile()) return nullptr;
    if (slot.failedSize == info.size() && slot.failedTime == info.lastModified()) return nullptr;
    slot.dictionary = OfflineDictionary::open(path);
    if (!slot.dictionary) {
        slot.failedSize = info.size();
        slot.failedTime = info.lastModified();
    }
    return slot.dictionary;
}

}  // namespace velmora
