// Runs a fuzz target over files and folders of inputs, the way libFuzzer replays a corpus,
// in builds without libFuzzer: the committed corpus becomes a test of every build. With
// --mutations N every input is also run N times changed at random (a fixed seed, so a
// failure repeats): a short random run that needs no libFuzzer.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"

extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// xorshift64: the same changes on every machine.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    std::size_t below(std::size_t bound) { return bound ? next() % bound : 0; }
};

// One random change of the kinds libFuzzer makes most: a byte flipped, set to an edge
// value, inserted or erased, a run cut out or repeated, the tail cut off.
void Mutate(std::vector<char>& bytes, Random& random) {
    static const char kEdges[] = {0, 1, 0x7F, char(0x80), char(0xFF), char(0xFE), '\r', '\n', '='};
    const std::size_t at = random.below(bytes.size() + 1);
    switch (random.below(bytes.empty() ? 2 : 7)) {
        case 0:
            bytes.insert(bytes.begin() + at, char(random.next()));
            break;
        case 1:
            bytes.insert(bytes.begin() + at, kEdges[random.below(sizeof kEdges)]);
            break;
        case 2:
            if (at < bytes.size()) bytes[at] = char(bytes[at] ^ (1 << random.below(8)));
            break;
        case 3:
            if (at < bytes.size()) bytes[at] = kEdges[random.below(sizeof kEdges)];
            break;
        case 4:
            bytes.erase(bytes.begin() + at,
                        bytes.begin() + at +
                            random.below(std::min<std::size_t>(bytes.size() - at, 16) + 1));
            break;
        case 5: {
            const std::size_t n = random.below(
                std::min<std::size_t>(bytes.size() - std::min(at, bytes.size()), 64) + 1);
            const std::vector<char> run(bytes.begin() + at, bytes.begin() + at + n);
            bytes.insert(bytes.begin() + random.below(bytes.size() + 1), run.begin(), run.end());
            break;
        }
        default:
            bytes.resize(at);
            break;
    }
}

// The input under way, written out when it breaks something so that it can join the corpus.
const std::vector<char>* g_current = nullptr;

extern "C" void SaveCurrentInput(int signal) {
    static const char kPath[] = "fuzz-replay-failure";
    if (g_current) {
        const int fd = ::open(kPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            if (::write(fd, g_current->data(), g_current->size()) < 0) {
            }
            ::close(fd);
            static const char kSaid[] = "the failing input is in ./fuzz-replay-failure\n";
            if (::write(2, kSaid, sizeof kSaid - 1) < 0) {
            }
        }
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void RunBytes(const std::vector<char>& bytes) {
    g_current = &bytes;
    // A copy of exactly the input's size, so that the address sanitizer sees a read past it.
    const std::unique_ptr<std::uint8_t[]> copy(
        new std::uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)]);
    std::copy(bytes.begin(), bytes.end(), copy.get());
    LLVMFuzzerTestOneInput(copy.get(), bytes.size());
}

bool RunFile(const std::filesystem::path& path, int mutations, std::uint64_t seed) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    RunBytes(bytes);
    Random random{seed * 0x9E3779B97F4A7C15ULL + 1};
    std::vector<char> changed = bytes;
    for (int i = 0; i < mutations; ++i) {
        // Mostly a few changes stacked on the last, now and then afresh from the file.
        if (i % 8 == 0) changed = bytes;
        Mutate(changed, random);
        RunBytes(changed);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, SaveCurrentInput);
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    int first = 1;
    int mutations = 0;
    if (argc > 2 && std::string(argv[1]) == "--mutations") {
        mutations = std::atoi(argv[2]);
        first = 3;
    }
    if (argc <= first) {
        std::fprintf(stderr, "usage: %s [--mutations N] FILE_OR_FOLDER...\n", argv[0]);
        return 2;
    }
    int inputs = 0;
    for (int i = first; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg)) {
                if (entry.is_regular_file()) files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            // A folder without inputs means the corpus went missing: that must not pass.
            if (files.empty()) {
                std::fprintf(stderr, "%s holds no inputs\n", argv[i]);
                return 1;
            }
        } else {
            files.push_back(arg);
        }
        for (const auto& file : files) {
            if (!RunFile(file, mutations, static_cast<std::uint64_t>(inputs))) return 1;
            ++inputs;
        }
    }
    std::printf("%d inputs ran, each also %d times changed\n", inputs, mutations);
    return 0;
}
