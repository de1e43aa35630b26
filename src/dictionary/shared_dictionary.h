#pragma once

#include <QString>
#include <memory>
#include <mutex>

namespace velmora {

class OfflineDictionary;

// The offline dictionary of the whole program. The file is large (it is read whole), so it
// is opened once, on the first get(), and every reader shares that one instance: the
// conversion page's word-aware pinyin, the dictionary page and the cursor translator.
// get() and error() may be called from any thread.
class SharedDictionary {
public:
    // The file to open; nothing is read until the first get().
    explicit SharedDictionary(QString path) : path_(std::move(path)) {}

    // The dictionary; null when the file is missing, no regular file or not a sound
    // dictionary. Opening is tried once: a missing file stays missing for the run.
    std::shared_ptr<const OfflineDictionary> get() const;
    // Why get() gave null; empty while it has not been tried or when it succeeded.
    QString error() const;

    const QString& path() const { return path_; }

private:
    const QString path_;
    mutable std::mutex mutex_;
    mutable bool tried_ = false;
    mutable std::shared_ptr<const OfflineDictionary> dictionary_;
    mutable QString error_;
};

}  // namespace velmora
