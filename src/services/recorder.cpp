/*
 * Runs the voice recorder on top of the audio engine. A recording grows a WAV image in buffer_:
 * the header comes first, and the capture callback then appends raw 16-bit stereo blocks under
 * lock_. Stopping patches the header sizes and opens a playback stream over the buffer in place.
 * It also measures levels into WaveLevels for the installed DrawWaveform hook. Timer ticks stop a
 * recording at kStopBytes, and the free helpers build the header, the input type text and the
 * waveform columns.
 */
#include "services/recorder.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

#include "services/platform.h"
#include "services/sound.h"

namespace velmora {

namespace {

// Little-endian, as WAV chunk fields are stored: v = 0x12345678 gives bytes 78 56 34 12.
void Put32(std::uint8_t* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Put16(std::uint8_t* at, std::uint16_t v) {
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

// Copies only the four tag letters, never the string's terminating zero.
void PutTag(std::uint8_t* at, const char (&tag)[5]) {
    std::copy(tag, tag + 4, at);
}

}  // namespace

namespace recorder {

// With riffSize = total - 8 and dataSize = total - 44 this describes an image of `total` bytes;
// writeSizesLocked later rewrites both fields in place.
std::array<std::uint8_t, kHeaderBytes> WavHeader(std::uint32_t riffSize, std::uint32_t dataSize) {
    std::array<std::uint8_t, kHeaderBytes> h{};
    PutTag(&h[0], "RIFF");
    Put32(&h[4], riffSize);
    PutTag(&h[8], "WAVE");
    PutTag(&h[12], "fmt ");
    Put32(&h[16], 16);
    Put16(&h[20], 1);       // PCM
    Put16(&h[22], 2);       // channels
    Put32(&h[24], 44100);   // frames per second
    // Bytes per second is the rate times the frame size: 44100 * 4 = 176400.
    Put32(&h[28], 176400);  // bytes per second
    Put16(&h[32], 4);       // bytes per frame
    Put16(&h[34], 16);      // bits per sample
    PutTag(&h[36], "data");
    Put32(&h[40], dataSize);
    return h;
}

QString InputTypeText(int type) {
    static const char* const kTexts[] = {"digital",   "line-in",   "microphone", "midi synth",
                                         "analog cd", "telephone", "pc speaker", "wave/pcm",
                                         "aux",       "analog"};
    // Codes 1 to 10 index kTexts from zero, so 3 gives "microphone"; 0, negatives and 11 or above
    // give "undefined".
    if (type >= 1 && type <= 10) return QString::fromLatin1(kTexts[type - 1]);
    return QStringLiteral("undefined");
}

std::vector<WaveLine> WaveformLines(const std::vector<std::uint32_t>& levels, int height) {
    std::vector<WaveLine> lines;
    const int half = height / 2;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const std::uint32_t word = levels[i];
        if (word == audio::kLevelEnded) continue;
        // Each half is capped at 32768 so a peak never reaches past its edge. With height 100
        // (half 50) and word 0x40002000, left is 8192/32768 = 0.25, giving top = 50 - 12 = 38.
        // Right is 16384/32768 = 0.5, giving bottom = 50 + 25 = 75.
        const double left = std::min<std::uint32_t>(word & 0xFFFFu, 32768u) / 32768.0;
        const double right = std::min<std::uint32_t>(word >> 16, 32768u) / 32768.0;
        const int top = half - static_cast<int>(std::trunc(left * half));
        const int bottom = half + static_cast<int>(std::trunc(right * half));
        // A silent word (both peaks 0) gives top == bottom == half and adds no column; x still
        // counts skipped words, so later columns keep their place.
        if (bottom > top) lines.push_back(WaveLine{static_cast<int>(i), top, bottom});
    }
    return lines;
}

}  // namespace recorder

Recorder::Recorder(SoundService& sound, Platform& platform)
    : sound_(sound), engine_(sound.engine()), platform_(platform) {}

Recorder::~Recorder() {
    FreeBuffer();
}

bool Recorder::isRecording() const {
    return engine_.activity(RecordChannel) != audio::Activity::Stopped;
}

// The play button is enabled only when a recording is stopped, so playback never starts over a
// buffer that is still growing.
void Recorder::imgRecordClick() {
    if (isRecording()) {
        view.playEnabled = true;
        StopRecording();
    } else {
        view.playEnabled = false;
        StartRecording();
    }
}

bool Recorder::StartRecording() {
    view.recordShowsStop = true;
    if (bufferSize() > 0) {
        // The playback reads the buffer in place: it goes before the buffer changes.
        engine_.free(RecordPlayback);
        const std::lock_guard lock(lock_);
        buffer_.clear();
    }
    {
        // 36 is the RIFF size of an image with no samples yet (44 header bytes minus the 8 before
        // the size field).
        const auto header = recorder::WavHeader(36, 0);
        const std::lock_guard lock(lock_);
        buffer_.assign(header.begin(), header.end());
    }
    // The lambda runs on the capture thread and captures this, so the Recorder must outlive the
    // recording; FreeBuffer in the destructor stops it.
    RecordChannel = engine_.recordStart(
        [this](const void* data, std::size_t bytes) { return RecordCallback(data, bytes); });
    if (!RecordChannel) {
        platform_.messageBox(QStringLiteral("Can not start recording!"), QString(),
                             Platform::Icon::Error, Platform::Ok);
        view.recordShowsStop = false;
        // Clearing the buffer on failure leaves bufferSize at 0, so the next PosTimerTimer returns
        // Idle.
        const std::lock_guard lock(lock_);
        buffer_.clear();
        return false;
    }
    view.status = QStringLiteral("Recording,Please read out loud.");
    view.statusRed = false;
    view.timerOn = true;
    view.limitWatchOn = false;
    return true;
}

bool Recorder::StopRecording() {
    // Stopping closes the capture device, so the buffer no longer grows after this.
    engine_.stop(RecordChannel);
    // The previous playback is freed before writeSizesLocked patches the buffer it reads.
    engine_.free(RecordPlayback);
    view.timerOn = false;
    view.limitWatchOn = false;
    view.status = QStringLiteral("Record");
    view.statusRed = false;
    view.recordShowsStop = false;
    {
        const std::lock_guard lock(lock_);
        // The sizes are patched before the memory stream opens, so the decoder sees the full
        // length instead of the empty one written at start.
        writeSizesLocked();
        RecordPlayback = engine_.streamFromMemory(buffer_.data(), buffer_.size(), false);
    }
    if (!RecordPlayback) {
        platform_.messageBox(QStringLiteral("Error creating stream from recorded data!"), QString(),
                             Platform::Icon::Error, Platform::Ok);
        return false;
    }
    {
        const std::lock_guard lock(lock_);
        // 50 levels per second plus one trailing word. RecordChannel now holds the already-freed
        // measuring handle that MeasureLevels returns, not the capture handle.
        RecordChannel = MeasureLevels(
            RecordPlayback,
            [this] { return engine_.streamFromMemory(buffer_.data(), buffer_.size(), true); }, 50,
            1);
    }
    if (DrawWaveform) DrawWaveform(Strip::Recording);
    return true;
}

void Recorder::stopAtLimit() {
    view.timerOn = false;
    StopRecording();
    // StopRecording has already cleared recordShowsStop; the view is set again here together with
    // enabling play.
    view.recordShowsStop = false;
    view.playEnabled = true;
}

Recorder::Tick Recorder::PosTimerTimer(bool live) {
    const std::size_t size = bufferSize();
    if (size == 0) return Tick::Idle;
    view.pos = QString::number(size);
    // 1,000,000 bytes, less the 44-byte header, is about 5.67 s at 176400 bytes per second; the
    // check runs once per tick, so the buffer may grow somewhat past this before stopping.
    if (size > recorder::kStopBytes) {
        stopAtLimit();
        return Tick::Stopped;
    }
    view.statusRed = true;
    // The limit watch passes false: it counts and enforces the limit but builds no waveform while
    // the panel is closed.
    if (!live) return Tick::Counted;
    {
        // The samples keep coming while this measures: the callback waits on the lock.
        const std::lock_guard lock(lock_);
        writeSizesLocked();
        const audio::Handle stream =
            engine_.streamFromMemory(buffer_.data(), buffer_.size(), false);
        if (!stream) return Tick::Counted;
        MeasureLevels(
            stream,
            [this] { return engine_.streamFromMemory(buffer_.data(), buffer_.size(), true); }, 51,
            0);
        engine_.free(stream);
    }
    if (DrawWaveform) DrawWaveform(Strip::Recording);
    return Tick::Live;
}

void Recorder::imgClose2Click() {
    view.timerOn = false;
    // The watch runs only when a recording is still going; otherwise closing the panel just stops
    // its timer.
    view.limitWatchOn = isRecording();
}

Recorder::Tick Recorder::LimitWatchTimer() {
    if (!isRecording()) {
        view.limitWatchOn = false;
        return Tick::Idle;
    }
    return PosTimerTimer(false);
}

bool Recorder::RecordCallback(const void* data, std::size_t bytes) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    const std::lock_guard lock(lock_);
    // Returning true keeps the engine delivering blocks; the lock makes each append wait for any
    // read, patch or measurement on the interface thread.
    buffer_.insert(buffer_.end(), p, p + bytes);
    return true;
}

void Recorder::imgPlayClick() {
    // true restarts from the beginning each time; a zero or freed RecordPlayback makes play do
    // nothing.
    engine_.play(RecordPlayback, true);
}

void Recorder::imgJiqiClick() {
    sound_.PlaySoundFile(sound_.ModelSoundPath);
}

bool Recorder::ShowModelWaveform() {
    const QString path = sound_.ModelSoundPath;
    const audio::Handle model = engine_.streamFromFile(path, false);
    if (!model) return false;
    if (ClearModelWaveform) ClearModelWaveform();
    MeasureLevels(
        model, [this, &path] { return engine_.streamFromFile(path, true); }, 50, 1);
    engine_.free(model);
    if (DrawWaveform) DrawWaveform(Strip::Model);
    return true;
}

audio::Handle Recorder::MeasureLevels(audio::Handle playable,
                                      const std::function<audio::Handle()>& openDecode,
                                      int perSecond, int extra) {
    // The decode stream is opened before the length is read, and bytesToSeconds uses its own rate
    // and channels, so both counts refer to the same format.
    const audio::Handle decode = openDecode();
    const std::int64_t bytes = engine_.lengthBytes(playable);
    const double seconds = engine_.bytesToSeconds(decode, bytes);
    // A 2.0 s sound with perSecond 50 and extra 1 gives trunc(101) = 101 words; a failed decode
    // stream gives 0 seconds and just `extra` words.
    const double n = std::trunc(seconds * perSecond + extra);
    // A negative or zero count leaves WaveLevels empty instead of converting a negative double to
    // size_t.
    WaveLevels.assign(n > 0 ? static_cast<std::size_t>(n) : 0, 0);
    // Each level() call reads the next slice of the decode stream. Words after its end carry
    // kLevelEnded, which WaveformLines draws as nothing.
    for (std::uint32_t& word : WaveLevels) word = engine_.level(decode);
    engine_.free(decode);
    return decode;
}

Recorder::InputList Recorder::ListInputs() const {
    InputList list;
    const QList<audio::RecordInput> inputs = engine_.recordInputs();
    for (int i = 0; i < inputs.size(); ++i) {
        list.names << inputs[i].name;
        // If several inputs report enabled, the last one wins; none leaves -1.
        if (inputs[i].enabled) list.selected = i;
    }
    return list;
}

void Recorder::cmb_ldChange(int selected) {
    // setRecordInput returns false for the first index past the last input, which ends the loop
    // after every input has been switched off.
    for (int i = 0; engine_.setRecordInput(i, false); ++i) {
    }
    engine_.setRecordInput(selected, true);
}

Recorder::InputInfo Recorder::UpdateInputInfo(int selected) const {
    const QList<audio::RecordInput> inputs = engine_.recordInputs();
    InputInfo info;
    info.type = recorder::InputTypeText(audio::kInputUndefined);
    // An out-of-range index keeps the default volume 100 and type "undefined".
    if (selected < 0 || selected >= inputs.size()) return info;
    // The engine's volume runs from 0.0 to 1.0: 0.5 becomes 50.
    info.volume = qRound(inputs[selected].volume * 100.0f);
    info.type = recorder::InputTypeText(inputs[selected].type);
    return info;
}

std::size_t Recorder::bufferSize() const {
    const std::lock_guard lock(lock_);
    return buffer_.size();
}

std::vector<std::uint8_t> Recorder::bufferCopy() const {
    const std::lock_guard lock(lock_);
    return buffer_;
}

void Recorder::FreeBuffer() {
    // The recording is stopped before the buffer is cleared so the capture callback no longer
    // appends.
    engine_.stop(RecordChannel);
    engine_.free(RecordPlayback);
    RecordPlayback = 0;
    view.timerOn = false;
    view.limitWatchOn = false;
    const std::lock_guard lock(lock_);
    buffer_.clear();
    // shrink_to_fit asks the vector to release its storage, not just its size.
    buffer_.shrink_to_fit();
}

void Recorder::writeSizesLocked() {
    const std::size_t size = buffer_.size();
    // A buffer shorter than the header (empty after a clear) is left untouched, since offsets 4
    // and 40 would fall outside it.
    if (size < recorder::kHeaderBytes) return;
    // For a 1044-byte buffer the RIFF size becomes 1036 and the data size 1000.
    Put32(&buffer_[4], static_cast<std::uint32_t>(size - 8));
    Put32(&buffer_[40], static_cast<std::uint32_t>(size - recorder::kHeaderBytes));
}

}  // namespace velmora
