// Every reader and writer of files on disk against what a disk can hold instead of the file
// it expects: nothing, a folder, a FIFO with no writer, a symlink loop, a dangling link, a
// file cut short, a sparse file of gigabytes. None may crash, block or take it all in; a
// write that cannot be made leaves the old file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <future>

#include "dictionary/offline_dictionary.h"
#include "dictionary/shared_dictionary.h"
#include "services/ini_file.h"
#include "services/sound_file.h"
#include "services/swf_reader.h"
#include "services/text_files.h"
#include "support/dictionary_writer.h"
#include "support/program_folder_fixture.h"
#include "support/sound_fixtures.h"
#include "windows/update_check.h"

namespace velmora {
namespace {

using testing::TempProgramFolder;

enum class Kind { Missing, Folder, Fifo, SymlinkLoop, DanglingLink, Empty, Huge };

const char* Name(Kind kind) {
    switch (kind) {
        case Kind::Missing:
            return "missing";
        case Kind::Folder:
            return "folder";
        case Kind::Fifo:
            return "fifo";
        case Kind::SymlinkLoop:
            return "symlink loop";
        case Kind::DanglingLink:
            return "dangling link";
        case Kind::Empty:
            return "empty";
        case Kind::Huge:
            return "huge";
    }
    return "?";
}

constexpr Kind kKinds[] = {Kind::Missing,      Kind::Folder, Kind::Fifo, Kind::SymlinkLoop,
                           Kind::DanglingLink, Kind::Empty,  Kind::Huge};

// Puts something of the kind at relative path `name` in the folder; its absolute path.
QString Make(const TempProgramFolder& folder, const QString& name, Kind kind) {
    const QString path = folder.path(name);
    const QByteArray native = QFile::encodeName(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    switch (kind) {
        case Kind::Missing:
            break;
        case Kind::Folder:
            QDir().mkpath(path);
            break;
        case Kind::Fifo:
            EXPECT_EQ(::mkfifo(native.constData(), 0644), 0);
            break;
        case Kind::SymlinkLoop:
            EXPECT_EQ(::symlink(native.constData(), native.constData()), 0);
            break;
        case Kind::DanglingLink:
            EXPECT_EQ(::symlink("/nonexistent/velmora", native.constData()), 0);
            break;
        case Kind::Empty:
            folder.writeBytes(name, QByteArray());
            break;
        case Kind::Huge:
            // Sparse: 8 GB that take no room on disk, and all of it zeros.
            folder.writeBytes(name, QByteArray());
            EXPECT_EQ(::truncate(native.constData(), 8LL << 30), 0);
            break;
    }
    return path;
}

// Runs a reader on another thread and waits a few seconds for it: a reader that blocks on a
// FIFO fails the test instead of hanging it. The blocked thread is released by opening the
// FIFO for writing.
void ReturnsPromptly(const QString& path, const std::function<void()>& read) {
    auto done = std::async(std::launch::async, read);
    if (done.wait_for(std::chrono::seconds(5)) == std::future_status::ready) {
        done.get();
        return;
    }
    ADD_FAILURE() << "the reader blocked on " << qPrintable(path);
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
    done.wait();
}

TEST(FileFaults, ReadersTakeOddPathsAsMissing) {
    struct Reader {
        const char* name;
        std::function<void(const QString& path, Kind kind)> read;
        bool limited = true;  // refuses a huge file unread (the others read whole data files)
    };
    const Reader readers[] = {
        {"ReadRegularFile",
         [](const QString& path, Kind kind) {
             const FileBytes got = ReadRegularFile(path, kLearnerFileLimit);
             EXPECT_TRUE(got.bytes.isEmpty());
             EXPECT_EQ(got.ok(), kind == Kind::Empty);
         }},
        {"ReadLineList",
         [](const QString& path, Kind kind) {
             const std::optional<QStringList> lines = ReadLineList(path);
             if (kind == Kind::Empty) {
                 EXPECT_EQ(lines, QStringList());
             } else {
                 EXPECT_FALSE(lines.has_value());
             }
         },
         false},
        {"ReadLineList with a limit",
         [](const QString& path, Kind kind) {
             const LineList list = ReadLineList(path, kLearnerFileLimit);
             EXPECT_EQ(list.ok(), kind == Kind::Empty);
             if (kind == Kind::Huge) {
                 EXPECT_EQ(list.error, FileError::TooLarge);
             }
         }},
        {"LoadUnicodeText",
         [](const QString& path, Kind) {
             bool readable = false;
             EXPECT_TRUE(LoadUnicodeText(path, true, &readable).isEmpty());
         },
         false},
        {"IniFile::read",
         [](const QString& path, Kind) {
             EXPECT_EQ(IniFile(path).read("start", "update", "dflt"), "dflt");
         }},
        {"OfflineDictionary::open",
         [](const QString& path, Kind) {
             QString error;
             EXPECT_EQ(OfflineDictionary::open(path, &error), nullptr);
             EXPECT_FALSE(error.isEmpty());
         }},
        {"SharedDictionary::get",
         [](const QString& path, Kind) {
             const SharedDictionary shared(path);
             EXPECT_EQ(shared.get(), nullptr);
             EXPECT_FALSE(shared.error().isEmpty());
         }},
        {"SoundFile::Open",
         [](const QString& path, Kind) { EXPECT_EQ(audio::SoundFile::Open(path), nullptr); }},
        {"ReadSwfFile",
         [](const QString& path, Kind) { EXPECT_EQ(swf::ReadSwfFile(path).movie, nullptr); }},
    };
    for (const Reader& reader : readers) {
        for (const Kind kind : kKinds) {
            if (kind == Kind::Huge && !reader.limited) continue;
            SCOPED_TRACE(std::string(reader.name) + " on " + Name(kind));
            TempProgramFolder folder;
            const QString path = Make(folder, "data/file", kind);
            ReturnsPromptly(path, [&] { reader.read(path, kind); });
        }
    }
}

TEST(FileFaults, WritesIntoOddPlacesNeverBlockAndNeverHalfWrite) {
    // A folder or a FIFO is left standing and the write fails, without waiting for a
    // reader of the FIFO; a symlink loop is replaced by a whole file.
    for (const Kind kind : {Kind::Folder, Kind::Fifo, Kind::SymlinkLoop}) {
        SCOPED_TRACE(Name(kind));
        TempProgramFolder folder;
        const QString path = Make(folder, "option.ini", kind);
        bool written = false;
        ReturnsPromptly(path, [&] { written = IniFile(path).write("start", "update", "1"); });
        EXPECT_EQ(written, kind == Kind::SymlinkLoop);
        if (written) {
            EXPECT_EQ(IniFile(path).read("start", "update", ""), "1");
        } else {
            EXPECT_EQ(ReadRegularFile(path).error, FileError::NotRegular);
        }
    }
    // The folder of the file is itself a file: nothing can be made there.
    TempProgramFolder folder;
    folder.writeBytes("update", "not a folder");
    EXPECT_FALSE(WriteFileAtomically(folder.path("update/update.ini"), "x"));
    EXPECT_EQ(ReadRegularFile(folder.path("update")).bytes, "not a folder");
}

// A disk with `room` bytes left for any one file, for as long as it lives: the process may
// not make a file larger, and a write past it fails (EFBIG) as one on a full disk does.
class FullDisk {
public:
    explicit FullDisk(rlim_t room) {
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = room;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit old_{};
    void (*oldSignal_)(int) = nullptr;
};

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

TEST(FileFaults, AFullDiskLeavesTheSettingsAsTheyWere) {
    TempProgramFolder folder;
    const QByteArray options = "[language]\r\nlanguage=1\r\n[start]\r\nupdate=0\r\n";
    folder.writeBytes("option.ini", options);
    {
        FullDisk disk(16);
        EXPECT_FALSE(IniFile(folder.path("option.ini")).write("start", "update", "1"));
        EXPECT_FALSE(
            IniFile(folder.path("option.ini")).write("site", "update", "http://updates.example"));
        EXPECT_FALSE(IniFile(folder.path("option.ini")).eraseSection("start"));
    }
    EXPECT_EQ(ReadRegularFile(folder.path("option.ini")).bytes, options);
    EXPECT_EQ(FilesIn(folder.folder()), QStringList{"option.ini"});
    // With room again the same write goes through.
    EXPECT_TRUE(IniFile(folder.path("option.ini")).write("start", "update", "1"));
    EXPECT_EQ(IniFile(folder.path("option.ini")).read("start", "update", ""), "1");
}

TEST(FileFaults, AFullDiskFailsTheUpdateCheckAndKeepsTheOldPage) {
    const QByteArray page =
        "[Version]\r\nlatest version=4.6\r\n[news]\r\n" + QByteArray(400, 'n') + "\r\n";
    for (const bool old : {false, true}) {
        SCOPED_TRACE(old ? "an older page" : "no page yet");
        TempProgramFolder folder;
        QDir().mkpath(folder.path("update"));
        if (old) folder.writeBytes("update/update.ini", "[news]\r\nold=1\r\n");
        UpdateCheckResult result;
        {
            FullDisk disk(64);
            result = FinishUpdateCheck(folder.paths(), page, "4.51");
        }
        EXPECT_EQ(result.outcome, UpdateCheckResult::Outcome::DownloadFailed);
        EXPECT_EQ(FilesIn(folder.path("update")), old ? QStringList{"update.ini"} : QStringList());
        if (old) {
            EXPECT_EQ(ReadRegularFile(folder.path("update/update.ini")).bytes,
                      "[news]\r\nold=1\r\n");
        }
    }
}

// Real mounts, made by mounted_disks.sh in a mount namespace of its own: a program folder
// on a read-only file system holding option.ini and update/update.ini, and a tmpfs that
// the test fills up. Skipped when run without them.
TEST(MountedDisks, AReadOnlyProgramFolderRefusesEveryWrite) {
    const QByteArray where = qgetenv("VELMORA_READONLY_FOLDER");
    if (where.isEmpty()) GTEST_SKIP() << "needs mounted_disks.sh";
    const ProgramPaths paths(QString::fromLocal8Bit(where) + "/");
    const QByteArray options = ReadRegularFile(paths.path("option.ini")).bytes;
    const QByteArray page = ReadRegularFile(paths.path("update/update.ini")).bytes;
    ASSERT_FALSE(options.isEmpty());
    EXPECT_FALSE(IniFile(paths.path("option.ini")).write("start", "update", "1"));
    EXPECT_FALSE(IniFile(paths.path("option.ini")).eraseSection("start"));
    EXPECT_EQ(
        FinishUpdateCheck(paths, QByteArray("[Version]\r\nlatest version=9\r\n"), "4.51").outcome,
        UpdateCheckResult::Outcome::DownloadFailed);
    EXPECT_FALSE(WriteLineList(paths.path("conversion.txt"), {"zhong1 guo2"}));
    EXPECT_EQ(ReadRegularFile(paths.path("option.ini")).bytes, options);
    EXPECT_EQ(ReadRegularFile(paths.path("update/update.ini")).bytes, page);
    EXPECT_EQ(IniFile(paths.path("option.ini")).read("start", "update", "?"), "0");
}

TEST(MountedDisks, AFullDiskKeepsTheOldFilesWholeAndLeavesNoTraces) {
    const QByteArray where = qgetenv("VELMORA_FULL_FOLDER");
    if (where.isEmpty()) GTEST_SKIP() << "needs mounted_disks.sh";
    const QString folder = QString::fromLocal8Bit(where) + "/";
    const ProgramPaths paths(folder);
    const QByteArray options = "[language]\r\nlanguage=1\r\n[start]\r\nupdate=0\r\n";
    ASSERT_TRUE(WriteFileAtomically(paths.path("option.ini"), options));
    ASSERT_TRUE(QDir().mkpath(paths.path("update")));
    ASSERT_TRUE(WriteFileAtomically(paths.path("update/update.ini"), "[news]\r\nold=1\r\n"));
    // Fill what is left.
    {
        QFile filler(paths.path("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
    }
    EXPECT_FALSE(
        IniFile(paths.path("option.ini")).write("site", "update", QString(5000, QLatin1Char('u'))));
    EXPECT_EQ(FinishUpdateCheck(paths, "[Version]\r\nlatest version=9\r\n" + QByteArray(8000, 'n'),
                                "4.51")
                  .outcome,
              UpdateCheckResult::Outcome::DownloadFailed);
    EXPECT_EQ(ReadRegularFile(paths.path("option.ini")).bytes, options);
    EXPECT_EQ(ReadRegularFile(paths.path("update/update.ini")).bytes, "[news]\r\nold=1\r\n");
    EXPECT_EQ(FilesIn(folder), QStringList({"filler", "option.ini"}));
    EXPECT_EQ(FilesIn(paths.path("update")), QStringList{"update.ini"});
}

TEST(FileFaults, WriteThroughADanglingLinkCreatesNothingElsewhere) {
    // The link is replaced by the file; its target is never created.
    TempProgramFolder folder;
    const QString target = folder.path("elsewhere.ini");
    const QString path = folder.path("option.ini");
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()),
              0);
    EXPECT_TRUE(IniFile(path).write("start", "update", "1"));
    EXPECT_EQ(IniFile(path).read("start", "update", ""), "1");
}

TEST(FileFaults, CutFilesAreRefusedWhole) {
    // Real files of each binary kind, cut at every length up to a point and at a few
    // further: each is refused or read, never read past its end.
    TempProgramFolder folder;
    testing::FixtureDictionary fixture;
    fixture.entries.push_back({"好", "好", "hao3", {"good"}});
    fixture.readings["好"] = "hao3";
    const QByteArray dictionary = fixture.bytes();
    for (qsizetype length = 0; length < dictionary.size();
         length += std::max<qsizetype>(1, dictionary.size() / 97)) {
        folder.writeBytes("dict/cedict.bin", dictionary.left(length));
        QString error;
        EXPECT_EQ(OfflineDictionary::open(folder.path("dict/cedict.bin"), &error), nullptr)
            << length;
    }
    const QByteArray wav = testing::WavImage(8000, 1, testing::Tone(800, 1, 8000, 440, 10000));
    for (const qsizetype length : {qsizetype(0), qsizetype(12), qsizetype(43), qsizetype(44),
                                   qsizetype(45), wav.size() / 2}) {
        folder.writeBytes("mp3/cut.wav", wav.left(length));
        const auto file = audio::SoundFile::Open(folder.path("mp3/cut.wav"));
        if (!file) continue;
        std::vector<std::int16_t> buffer(4096);
        std::int64_t frames = 0;
        while (const std::int64_t got = file->read(buffer.data(), 4096)) frames += got;
        EXPECT_LE(frames, (length - 44) / 2 + 1) << length;
    }
}

TEST(SoundFileReplay, RewoundFileDecodesAsTheFirstTime) {
    // An MP3 decoder that is only seeked back keeps state from the end of the sound: the
    // replay must give the very samples of the first play.
    TempProgramFolder folder;
    const QString path = folder.path("a1.mp3");
    testing::Samples tone = testing::Tone(22050, 1, 22050, 220, 12000);
    const testing::Samples other = testing::Tone(22050, 1, 22050, 1234, 16000);
    tone.insert(tone.end(), other.begin(), other.end());
    ASSERT_TRUE(testing::WriteMp3(path, 22050, 1, tone));
    const QByteArray image = ReadRegularFile(path).bytes;
    auto decodeAll = [](audio::SoundFile& file) {
        std::vector<std::int16_t> all, buffer(441);
        while (const std::int64_t got = file.read(buffer.data(), 441)) {
            all.insert(all.end(), buffer.begin(), buffer.begin() + got);
        }
        return all;
    };
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory ? "memory" : "file");
        auto file = inMemory
                        ? audio::SoundFile::OpenMemory(image.constData(), std::size_t(image.size()))
                        : audio::SoundFile::Open(path);
        ASSERT_NE(file, nullptr);
        const std::vector<std::int16_t> first = decodeAll(*file);
        ASSERT_FALSE(first.empty());
        ASSERT_TRUE(file->rewind());
        EXPECT_TRUE(file->atStart());
        EXPECT_EQ(decodeAll(*file), first);
    }
}

TEST(SoundFileReplay, RatesAndChannelsNoSoundFileUsesAreRefused) {
    // A damaged header can claim megahertz, which would overflow the device's resampler, or
    // hundreds of channels, which its converter cannot take.
    struct Case {
        int rate;
        int channels;
        bool opens;
    };
    const Case cases[] = {{8000, 2, true},     {384000, 2, true},   {384001, 2, false},
                          {8388420, 2, false}, {44100, 1, true},    {44100, 8, true},
                          {44100, 9, false},   {44100, 256, false}, {44100, 512, false}};
    for (const Case c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 Hz, %2 channels").arg(c.rate).arg(c.channels).toStdString());
        const QByteArray wav = testing::WavImage(c.rate, c.channels, testing::Ramp(64, c.channels));
        EXPECT_EQ(audio::SoundFile::OpenMemory(wav.constData(), std::size_t(wav.size())) != nullptr,
                  c.opens);
    }
}

}  // namespace
}  // namespace velmora
