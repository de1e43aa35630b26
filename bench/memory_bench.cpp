// Resident memory 5 s after start-up: the program over the real data set against a bare Qt
// window showing a Chinese label, each started as a process of its own in the same run.
#include <malloc.h>

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "app/app_context.h"
#include "app/main_window.h"
#include "app/program.h"
#include "app/splash.h"
#include "services/audio_engine.h"
#include "services/qt_platform.h"

namespace {

constexpr int kSettleMs = 5000;

long ResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// One measured process: shows its window, waits, prints its resident size.
int Child(int argc, char** argv, bool program) {
    QApplication app(argc, argv);
    std::unique_ptr<QLabel> bare;
    std::unique_ptr<velmora::QtPlatform> platform;
    std::unique_ptr<velmora::audio::AudioEngine> engine;
    std::unique_ptr<velmora::AppContext> context;
    velmora::ProgramWindows windows;
    if (program) {
        platform = std::make_unique<velmora::QtPlatform>();
        engine = velmora::CreateAudioEngine();
        context = std::make_unique<velmora::AppContext>(
            velmora::ProgramPaths(QStringLiteral(VELMORA_PROGRAM_DIR)), *platform, *engine);
        windows = velmora::StartProgram(*context);
    } else {
        bare = std::make_unique<QLabel>(QStringLiteral("汉语拼音"));
        // Maximised as the program's window is: without a window manager (the virtual screen
        // of the benchmark) nobody acts on the state, so it takes the working area itself, or
        // its backing store would be a third of the program's.
        bare->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        bare->showMaximized();
    }
    QTimer::singleShot(kSettleMs, &app, [] {
        if (qEnvironmentVariableIsSet("VELMORA_MEMORY_DETAIL")) {
            const struct mallinfo2 mi = mallinfo2();
            std::fprintf(stderr, "heap in use %.1f MB, heap arena %.1f MB, mmapped %.1f MB\n",
                         mi.uordblks / 1048576.0, mi.arena / 1048576.0, mi.hblkhd / 1048576.0);
            QFile maps(QStringLiteral("/proc/self/smaps"));
            if (maps.open(QIODevice::ReadOnly)) {
                QByteArray name;
                for (const QByteArray& line : maps.readAll().split('\n')) {
                    if (!line.isEmpty() && !line.contains(':')) {
                        name = line.mid(73).trimmed();
                    } else if (line.contains(" ") &&
                               QByteArray(line).simplified().split(' ').size() > 5) {
                        name = line.mid(73).trimmed();
                    } else if (line.startsWith("Rss:")) {
                        const long kb = line.mid(4).trimmed().split(' ').value(0).toLong();
                        if (kb > 500) std::fprintf(stderr, "%6ld kB %s\n", kb, name.constData());
                    }
                }
            }
        }
        std::printf("%ld\n", ResidentKb());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    return QApplication::exec();
}

long Measure(const QString& self, const QString& mode) {
    QProcess child;
    child.start(self, {mode});
    if (!child.waitForFinished(60000)) return -1;
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    return lines.isEmpty() ? -1 : lines.last().trimmed().toLong();
}

}  // namespace

int main(int argc, char** argv) {
    // A silent device, so that no "no sound device" message waits for a click.
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0) return Child(argc, argv, false);
    if (argc > 1 && qstrcmp(argv[1], "--program") == 0) return Child(argc, argv, true);
    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const long bare = Measure(self, QStringLiteral("--bare"));
    const long program = Measure(self, QStringLiteral("--program"));
    if (bare <= 0 || program <= 0) {
        std::fprintf(stderr, "a measured process failed\n");
        return 1;
    }
    std::printf("bare Qt window with a Chinese label: %.1f MB resident after %d s\n", bare / 1024.0,
                kSettleMs / 1000);
    std::printf("velmora with the data set: %.1f MB resident after %d s\n", program / 1024.0,
                kSettleMs / 1000);
    std::printf("memory ratio %.2f\n", double(program) / double(bare));
    return 0;
}
