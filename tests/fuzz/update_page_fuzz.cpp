// The start-up update check's answer: any bytes from the update host, stored whole as
// update\update.ini and read for the newest version; at most one question follows.
#include <QDir>
#include <QFile>

#include "app/app_context.h"
#include "app/startup.h"
#include "fuzz_support.h"
#include "services/null_audio_engine.h"

using namespace velmora;

namespace {

struct Rig {
    fuzz::QuietPlatform platform;
    audio::NullAudioEngine engine;
    AppContext context{ProgramPaths(fuzz::ScratchFolder()), platform, engine};
};

Rig* g_rig = nullptr;

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("\x01missing");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const QString folder = fuzz::ScratchFolder();
    QDir().mkpath(folder + QStringLiteral("update"));
    QFile options(folder + QStringLiteral("option.ini"));
    if (!options.open(QIODevice::WriteOnly) ||
        options.write("[site]\r\ndownload=http://127.0.0.1:9\r\n") < 0) {
        std::abort();
    }
    g_rig = new Rig;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray page = fuzz::Bytes(data, size);
    const QString stored = fuzz::ScratchFolder() + QStringLiteral("update/update.ini");
    fuzz::QuietPlatform& platform = g_rig->platform;
    platform.shown.clear();

    AnswerUpdatePage(g_rig->context, QStringLiteral("4.51"), page);
    FUZZ_CHECK(ReadAll(stored) == page);
    FUZZ_CHECK(platform.shown.size() <= 1);
    FUZZ_CHECK(platform.opened.isEmpty());  // the question was answered No

    // A failed fetch changes nothing and asks nothing.
    platform.shown.clear();
    AnswerUpdatePage(g_rig->context, QStringLiteral("4.51"), std::nullopt);
    FUZZ_CHECK(ReadAll(stored) == page);
    FUZZ_CHECK(platform.shown.isEmpty());
    return 0;
}
