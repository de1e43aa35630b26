#include "services/program_folder.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <atomic>
#include <mutex>

namespace velmora {

namespace {

QString WithTrailingSlash(QString folder) {
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

// Each folder's names by their case-folded form, kept until the folder changes. Looking up
// a file that does not exist would otherwise list its folder every time (data/mp3 holds
// thousands of sounds).
class FolderListings {
public:
    // The entry of `folder` whose name equals `name` without regard to case; empty if none.
    QString find(const QString& folder, const QString& name) {
        struct stat st {};
        if (::stat(QFile::encodeName(folder).constData(), &st) != 0) return QString();
        const qint64 modified =
            static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1000000;
        const std::lock_guard lock(mutex_);
        Listing& listing = listings_[folder];
        // A listing made in the same second as the folder's last change may miss a later
        // change with the same time stamp: such a listing is made again next time.
        if (!listing.trusted || listing.modified != modified || listing.inode != st.st_ino) {
            listing.names.clear();
            const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                               QDir::System | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                const QString folded = entry.toCaseFolded();
                if (!listing.names.contains(folded)) listing.names.insert(folded, entry);
            }
            listing.modified = modified;
            listing.inode = st.st_ino;
            listing.trusted = now - modified > 1000000000;
            listings_made_.fetch_add(1, std::memory_order_relaxed);
        }
        return listing.names.value(name.toCaseFolded());
    }

    qint64 listingsMade() const { return listings_made_.load(std::memory_order_relaxed); }

private:
    struct Listing {
        qint64 modified = 0;
        ino_t inode = 0;
        bool trusted = false;
        QHash<QString, QString> names;
    };
    std::mutex mutex_;
    QHash<QString, Listing> listings_;
    std::atomic<qint64> listings_made_{0};
};

FolderListings& Listings() {
    static FolderListings listings;
    return listings;
}

}  // namespace

qint64 FolderListingsMade() {
    return Listings().listingsMade();
}

QString ExecutableFolder() {
    return WithTrailingSlash(QCoreApplication::applicationDirPath());
}

QString ResolvePath(const QString& base, const QString& relative) {
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString current = base;
    while (current.size() > 1 && current.endsWith(QLatin1Char('/'))) current.chop(1);
    bool resolving = QFileInfo(current).isDir();
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".")) continue;
        QString next = current + QLatin1Char('/') + part;
        if (resolving && part != QLatin1String("..") && !QFileInfo::exists(next)) {
            // The exact spelling is not there; look for one that differs only in case.
            const QString entry = Listings().find(current, part);
            if (entry.isEmpty()) {
                resolving = false;
            } else {
                next = current + QLatin1Char('/') + entry;
            }
        }
        current = next;
        if (resolving && !QFileInfo(current).isDir()) resolving = false;
    }
    if (rel.endsWith(QLatin1Char('/')) && !current.endsWith(QLatin1Char('/'))) {
        current += QLatin1Char('/');
    }
    return current;
}

ProgramPaths::ProgramPaths(QString folder) : folder_(WithTrailingSlash(std::move(folder))) {}

}  // namespace velmora
