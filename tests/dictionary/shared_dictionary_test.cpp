/*
 * Checks that SharedDictionary opens its dictionary file lazily, on the first get() rather than in
 * the constructor, and hands every caller the same OfflineDictionary instance, including callers
 * on several threads at once. When opening fails, get() returns null and error() explains why.
 * That happens for a missing file, for a pipe that is rejected without being read, and for bytes
 * that are not a dictionary. The attempt is made once per instance, so a file created afterwards
 * is never picked up.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QFile>

#include <thread>
#include <vector>

#include "dictionary/offline_dictionary.h"
#include "dictionary/shared_dictionary.h"
#include "fixture.h"
#include "support/program_folder_fixture.h"

namespace velmora {
namespace {

TEST(SharedDictionary, OpensOnceAndSharesTheInstance) {
    testing::TempProgramFolder folder;
    folder.writeBytes("dict.bin", testing::SmallDictionary().bytes());
    const SharedDictionary shared(folder.path("dict.bin"));
    // Readers on several threads at once all get the one instance.
    std::vector<std::shared_ptr<const OfflineDictionary>> got(4);
    std::vector<std::thread> threads;
    // Each thread writes only its own slot, so the vector needs no lock; the threads race only on
    // the first get(), which must still yield a single instance.
    for (auto& slot : got) threads.emplace_back([&shared, &slot] { slot = shared.get(); });
    for (std::thread& t : threads) t.join();
    ASSERT_TRUE(got[0]);
    for (const auto& d : got) EXPECT_EQ(d.get(), got[0].get());
    EXPECT_EQ(shared.get()->lookupChinese(u"中国人").length, 3);
    EXPECT_TRUE(shared.error().isEmpty());
}

TEST(SharedDictionary, WhatCannotBeOpenedStaysClosedAndSaysWhy) {
    testing::TempProgramFolder folder;
    folder.writeBytes("bad.bin", "not a dictionary");
    const QString fifo = folder.path("fifo.bin");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"missing.bin", "Can not open"},
        {"fifo.bin", "not an ordinary file"},  // never opened for reading: it would block
        {"bad.bin", "not a sound dictionary file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const SharedDictionary shared(folder.path(c.file));
        // error() is still empty here because nothing has been tried yet; the failure text only
        // appears after the first get() below.
        EXPECT_TRUE(shared.error().isEmpty());
        EXPECT_EQ(shared.get(), nullptr);
        EXPECT_TRUE(shared.error().contains(QLatin1String(c.says))) << qPrintable(shared.error());
    }
    // Tried once: a file that appears later is not read in this run.
    const SharedDictionary shared(folder.path("late.bin"));
    EXPECT_EQ(shared.get(), nullptr);
    folder.writeBytes("late.bin", testing::SmallDictionary().bytes());
    // The earlier failed get() is remembered, so the file written in between is ignored and null
    // comes back again.
    EXPECT_EQ(shared.get(), nullptr);
}

}  // namespace
}  // namespace velmora
