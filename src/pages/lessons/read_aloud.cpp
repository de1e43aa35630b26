/*
 * Drives the shared read-aloud with one timer per page, both feeding Step. ButtonClick starts or
 * stops a page's reading, end clears it and bumps session_, and Step walks the list one position
 * per tick, pausing while a sound plays.
 */
#include "pages/lessons/read_aloud.h"

#include <QTimer>

#include "pages/lessons/lesson_model.h"
#include "pinyin/event_pacer.h"
#include "services/sound.h"

namespace velmora {

ReadAloud::ReadAloud(SoundService& sound, EventPacer& pacer, QObject* parent)
    : QObject(parent), sound_(sound), pacer_(&pacer) {
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kLessonStepMs);
    Timer_duihua = new QTimer(this);
    Timer_duihua->setObjectName(QStringLiteral("Timer_duihua"));
    Timer_duihua->setInterval(kDialogueStepMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Step(Reader::Lesson); });
    connect(Timer_duihua, &QTimer::timeout, this, [this] { Step(Reader::Dialogue); });
}

ReadAloud::~ReadAloud() = default;

void ReadAloud::bind(Reader reader, Binding b) {
    binding(reader) = std::move(b);
}

void ReadAloud::end(Reader reader) {
    timer(reader)->stop();
    // Ending a page that is not the one reading only halts its timer; the session and buttons stay
    // unchanged.
    if (reader_ != reader) return;
    reader_.reset();
    ++session_;
    if (const Binding& b = binding(reader); b.showButton) b.showButton(false);
}

void ReadAloud::ButtonClick(Reader reader, const std::function<QStringList()>& readList,
                            std::function<QString(int)> sentenceSound) {
    if (isReading(reader)) {
        end(reader);
        sound_.StopCurrentSound();
        return;
    }
    // Ending the other page's reading keeps just one reading, and one timer, running.
    end(reader == Reader::Lesson ? Reader::Dialogue : Reader::Lesson);
    reader_ = reader;
    ++session_;
    if (const Binding& b = binding(reader); b.showButton) b.showButton(true);
    position_ = StartPosition(reader);
    list_ = readList ? readList() : QStringList();
    sentenceSound_ = std::move(sentenceSound);
    sound_.StopCurrentSound();
    timer(reader)->start();
}

void ReadAloud::EndReading() {
    end(Reader::Lesson);
    end(Reader::Dialogue);
}

void ReadAloud::Step(Reader reader) {
    // A tick that arrives while a step lets events run only waits.
    if (inStep_) return;
    if (reader_ != reader) {
        timer(reader)->stop();
        return;
    }
    if (position_ >= list_.size()) {
        end(reader);
        return;
    }
    if (sound_.IsCurrentSoundPlaying()) return;
    // Companion positions cost a tick each: a lesson starting at 0 reaches its title at position 2
    // on the third tick, 600 ms after the click.
    if (!lessons::IsReadingPosition(position_)) {
        ++position_;
        return;
    }
    const int line = position_;
    const quint64 session = session_;
    const Binding& b = binding(reader);
    if (b.markLine) b.markLine(line, Mark::Playing);
    if (sentenceSound_) sound_.PlaySoundFile(sentenceSound_(lessons::SentenceOfLine(line)));
    // Ticks delivered while pending events run see inStep_ and return at once instead of starting
    // a nested step.
    inStep_ = true;
    pacer_->processPendingEvents();
    inStep_ = false;
    // The learner stopped it, or a page rebuilt its view, while the events ran.
    if (session != session_) return;
    if (b.markLine) b.markLine(line, Mark::Heard);
    ++position_;
}

}  // namespace velmora
