/*
 * Plays and records sound with SDL2. Playable streams go on active_, and the mixer thread, or a
 * call such as play, pulls 10 ms blocks from each through mixLocked and queues the sum on one
 * output device. Decode-only streams are never mixed; level() reads them on the owner thread to
 * measure peaks. Streams, recordings, the click and the idle decoder pool share mutex_, and
 * handles for streams and recordings come from one counter. Decoders of freed file streams are
 * kept, keyed by path, size and modification time, for reuse. initOutput or initRecording must
 * succeed before streams or recordings open, and shutdown tears everything down in order.
 */
#include "services/sdl_audio_engine.h"

#include <cassert>

#include <SDL.h>
#include <sys/stat.h>

#include <QFile>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "services/sound_file.h"

namespace velmora::audio {

namespace {

constexpr int kRate = 44100;
constexpr int kFrameBytes = 4;                                         // 16-bit stereo
constexpr int kBlockFrames = 441;                                      // 10 ms
// 3 * 441 * 4 = 5292 bytes: the mixer stops adding blocks once the device queue holds about three
// of them.
constexpr std::uint32_t kQueueBytes = 3 * kBlockFrames * kFrameBytes;  // about 30 ms
constexpr int kDeviceFrames = 512;
constexpr int kCaptureFrames = 1024;
constexpr int kChunkFrames = 1024;  // decoded per step when a stream needs conversion
// At most four rewound decoders are kept; a fifth evicts the oldest.
constexpr std::size_t kIdleDecoders = 4;
constexpr auto kMixerNap = std::chrono::milliseconds(4);

// SDL tells no input type; a device name sometimes does.
int InputTypeFromName(const QString& name) {
    const QString n = name.toLower();
    // "mic " is matched only at the start and " mic " only inside, so words that merely contain
    // "mic" are not taken for a microphone.
    if (n.contains(QLatin1String("microphone")) || n.startsWith(QLatin1String("mic ")) ||
        n.contains(QLatin1String(" mic "))) {
        return kInputMicrophone;
    }
    if (n.contains(QLatin1String("line in")) || n.contains(QLatin1String("line-in"))) {
        return kInputLine;
    }
    return kInputUndefined;
}

// Every SDL audio user in the program goes through here, so the subsystem never installs
// its own signal handlers over the application's.
bool InitSdlAudio() {
    // The hint must be set before the subsystem starts, which is why both init paths call this
    // function.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

// The left and right peaks (0..32768) of n frames; mono counts for both sides. Plain loops
// per layout, so that the compiler can vectorise them: measuring stays as cheap as decoding.
std::pair<int, int> Peaks(const std::int16_t* s, std::int64_t n, int channels) {
    int left = 0;
    int right = 0;
    if (channels == 1) {
        // abs of -32768 is 32768, which is why peaks run up to 32768 and not 32767.
        for (std::int64_t i = 0; i < n; ++i) left = std::max(left, std::abs(int{s[i]}));
        return {left, left};
    }
    if (channels == 2) {
        for (std::int64_t i = 0; i < n; ++i) {
            left = std::max(left, std::abs(int{s[2 * i]}));
            right = std::max(right, std::abs(int{s[2 * i + 1]}));
        }
        return {left, right};
    }
    // With more than two channels only the first two of each frame are measured.
    for (std::int64_t i = 0; i < n; ++i) {
        left = std::max(left, std::abs(int{s[i * channels]}));
        right = std::max(right, std::abs(int{s[i * channels + 1]}));
    }
    return {left, right};
}

}  // namespace

bool SdlVersionCompatible(int builtMajor, int builtMinor, int builtPatch, int loadedMajor,
                          int loadedMinor, int loadedPatch) {
    // A different major version never matches. With the same major, a different minor matches only
    // when the loaded one is newer: built 2.26.5 with loaded 2.28.0 is true, with loaded 2.24.9
    // false. With the same minor, the loaded patch must be at least the built one.
    if (loadedMajor != builtMajor) return false;
    if (loadedMinor != builtMinor) return loadedMinor > builtMinor;
    return loadedPatch >= builtPatch;
}

struct SdlAudioEngine::Stream {
    Handle handle = 0;
    // Decode-only streams are never put on active_; level() reads them directly.
    bool decodeOnly = false;
    FileKey key;  // empty path for memory streams
    int rate = 0;
    int channels = 0;
    std::int64_t frames = 0;
    std::unique_ptr<SoundFile> file;  // none while a file stream waits unplayed
    SDL_AudioStream* convert = nullptr;
    bool playing = false;
    bool fileEnded = false;
    // Set once the converter has been flushed or the file read straight through to its end; pull
    // then stops feeding input.
    bool flushed = false;
    // Set once the stream has delivered its first samples, so firstBlock_ hears about each start
    // only once.
    bool announced = false;
    // Set when level() finds no more frames; activity then reports Stopped for the decode stream.
    bool levelsEnded = false;
    std::int64_t endFrame = -1;  // output frame after its last sample, once it has run out

    Stream() = default;
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    ~Stream() {
        if (convert) SDL_FreeAudioStream(convert);
    }

    void describe(const SoundFile& f) {
        rate = f.rate();
        channels = f.channels();
        frames = f.frames();
    }

    void restart() {
        // Rewinding the file alone is not enough: samples already in the converter would play
        // first, so they are cleared too.
        if (file) file->rewind();
        if (convert) SDL_AudioStreamClear(convert);
        fileEnded = false;
        flushed = false;
    }

    // Up to `count` frames at 44100 Hz stereo; fewer once the sound has run out.
    int pull(std::int16_t* out, int count, std::vector<std::int16_t>& scratch) {
        if (!file) return 0;
        if (rate == kRate && channels == 2) {
            const auto n = static_cast<int>(file->read(out, count));
            // A short read marks the end; with no converter there is nothing left to flush.
            if (n < count) fileEnded = flushed = true;
            return n;
        }
        if (!convert) {
            // The converter is created on the first pull that needs one; a failure returns 0
            // frames, which the mixer takes as the end.
            convert = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), rate,
                                         AUDIO_S16SYS, 2, kRate);
            if (!convert) return 0;
        }
        const int want = count * kFrameBytes;
        // Example: a 22050 Hz mono file and count 441 want 1764 output bytes. 1024-frame chunks
        // are fed until that much is available, or until the end is flushed out.
        while (SDL_AudioStreamAvailable(convert) < want && !flushed) {
            if (fileEnded) {
                SDL_AudioStreamFlush(convert);
                flushed = true;
                break;
            }
            scratch.resize(static_cast<std::size_t>(kChunkFrames) * channels);
            const auto n = file->read(scratch.data(), kChunkFrames);
            if (n > 0 && SDL_AudioStreamPut(convert, scratch.data(),
                                            static_cast<int>(n) * channels * 2) != 0) {
                fileEnded = true;
            }
            if (n < kChunkFrames) fileEnded = true;
        }
        const int got = SDL_AudioStreamGet(convert, out, want);
        // The converter's byte count is turned back into whole frames; after the flush the last
        // call may return fewer than asked.
        return got > 0 ? got / kFrameBytes : 0;
    }
};

struct SdlAudioEngine::Recording {
    RecordCallback callback;
    std::atomic<bool> stopped{false};
    SDL_AudioDeviceID device = 0;

    // Runs on SDL's capture thread. Once the callback has returned false, stopped stays set and
    // later blocks are dropped, and activity reports the recording as Stopped.
    static void SDLCALL Deliver(void* user, Uint8* data, int len) {
        auto* self = static_cast<Recording*>(user);
        if (len <= 0 || self->stopped.load(std::memory_order_acquire)) return;
        if (!self->callback(data, static_cast<std::size_t>(len))) {
            self->stopped.store(true, std::memory_order_release);
        }
    }
};

SdlAudioEngine::SdlAudioEngine() = default;

SdlAudioEngine::~SdlAudioEngine() {
    shutdown();
}

void SdlAudioEngine::checkThread() const {
    assert(std::this_thread::get_id() == owner_ &&
           "the audio engine is called from its own thread only");
}

bool SdlAudioEngine::initOutput() {
    checkThread();
    // Called again after success, it does nothing.
    if (output_) return true;
    if (!audioForOutput_) {
        if (!InitSdlAudio()) return false;
        audioForOutput_ = true;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = kDeviceFrames;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        // The subsystem started here is quit again, so a later call starts from scratch.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioForOutput_ = false;
        return false;
    }
    {
        const std::lock_guard lock(mutex_);
        output_ = device;
        quit_ = false;
        // queuedFrames_ counts frames queued on this device since it opened; playedFramesLocked
        // relies on starting from 0.
        queuedFrames_ = 0;
    }
    // The mixer thread starts before the device is unpaused; it waits on wake_ until a stream
    // becomes active.
    mixer_ = std::thread([this] { mixerLoop(); });
    SDL_PauseAudioDevice(device, 0);
    return true;
}

bool SdlAudioEngine::libraryVersionMatches() const {
    SDL_version built;
    SDL_VERSION(&built);
    SDL_version loaded;
    SDL_GetVersion(&loaded);
    return SdlVersionCompatible(built.major, built.minor, built.patch, loaded.major, loaded.minor,
                                loaded.patch);
}

QString SdlAudioEngine::libraryName() const {
    return QStringLiteral("libSDL2-2.0.so.0");
}

bool SdlAudioEngine::KeyOf(const QString& path, FileKey* key) {
    struct stat st {};
    // Only regular files get a key, so folders and missing paths fail here before any decoder is
    // opened.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 ||
        !S_ISREG(st.st_mode)) {
        return false;
    }
    key->path = path;
    key->size = st.st_size;
    // Size and nanosecond modification time are part of the key, so a file rewritten under the
    // same path never reuses a stale idle decoder.
    key->modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

std::unique_ptr<SoundFile> SdlAudioEngine::takeDecoder(const FileKey& key) {
    const std::lock_guard lock(mutex_);
    // The newest matching decoder is taken first; std::next(it).base() is the forward iterator of
    // the reverse one being erased.
    for (auto it = idle_.rbegin(); it != idle_.rend(); ++it) {
        if (it->key == key) {
            std::unique_ptr<SoundFile> file = std::move(it->file);
            idle_.erase(std::next(it).base());
            return file;
        }
    }
    return nullptr;
}

void SdlAudioEngine::recycleDecoder(const FileKey& key, std::unique_ptr<SoundFile> file) {
    // Memory streams (empty path) and decoders that cannot rewind are dropped instead of kept.
    if (!file || key.path.isEmpty() || !file->rewind()) return;
    // Declared before the lock, evicted is destroyed after the lock is released, so closing an
    // evicted decoder never holds up the mixer.
    std::unique_ptr<SoundFile> evicted;
    const std::lock_guard lock(mutex_);
    if (!output_) return;  // shut down: nothing is kept
    idle_.push_back(Idle{key, std::move(file)});
    if (idle_.size() > kIdleDecoders) {
        evicted = std::move(idle_.front().file);
        idle_.erase(idle_.begin());
    }
}

void SdlAudioEngine::recycle(std::unique_ptr<Stream> stream) {
    if (!stream) return;
    std::unique_ptr<SoundFile> file = std::move(stream->file);
    const FileKey key = stream->key;
    // The Stream, with its converter, is destroyed before its decoder goes back to the pool.
    stream.reset();
    recycleDecoder(key, std::move(file));
}

Handle SdlAudioEngine::addStream(std::unique_ptr<Stream> stream) {
    const std::lock_guard lock(mutex_);
    // The same counter numbers recordings, so a handle never names both a stream and a recording;
    // 0 is never handed out and means failure.
    const Handle h = next_++;
    stream->handle = h;
    streams_.emplace(h, std::move(stream));
    return h;
}

SdlAudioEngine::Stream* SdlAudioEngine::findLocked(Handle h) const {
    const auto it = streams_.find(h);
    return it == streams_.end() ? nullptr : it->second.get();
}

std::unique_ptr<SdlAudioEngine::Stream> SdlAudioEngine::extractLocked(Handle h) {
    const auto it = streams_.find(h);
    if (it == streams_.end()) return nullptr;
    std::unique_ptr<Stream> s = std::move(it->second);
    streams_.erase(it);
    // Taking the stream off active_ under the same lock keeps the mixer from pulling from a stream
    // that is about to be destroyed.
    deactivateLocked(s.get());
    return s;
}

void SdlAudioEngine::deactivateLocked(Stream* s) {
    s->playing = false;
    active_.erase(std::remove(active_.begin(), active_.end(), s), active_.end());
}

Handle SdlAudioEngine::streamFromFile(const QString& path, bool decodeOnly) {
    checkThread();
    if (!output_) return 0;
    FileKey key;
    if (!KeyOf(path, &key)) return 0;
    std::unique_ptr<SoundFile> file = takeDecoder(key);
    if (!file) file = SoundFile::Open(path);
    if (!file) return 0;
    auto s = std::make_unique<Stream>();
    s->decodeOnly = decodeOnly;
    s->key = key;
    s->describe(*file);
    if (decodeOnly) {
        s->file = std::move(file);
    } else {
        // A playable file stream keeps only its key and format until played; the opened decoder
        // waits in the idle pool.
        recycleDecoder(key, std::move(file));  // picked up again when it plays
    }
    return addStream(std::move(s));
}

Handle SdlAudioEngine::streamFromMemory(const void* data, std::size_t size, bool decodeOnly) {
    checkThread();
    if (!output_) return 0;
    std::unique_ptr<SoundFile> file = SoundFile::OpenMemory(data, size);
    if (!file) return 0;
    auto s = std::make_unique<Stream>();
    s->decodeOnly = decodeOnly;
    s->describe(*file);
    s->file = std::move(file);
    return addStream(std::move(s));
}

bool SdlAudioEngine::play(Handle stream, bool restart) {
    checkThread();
    std::unique_lock lock(mutex_);
    Stream* s = findLocked(stream);
    // Decode-only streams cannot be played; they exist only for level().
    if (!s || s->decodeOnly || !output_) return false;
    if (!s->file) {
        const FileKey key = s->key;
        // The lock is dropped because takeDecoder locks mutex_ itself and opening a file can take
        // a while. The stream is looked up again afterwards instead of trusting the old pointer.
        lock.unlock();
        std::unique_ptr<SoundFile> file = takeDecoder(key);
        if (!file) file = SoundFile::Open(key.path);
        lock.lock();
        s = findLocked(stream);
        if (!s || !file) return false;
        s->file = std::move(file);
        // A freshly acquired decoder always starts from the beginning, whatever `restart` says.
        s->restart();
    } else if (restart) {
        s->restart();
    }
    // Clearing endFrame makes activity follow `playing` again, not the end of an earlier run.
    s->endFrame = -1;
    s->announced = false;
    if (!s->playing) {
        s->playing = true;
        active_.push_back(s);
    }
    // The first block is mixed and queued at once, without waiting for the mixer thread to wake.
    mixLocked();
    lock.unlock();
    wake_.notify_one();
    return true;
}

void SdlAudioEngine::stop(Handle stream) {
    checkThread();
    std::unique_ptr<Recording> rec;
    {
        const std::lock_guard lock(mutex_);
        if (Stream* s = findLocked(stream)) {
            deactivateLocked(s);
            // endFrame is cleared so activity reports Stopped at once, even with samples still in
            // the device queue.
            s->endFrame = -1;
            return;
        }
        const auto it = recordings_.find(stream);
        if (it == recordings_.end()) return;
        rec = std::move(it->second);
        recordings_.erase(it);
    }
    // Closing waits for the capture thread, so it runs after mutex_ is released.
    closeRecording(std::move(rec));
}

void SdlAudioEngine::free(Handle stream) {
    checkThread();
    std::unique_ptr<Stream> s;
    std::unique_ptr<Recording> rec;
    {
        const std::lock_guard lock(mutex_);
        s = extractLocked(stream);
        if (!s) {
            const auto it = recordings_.find(stream);
            if (it != recordings_.end()) {
                rec = std::move(it->second);
                recordings_.erase(it);
            }
        }
    }
    // Both are released outside the lock; an unknown handle leaves both empty and does nothing.
    recycle(std::move(s));
    closeRecording(std::move(rec));
}

std::int64_t SdlAudioEngine::playedFramesLocked() const {
    if (!output_) return queuedFrames_;
    // Frames still waiting in the device are subtracted: 4410 queued and 3528 bytes waiting (882
    // frames) means 3528 frames have been played.
    return queuedFrames_ - SDL_GetQueuedAudioSize(output_) / kFrameBytes;
}

Activity SdlAudioEngine::activity(Handle stream) const {
    checkThread();
    const std::lock_guard lock(mutex_);
    if (const Stream* s = findLocked(stream)) {
        // A decode stream counts as Playing until level() has read past its end.
        if (s->decodeOnly) return s->levelsEnded ? Activity::Stopped : Activity::Playing;
        if (s->playing) return Activity::Playing;
        // Run out, but its last samples may still wait in the device queue.
        if (s->endFrame >= 0 && s->endFrame > playedFramesLocked()) return Activity::Playing;
        return Activity::Stopped;
    }
    const auto it = recordings_.find(stream);
    // A recording counts as Playing until its callback asks to stop or it is stopped or freed;
    // unknown handles are Stopped.
    if (it != recordings_.end() && !it->second->stopped.load(std::memory_order_acquire)) {
        return Activity::Playing;
    }
    return Activity::Stopped;
}

std::int64_t SdlAudioEngine::lengthBytes(Handle stream) const {
    checkThread();
    const std::lock_guard lock(mutex_);
    const Stream* s = findLocked(stream);
    // The length is in the stream's own format, not the 44100 Hz stereo output: 88200 stereo
    // frames give 352800 bytes.
    return s ? s->frames * s->channels * 2 : 0;
}

double SdlAudioEngine::bytesToSeconds(Handle stream, std::int64_t bytes) const {
    checkThread();
    const std::lock_guard lock(mutex_);
    const Stream* s = findLocked(stream);
    if (!s) return 0;
    // This inverts lengthBytes for the same stream: 352800 bytes at 44100 Hz stereo give 2.0 s. A
    // stream with a zero rate or no channels divides by zero.
    return static_cast<double>(bytes) / (static_cast<double>(s->rate) * s->channels * 2);
}

std::uint32_t SdlAudioEngine::level(Handle decodeStream) {
    checkThread();
    Stream* s = nullptr;
    {
        const std::lock_guard lock(mutex_);
        s = findLocked(decodeStream);
    }
    // Decode streams are only ever touched by the calling thread, so the decoding runs
    // without holding up the mixer.
    if (!s || !s->decodeOnly || !s->file || s->levelsEnded) return kLevelEnded;
    // 20 ms of frames, rounded: (44100 + 25) / 50 = 882; at least one frame even for a tiny rate.
    const int frames = std::max(1, (s->rate + 25) / 50);
    const int channels = s->channels;
    levelBuffer_.resize(static_cast<std::size_t>(frames) * channels);
    const auto n = s->file->read(levelBuffer_.data(), frames);
    if (n <= 0) {
        s->levelsEnded = true;
        return kLevelEnded;
    }
    const auto [left, right] = Peaks(levelBuffer_.data(), n, channels);
    // The left peak goes in the low 16 bits and the right peak in the high ones, the layout
    // WaveformLines unpacks.
    return (static_cast<std::uint32_t>(right) << 16) | static_cast<std::uint32_t>(left);
}

void SdlAudioEngine::playClick(const QString& path) {
    checkThread();
    if (!output_) return;
    std::unique_ptr<Stream> fresh;
    FileKey key;
    // An unreadable path still stops the previous click, but starts nothing new.
    if (KeyOf(path, &key)) {
        std::unique_ptr<SoundFile> file = takeDecoder(key);
        if (!file) file = SoundFile::Open(path);
        if (file) {
            fresh = std::make_unique<Stream>();
            fresh->key = key;
            fresh->describe(*file);
            fresh->file = std::move(file);
        }
    }
    std::unique_ptr<Stream> old;
    {
        const std::lock_guard lock(mutex_);
        // Only one click plays at a time: a new click cuts off the one before it.
        if (click_) {
            deactivateLocked(click_.get());
            old = std::move(click_);
        }
        if (fresh) {
            click_ = std::move(fresh);
            // click_ keeps handle 0, so mixLocked never reports it to firstBlock_, and no handle
            // can stop or free it.
            click_->playing = true;
            active_.push_back(click_.get());
            mixLocked();
        }
    }
    wake_.notify_one();
    // The old click's decoder goes back to the pool after the lock is released.
    recycle(std::move(old));
}

void SdlAudioEngine::mixLocked() {
    if (!output_ || active_.empty()) return;
    const std::size_t samples = static_cast<std::size_t>(kBlockFrames) * 2;
    // Samples are summed as int and clamped only at the end, so two loud streams saturate instead
    // of wrapping around.
    mix_.assign(samples, 0);
    part_.resize(samples);
    std::vector<Handle> started;
    for (auto it = active_.begin(); it != active_.end();) {
        Stream* s = *it;
        // All streams share part_ and scratch_, which is why mixing happens only under mutex_.
        const int got = s->pull(part_.data(), kBlockFrames, scratch_);
        for (int i = 0; i < got * 2; ++i) mix_[i] += part_[i];
        if (got > 0 && !s->announced) {
            s->announced = true;
            if (s->handle) started.push_back(s->handle);
        }
        // Any block shorter than 441 frames ends the stream. endFrame marks where its last sample
        // lands in the output, so activity can wait for the device to play it.
        if (got < kBlockFrames) {
            s->playing = false;
            s->endFrame = queuedFrames_ + got;
            it = active_.erase(it);
        } else {
            ++it;
        }
    }
    block_.resize(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        block_[i] = static_cast<std::int16_t>(std::clamp(mix_[i], -32768, 32767));
    }
    SDL_QueueAudio(output_, block_.data(), static_cast<Uint32>(samples * sizeof(std::int16_t)));
    queuedFrames_ += kBlockFrames;
    if (firstBlock_) {
        // The observer runs while mutex_ is held, after the block that holds the stream's first
        // samples has been queued.
        for (const Handle h : started) firstBlock_(h);
    }
}

void SdlAudioEngine::mixerLoop() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (active_.empty()) {
            // With nothing to play, the loop sleeps until play, playClick or shutdown notifies
            // wake_.
            wake_.wait(lock);
            continue;
        }
        if (SDL_GetQueuedAudioSize(output_) >= kQueueBytes) {
            // The queue already holds about 30 ms; a 4 ms nap keeps it topped up without spinning.
            wake_.wait_for(lock, kMixerNap);
            continue;
        }
        mixLocked();
    }
}

int SdlAudioEngine::openStreams() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(streams_.size());
}

void SdlAudioEngine::setFirstBlockObserver(std::function<void(Handle)> observer) {
    const std::lock_guard lock(mutex_);
    firstBlock_ = std::move(observer);
}

bool SdlAudioEngine::initRecording() {
    checkThread();
    if (!audioForRecording_) {
        if (!InitSdlAudio()) return false;
        audioForRecording_ = true;
        // The default capture device is the one switched on.
        const int count = SDL_GetNumAudioDevices(1);
        // Without a default device that matches a name, the first capture device is used; with
        // none at all, activeInput_ is -1.
        activeInput_ = count > 0 ? 0 : -1;
        char* name = nullptr;
        SDL_AudioSpec spec{};
        if (SDL_GetDefaultAudioInfo(&name, &spec, 1) == 0 && name) {
            for (int i = 0; i < count; ++i) {
                const char* n = SDL_GetAudioDeviceName(i, 1);
                if (n && std::strcmp(n, name) == 0) activeInput_ = i;
            }
            SDL_free(name);
        }
    }
    // The setup above runs only once, but the device count is checked on every call.
    return SDL_GetNumAudioDevices(1) > 0;
}

QList<RecordInput> SdlAudioEngine::recordInputs() const {
    checkThread();
    QList<RecordInput> inputs;
    if (!audioForRecording_) return inputs;
    const int count = SDL_GetNumAudioDevices(1);
    for (int i = 0; i < count; ++i) {
        const char* n = SDL_GetAudioDeviceName(i, 1);
        RecordInput input;
        input.name = QString::fromUtf8(n ? n : "");
        // SDL has no per-input switch or volume: only the chosen index counts as enabled, and each
        // input reports full volume.
        input.enabled = i == activeInput_;
        input.volume = 1.0f;
        input.type = InputTypeFromName(input.name);
        inputs.append(input);
    }
    return inputs;
}

bool SdlAudioEngine::setRecordInput(int index, bool on) {
    checkThread();
    if (!audioForRecording_ || index < 0 || index >= SDL_GetNumAudioDevices(1)) return false;
    if (on) {
        activeInput_ = index;
    } else if (activeInput_ == index) {
        // Switching off an input that is not the chosen one changes nothing but still returns
        // true, which lets cmb_ldChange walk every index.
        activeInput_ = -1;
    }
    return true;
}

Handle SdlAudioEngine::recordStart(RecordCallback callback) {
    checkThread();
    if (!audioForRecording_ || !callback) return 0;
    QByteArray name;
    // With no input chosen the name stays empty, and SDL opens its default capture device.
    if (activeInput_ >= 0) name = SDL_GetAudioDeviceName(activeInput_, 1);
    auto rec = std::make_unique<Recording>();
    rec->callback = std::move(callback);
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16LSB;  // what a WAV image holds
    want.channels = 2;
    want.samples = kCaptureFrames;
    want.callback = &Recording::Deliver;
    // The Recording's address is handed to SDL, so it must stay alive, at the same address, until
    // closeRecording has closed the device.
    want.userdata = rec.get();
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(name.isEmpty() ? nullptr : name.constData(), 1, &want, &have, 0);
    if (device == 0) return 0;
    rec->device = device;
    Handle h = 0;
    {
        const std::lock_guard lock(mutex_);
        h = next_++;
        recordings_.emplace(h, std::move(rec));
    }
    // The device is unpaused only after its handle is registered, so activity finds the recording
    // once blocks arrive.
    SDL_PauseAudioDevice(device, 0);
    return h;
}

void SdlAudioEngine::closeRecording(std::unique_ptr<Recording> rec) {
    // Closing waits for SDL's capture thread, so no callback runs once this returns.
    if (rec) SDL_CloseAudioDevice(rec->device);
}

void SdlAudioEngine::shutdown() {
    checkThread();
    std::map<Handle, std::unique_ptr<Recording>> recordings;
    {
        const std::lock_guard lock(mutex_);
        // Recordings are closed first, so no capture callback runs during the rest of the
        // teardown.
        recordings.swap(recordings_);
        quit_ = true;
    }
    for (auto& entry : recordings) closeRecording(std::move(entry.second));
    wake_.notify_all();
    // The mixer is joined before the output device closes and before any stream is destroyed, so
    // it never touches either afterwards.
    if (mixer_.joinable()) mixer_.join();
    if (output_) SDL_CloseAudioDevice(output_);

    std::map<Handle, std::unique_ptr<Stream>> streams;
    std::unique_ptr<Stream> click;
    std::vector<Idle> idle;
    {
        const std::lock_guard lock(mutex_);
        // With output_ cleared, recycleDecoder keeps nothing, so decoders released during the
        // teardown are dropped too.
        output_ = 0;
        active_.clear();
        streams.swap(streams_);
        click = std::move(click_);
        idle.swap(idle_);
    }
    // Streams, the click and idle decoders are destroyed outside the lock, in that order.
    streams.clear();
    click.reset();
    idle.clear();
    // Each successful InitSdlAudio is matched by one quit, once for output and once for recording.
    if (audioForOutput_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioForOutput_ = false;
    }
    if (audioForRecording_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        audioForRecording_ = false;
        activeInput_ = -1;
    }
}

}  // namespace velmora::audio
