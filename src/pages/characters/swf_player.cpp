/*
 * Drives the SwfPlayer widget. setMovie() reads the file, builds an SwfPainter and a Playhead, and
 * starts playing only while the widget is visible. A precise QTimer fires at about the frame
 * interval, but tick() works out the due frame from the QElapsedTimer, so late ticks catch up by
 * stepping through frames rather than skipping them. Each step hands the frame's sound events to
 * the shared SoundService and keeps the returned handle in ownSound_, so that silence() stops only
 * a sound this player started. paintEvent() draws the frame on show, or a notice when the file
 * cannot be played.
 */
#include "pages/characters/swf_player.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "pages/characters/swf_painter.h"
#include "services/sound.h"
#include "services/swf_reader.h"

namespace velmora {

namespace {

const char* const kCannotPlay = "cannot play";

}  // namespace

// A precise timer keeps ticks close to the frame period, though tick() still recomputes the due
// frame from the clock.
SwfPlayer::SwfPlayer(SoundService* sound, QWidget* parent) : QWidget(parent), sound_(sound) {
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &SwfPlayer::tick);
}

// Stops this player's own sound so it does not outlive the widget.
SwfPlayer::~SwfPlayer() {
    silence();
}

bool SwfPlayer::setMovie(const QString& path) {
    // Unloading first means a failed load leaves no earlier movie, timer or sound running.
    unload();
    path_ = path;
    const swf::ReadResult r = swf::ReadSwfFile(path);
    if (r.movie) {
        auto painter = std::make_unique<SwfPainter>(r.movie);
        // The movie counts as playable only if the painter decodes every bitmap; otherwise
        // playhead_ stays null and the check below sets the state.
        if (painter->prepare()) {
            painter_ = std::move(painter);
            playhead_ = std::make_unique<swf::Playhead>(r.movie);
            state_ = State::Playing;
            // A hidden widget stays Playing without starting; showEvent() starts it later.
            if (isVisible()) start();
        }
    }
    // Only a missing file gives Empty; any other outcome without a playhead gives CannotPlay.
    if (!playhead_) state_ = r.error == swf::ReadError::Missing ? State::Empty : State::CannotPlay;
    update();
    emit loaded(playhead_ != nullptr);
    return playhead_ != nullptr;
}

void SwfPlayer::unload() {
    timer_.stop();
    silence();
    playhead_.reset();
    painter_.reset();
    path_.clear();
    // Callers that need a repaint call update() themselves, as clear() and setMovie() do.
    state_ = State::Empty;
}

void SwfPlayer::clear() {
    unload();
    update();
}

void SwfPlayer::replay() {
    // Without a loaded movie nothing happens; a Stopped or Finished movie goes back to Playing
    // and, if visible, restarts from its first frame.
    if (!playhead_) return;
    state_ = State::Playing;
    if (isVisible()) start();
}

void SwfPlayer::stop() {
    timer_.stop();
    silence();
    // Only a playing movie becomes Stopped; Finished, Empty and CannotPlay keep their state.
    if (state_ == State::Playing) state_ = State::Stopped;
}

int SwfPlayer::currentFrame() const {
    return playhead_ ? playhead_->frame() : -1;
}

int SwfPlayer::frameCount() const {
    return playhead_ ? playhead_->movie().frames() : 0;
}

QSize SwfPlayer::movieSize() const {
    if (!playhead_) return {};
    const swf::Rect& f = playhead_->movie().frameSize;
    // The frame size is in twips, 20 to a pixel: a stage of 11000 × 8000 twips gives 550 × 400
    // pixels.
    return QSize(static_cast<int>(std::lround(f.width() / 20.0)),
                 static_cast<int>(std::lround(f.height() / 20.0)));
}

QSize SwfPlayer::sizeHint() const {
    const QSize s = movieSize();
    // Without a movie, or with a zero-size stage, the widget asks for 300 × 300.
    return s.isEmpty() ? QSize(300, 300) : s;
}

// Plays from the first frame, shown at once; the clock decides the frames after it.
void SwfPlayer::start() {
    // Every caller has checked that playhead_ is set before calling this.
    silence();
    playhead_->rewind();
    clock_.start();
    // The interval in whole milliseconds, at least 1: at 12 fps it is 1000 / 12 = 83 ms.
    timer_.start(std::max(1, static_cast<int>(1000.0 / playhead_->movie().playRate())));
    // The first frame is shown now, not after the first timeout.
    showNextFrame();
}

void SwfPlayer::tick() {
    // A tick after the movie was unloaded or stopped only stops the timer.
    if (!playhead_ || state_ != State::Playing) return timer_.stop();
    const double rate = playhead_->movie().playRate();
    // Frames due since start(): at 12 fps and 250 ms, 250 × 12 / 1000 = 3, so the loop below
    // advances until frame() reaches 3.
    const auto due = static_cast<int>(static_cast<double>(clock_.elapsed()) * rate / 1000.0);
    // Frames that fell behind are stepped through, so that none of their sounds is lost.
    while (state_ == State::Playing && playhead_->frame() < due) showNextFrame();
}

void SwfPlayer::showNextFrame() {
    std::vector<swf::SoundEvent> sounds;
    // advance() fills in the sound events of the frame it moves to; a false return changes nothing
    // here.
    if (!playhead_->advance(&sounds)) return;
    handleSounds(sounds);
    update();
    const int frame = playhead_->frame();
    const int frames = playhead_->movie().frames();
    // Finished also ends tick()'s catch-up loop.
    if (playhead_->atEnd()) {
        timer_.stop();
        state_ = State::Finished;
    }
    // Progress is reported before finished(), so listeners see the last frame first.
    emit frameShown(frame, frames);
    if (state_ == State::Finished) emit finished();
}

void SwfPlayer::handleSounds(const std::vector<swf::SoundEvent>& events) {
    if (!sound_) return;
    const swf::Movie& movie = playhead_->movie();
    for (const swf::SoundEvent& e : events) {
        // This is recomputed for each event, because a Start earlier in the same list changes
        // ownSound_.
        const bool mine = ownSound_ != 0 && sound_->CurrentSound == ownSound_;
        switch (e.kind) {
            case swf::SoundEvent::Kind::Start:
                // A noMultiple start is skipped while the same sound of this player still plays;
                // any other start replaces whatever the service is playing.
                if (e.noMultiple && mine && ownSoundId_ == e.soundId &&
                    sound_->IsCurrentSoundPlaying()) {
                    break;
                }
                ownSound_ = sound_->PlaySoundData(e.sound->mp3);
                ownSoundId_ = e.soundId;
                break;
            case swf::SoundEvent::Kind::Stop:
                if (mine && ownSoundId_ == e.soundId) silence();
                break;
            case swf::SoundEvent::Kind::Stream:
                // The stream always restarts from movie.streamMp3, and -1 is recorded as its id.
                ownSound_ = sound_->PlaySoundData(movie.streamMp3);
                ownSoundId_ = -1;
                break;
        }
    }
}

// Silences this player's sound; a sound another page started since stays.
void SwfPlayer::silence() {
    if (sound_ && ownSound_ != 0 && sound_->CurrentSound == ownSound_) sound_->StopCurrentSound();
    // Handle and id are reset even when the service has moved on, so later events never treat
    // another sound as this player's.
    ownSound_ = 0;
    ownSoundId_ = -1;
}

void SwfPlayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A loaded movie paints nothing until a frame has been shown.
    if (playhead_ && playhead_->frame() >= 0) {
        painter_->paint(painter, *playhead_, QRectF(rect()));
    } else if (state_ == State::CannotPlay) {
        painter.setPen(palette().color(QPalette::Disabled, QPalette::WindowText));
        painter.drawText(rect(), Qt::AlignCenter, QString::fromLatin1(kCannotPlay));
    }
}

void SwfPlayer::mousePressEvent(QMouseEvent* event) {
    // A left click replays a loaded movie from any state; other clicks go on to QWidget.
    if (event->button() == Qt::LeftButton && playhead_) {
        replay();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void SwfPlayer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only a movie still in Playing restarts on show, from its first frame; the timer check keeps
    // a running movie from restarting.
    if (playhead_ && state_ == State::Playing && !timer_.isActive()) start();
}

void SwfPlayer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // state_ stays Playing here, which is what makes the next show restart the movie.
    timer_.stop();
    silence();
}

}  // namespace velmora
