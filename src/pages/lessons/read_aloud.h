#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QTimer;

namespace velmora {

class EventPacer;
class SoundService;

// The one read-aloud of the lesson and dialogue pages: it plays the Chinese lines of a
// three-line text one after another through the content sound, so only one read-aloud runs
// at a time. Idle or Reading (for one page); the reading list and position; each page's
// step timer (Timer1 every 200 ms for lessons, Timer_duihua every 500 ms for dialogues);
// the state each page's button shows.
//
// A step: at the end of the list the reading ends (the last sound plays out); while a sound
// plays it waits; on a companion position it moves on; on a Chinese line (positions 2, 5,
// 8, ...) it marks the line as playing, plays the sentence's sound, lets pending interface
// events run so the mark shows, marks the line heard and moves on. So the lesson title
// sounds 600 ms after the button is pressed and sentences follow each other after 400 to
// 600 ms of silence; dialogues start at sentence 1 after 500 ms, with 1000 to 1500 ms
// between sentences.
class ReadAloud : public QObject {
    Q_OBJECT
public:
    enum class Reader { Lesson, Dialogue };
    enum class Mark { Playing, Heard };

    static constexpr int kLessonStepMs = 200;
    static constexpr int kDialogueStepMs = 500;
    // The position a reading starts from: the lesson reads its title (line 2), a dialogue
    // starts at sentence 1 (line 5).
    static int StartPosition(Reader reader) { return reader == Reader::Lesson ? 0 : 5; }

    // The button's hint, which tells its state.
    static QString IdleHint() { return QStringLiteral("Read the whole text in Chinese"); }
    static QString ReadingHint() { return QStringLiteral("Stop"); }
    // The hidden picture holder whose picture the button shows: img_qwld when idle, imgStop
    // while reading.
    static QString PictureHolder(bool reading) {
        return reading ? QStringLiteral("imgStop") : QStringLiteral("img_qwld");
    }

    // How a page shows the reading: its button (hint and picture) and the marks of its
    // lines (line numbers from 1). The page looks its line up when marking; a line it no
    // longer has is skipped.
    struct Binding {
        std::function<void(bool reading)> showButton;
        std::function<void(int line, Mark mark)> markLine;
    };

    ReadAloud(SoundService& sound, EventPacer& pacer, QObject* parent = nullptr);
    ~ReadAloud() override;

    void setPacer(EventPacer& pacer) { pacer_ = &pacer; }
    void bind(Reader reader, Binding binding);

    // The button was clicked: a reading of this page stops at once (its sound too);
    // otherwise a reading starts from the page's start position over readList() (the page
    // reads its text afresh; a text it cannot read is empty and the first step ends the
    // reading), after ending the other page's reading and stopping the sound in progress.
    // sentenceSound(k) names the sound of sentence k (k = 0: the title).
    void ButtonClick(Reader reader, const std::function<QStringList()>& readList,
                     std::function<QString(int sentence)> sentenceSound);

    // A page rebuilds its view: any reading ends (timers off, buttons idle); the sound in
    // progress plays out.
    void EndReading();

    // One step of the page's timer (Timer1Timer, Timer_duihuaTimer).
    void Step(Reader reader);

    bool isReading(Reader reader) const { return reader_ == reader; }
    std::optional<Reader> reader() const { return reader_; }
    QString hint(Reader reader) const { return isReading(reader) ? ReadingHint() : IdleHint(); }
    int position() const { return position_; }
    const QStringList& readingList() const { return list_; }

    QTimer* timer(Reader reader) const { return reader == Reader::Lesson ? Timer1 : Timer_duihua; }
    QTimer* Timer1 = nullptr;
    QTimer* Timer_duihua = nullptr;

private:
    void end(Reader reader);
    Binding& binding(Reader reader) { return reader == Reader::Lesson ? lesson_ : dialogue_; }

    SoundService& sound_;
    EventPacer* pacer_;
    Binding lesson_;
    Binding dialogue_;
    std::optional<Reader> reader_;
    QStringList list_;
    int position_ = 0;
    std::function<QString(int)> sentenceSound_;
    // Changes whenever a reading starts or ends, so that a step which let events run can
    // tell that the reading it served is over.
    quint64 session_ = 0;
    bool inStep_ = false;
};

}  // namespace velmora
