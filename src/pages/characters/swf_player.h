#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <memory>

#include "services/audio_engine.h"
#include "services/swf_movie.h"

namespace velmora {

class SoundService;
class SwfPainter;

// Plays an SWF movie from a file, as the Flash control does for the writing page, the
// lessons' writing items and the pronunciation lessons.
//
// setMovie() loads a file and plays it from its start at the movie's frame rate, scaled
// into the widget with its aspect kept, once; the last frame stays on show and a click
// plays it again. The movie's sound replaces the current content sound like any other
// content sound. A hidden player is silent and still: hiding stops it, and it plays from
// the start when it is shown again unless it had already finished. A missing file shows
// nothing; a file that cannot be played shows "cannot play".
class SwfPlayer : public QWidget {
    Q_OBJECT
public:
    enum class State {
        Empty,       // no movie (none set, a missing file, or cleared)
        CannotPlay,  // the file is damaged, hostile or not a movie
        Playing,     // playing, or waiting to be shown to play from the start
        Stopped,     // stopped by stop(), holding the frame on show
        Finished,    // played to its end, holding the last frame
    };

    // Without a sound service the player is silent.
    explicit SwfPlayer(SoundService* sound, QWidget* parent = nullptr);
    ~SwfPlayer() override;

    // Loads `path` and plays it from its start; true when it can be played. The previous
    // movie stops and its sound falls silent.
    bool setMovie(const QString& path);
    QString movie() const { return path_; }
    // Shows nothing any more, silently.
    void clear();
    // Plays the movie again from its start.
    void replay();
    // Stops at the frame on show and silences the movie's sound.
    void stop();

    State state() const { return state_; }
    // The frame on show, from 0; -1 when none.
    int currentFrame() const;
    int frameCount() const;
    // The stage in pixels; empty without a movie.
    QSize movieSize() const;
    QSize sizeHint() const override;

signals:
    // After each setMovie(): whether the movie can be played.
    void loaded(bool ok);
    // Each frame shown, from 0, with the number of frames: the playing progress.
    void frameShown(int frame, int frames);
    // The last frame is on show.
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void start();
    void tick();
    void showNextFrame();
    void handleSounds(const std::vector<swf::SoundEvent>& events);
    void silence();
    void unload();

    SoundService* sound_;
    QString path_;
    State state_ = State::Empty;
    std::unique_ptr<swf::Playhead> playhead_;
    std::unique_ptr<SwfPainter> painter_;
    QTimer timer_;
    QElapsedTimer clock_;
    // The content sound this player started, and which of its sounds it is (0: the stream).
    audio::Handle ownSound_ = 0;
    int ownSoundId_ = -1;
};

}  // namespace velmora
