#include "dictionary/shared_dictionary.h"

#include "dictionary/offline_dictionary.h"
#include "services/text_files.h"

namespace velmora {

std::shared_ptr<const OfflineDictionary> SharedDictionary::get() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (tried_) return dictionary_;
    tried_ = true;
    // Anything but a regular file counts as missing: a FIFO must not block the caller; a
    // huge file is no dictionary and is not read.
    FileBytes file = ReadRegularFile(path_, OfflineDictionary::kFileLimit);
    if (!file.ok()) {
        error_ = file.error == FileError::TooLarge
                     ? QStringLiteral("Can not open %1: the file is too large for a dictionary.")
                           .arg(path_)
                     : FileErrorMessage(file.error, path_);
        return nullptr;
    }
    dictionary_ = OfflineDictionary::fromBytes(std::move(file.bytes), &error_);
    if (dictionary_) error_.clear();
    return dictionary_;
}

QString SharedDictionary::error() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

}  // namespace velmora
