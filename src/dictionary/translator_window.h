#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "dictionary/dictionary_lookup.h"
#include "dictionary/translator_model.h"
#include "pinyin/char_tables.h"
#include "services/web.h"

class QLabel;
class QPlainTextEdit;
class QTimer;

namespace velmora {

class AppContext;
class ImageControl;
class LookupRunner;
class WordGrabber;

// The cursor translator (TForm7, "Get Word"): a small always-on-top window without a title
// bar that explains the Chinese character a grabber reports: the character, its reading from
// the program's reading table, the reading spoken, and, when the options ask for it, its
// meanings from the chosen web dictionary (or the offline dictionary when that service has
// no host). The web request runs on a worker thread, so the window and the desktop stay
// responsive; a newer character's look-up replaces an older one.
class TForm7 : public QWidget {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 255;
    static constexpr int kClientHeight = 220;
    static constexpr int kShownHeight = 223;
    static constexpr int kOffScreenLeft = -260;

    // Makes the grabber when the window is shown; the program's is the X11 selection.
    using GrabberFactory = std::function<std::unique_ptr<WordGrabber>(QWidget* window)>;

    // FormCreate: loads the reading table, reads the options, moves off the screen.
    explicit TForm7(AppContext& context, GrabberFactory grabber = {});
    ~TForm7() override;

    // A report from the grabber. Always true: nothing in it can fail.
    bool WordGrabbed(int x, int y, const QString& text, int index);

    void sbtnVoiceClick();
    // Releases the grabber, tells the switch in the main window, closes the window.
    void SpeedButton1Click();
    // The idle timer's tick: after 10 s without a report the window moves off the screen.
    void Timer1Timer();
    // No further reports arrive.
    void releaseGrabber();

    bool voiceOn() const { return voice_; }
    bool autoSearch() const { return autoSearch_; }
    const QString& lastLookedUp() const { return lastLookedUp_; }
    WordGrabber* grabber() const { return grabber_.get(); }
    bool lookupRunning() const;

    // How a reading is spoken: the syllable player unless a test puts its own here.
    std::function<void(const QString&)> speak;
    // The request settings of the look-ups (tests shorten the timeouts).
    HttpTextOptions requestOptions;

    ImageControl* Image1 = nullptr;  // drag strip
    ImageControl* sbtnVoice = nullptr;
    ImageControl* SpeedButton1 = nullptr;  // close
    QLabel* lblPy = nullptr;
    QLabel* lblHz = nullptr;
    QLabel* Label1 = nullptr;
    QWidget* Panel2 = nullptr;
    QPlainTextEdit* memo_jieshi = nullptr;
    QWidget* Shape1 = nullptr;
    QTimer* Timer1 = nullptr;

signals:
    // The close button was used (the main window's switch goes back to "open").
    void closedByButton();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormShow();
    void TranslatorLookup();
    void setMemo(const QString& text);
    // Dragging: the window system's move, or following the pointer where there is none.
    bool startDrag(const QPoint& globalPos);
    void dragTo(const QPoint& globalPos);

    AppContext& context_;
    GrabberFactory makeGrabber_;
    std::unique_ptr<WordGrabber> grabber_;
    std::unique_ptr<LookupRunner> runner_;
    CharEntryTable readings_;
    bool autoSearch_ = false;
    WebDictionary service_ = WebDictionary::DrEye;
    QString host_;
    bool voice_ = true;
    QString lastLookedUp_;
    IdleCount idle_;
    quint64 reports_ = 0;
    bool dragging_ = false;
    QPoint dragOffset_;
};

}  // namespace velmora
