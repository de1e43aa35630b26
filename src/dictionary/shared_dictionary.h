#pragma once

#include <QString>
#include <memory>

#include "dictionary/offline_dictionary.h"

namespace velmora {

// The offline dictionary of a program folder, opened on first use and then kept for the
// whole run, so that the dictionary page and the cursor translator share one copy. Safe to
// call from any thread; the first caller reads the file, the others wait for it. A missing
// or damaged file gives null, and is not read again while its size and time stay the same.
std::shared_ptr<const OfflineDictionary> SharedOfflineDictionary(const QString& path);

}  // namespace velmora
