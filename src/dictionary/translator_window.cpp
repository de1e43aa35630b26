/*
 * Builds the cursor translator, a frameless, always-on-top tool window that takes no focus and
 * shows the pinyin and the character under the cursor, with its meanings in a memo. A word grabber
 * made on the first show reports text through WordGrabbed. Each report restarts the idle count,
 * moves the window to the given point, speaks the reading when voice is on and, with auto-search,
 * starts a look-up on the LookupRunner. That look-up uses the shared offline dictionary when no
 * web host is set and HTTP otherwise, and its result comes back through the runner's ticket into
 * setMemo. A one-second timer parks the window off screen once reports stop, and the top bar
 * Image1 or the window body drags it.
 */
#include "dictionary/translator_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/theme.h"
#include "dictionary/lookup_runner.h"
#include "dictionary/shared_dictionary.h"
#include "dictionary/word_grabber.h"
#include "services/text_files.h"

namespace velmora {

namespace {

// Copies the base font, so only the family and the pixel size change; the pixel size ties the
// glyph height to the fixed label geometry below.
QFont PixelFont(const QFont& base, const QString& family, int pixels) {
    QFont font(base);
    font.setFamily(family);
    font.setPixelSize(pixels);
    return font;
}

QColor SkyBlue() {
    return QColor(0x87, 0xce, 0xeb);
}

// The sky-blue frame around the whole window, over everything and transparent to the mouse.
class FrameShape : public QWidget {
public:
    // It lies over the whole window, so it must let clicks through to the controls and the drag
    // area beneath it.
    FrameShape(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Shape1"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(SkyBlue());
        // Shrinking by one pixel keeps the right and bottom edges of the one-pixel pen inside the
        // widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

}  // namespace

TForm7::TForm7(AppContext& context, GrabberFactory grabber)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      context_(context),
      makeGrabber_(std::move(grabber)),
      runner_(std::make_unique<LookupRunner>()) {
    setObjectName(QStringLiteral("TForm7"));
    setWindowTitle(QStringLiteral("Get Word"));
    // Showing it must not take the keyboard from the window where the word was selected.
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The window starts at the full client size; each report sets its height to kShownHeight.
    resize(kClientWidth, kClientHeight);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);

    Image1 = new ImageControl(this, QStringLiteral("Image1"), QStringLiteral("getword_bar"));
    Image1->setGeometry(1, 1, 253, 24);
    Image1->installEventFilter(this);
    sbtnVoice = new ImageControl(this, QStringLiteral("sbtnVoice"), QStringLiteral("voice_on"));
    sbtnVoice->setGeometry(117, 3, 22, 20);
    sbtnVoice->setCursor(Qt::PointingHandCursor);
    sbtnVoice->setToolTip(QStringLiteral("Voice"));
    SpeedButton1 =
        new ImageControl(this, QStringLiteral("SpeedButton1"), QStringLiteral("close_small"));
    SpeedButton1->setGeometry(232, 5, 16, 16);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setToolTip(QStringLiteral("Close"));

    lblPy = new QLabel(this);
    lblPy->setObjectName(QStringLiteral("lblPy"));
    lblPy->setAlignment(Qt::AlignCenter);
    lblPy->setFont(PixelFont(font(), QStringLiteral("Times New Roman"), 20));
    lblPy->setGeometry(1, 30, 253, 28);
    theme::SetTextColour(lblPy, theme::PinyinInk());
    lblHz = new QLabel(this);
    lblHz->setObjectName(QStringLiteral("lblHz"));
    lblHz->setAlignment(Qt::AlignCenter);
    lblHz->setFont(PixelFont(font(), QStringLiteral("MS Song"), 32));
    lblHz->setGeometry(1, 58, 253, 46);
    theme::SetTextColour(lblHz, theme::Ink());
    Label1 = new QLabel(QStringLiteral("Explain"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 104, 239, 20);
    theme::SetTextColour(Label1, Qt::gray);
    Panel2 = new QWidget(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(8, 125, 239, 1);
    QPalette line = Panel2->palette();
    line.setColor(QPalette::Window, theme::Border());
    Panel2->setPalette(line);
    Panel2->setAutoFillBackground(true);
    memo_jieshi = new QPlainTextEdit(this);
    memo_jieshi->setObjectName(QStringLiteral("memo_jieshi"));
    memo_jieshi->setFrameShape(QFrame::NoFrame);
    memo_jieshi->setReadOnly(true);
    memo_jieshi->setFont(PixelFont(font(), QStringLiteral("Times New Roman"), 14));
    memo_jieshi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The memo fills the area below the separator line at y 125, with 4 pixels left at the bottom:
    // for a client height H it is H - 133 high.
    memo_jieshi->setGeometry(8, 129, 243, kClientHeight - 129 - 4);
    // Made last, so it stacks above every other child and no control covers the frame.
    Shape1 = new FrameShape(this);
    Shape1->setGeometry(rect());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Each tick feeds IdleCount::tick; a shown report starts the timer and parking the window
    // stops it.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm7::Timer1Timer);

    connect(sbtnVoice, &ImageControl::clicked, this, &TForm7::sbtnVoiceClick);
    connect(SpeedButton1, &ImageControl::clicked, this, &TForm7::SpeedButton1Click);

    // The lambda captures the context by reference, so the context must outlive this window.
    speak = [&context](const QString& reading) { context.syllables.PlayPinyinSyllables(reading); };
    // A caller that gives no factory gets a SelectionGrabber on this window.
    if (!makeGrabber_) {
        makeGrabber_ = [](QWidget* window) { return std::make_unique<SelectionGrabber>(window); };
    }

    // FormCreate.
    readings_ = CharEntryTable(
        DescrambleText(LoadUnicodeText(context.path(QStringLiteral("data\\py\\py.txt")), true)));
    // The window starts parked off screen and is later hidden by moving it there, not by hide();
    // each report moves it back to the cursor.
    move(kOffScreenLeft, y());
    const IniFile options = context.options();
    // Any stored value other than "0" turns auto-search on; a missing key reads as "0", which
    // means off.
    autoSearch_ = options.read(QStringLiteral("dict"), QStringLiteral("autosearch"),
                               QStringLiteral("0")) != QLatin1String("0");
    // An empty host_ means look-ups use the offline dictionary; any other value sends them to the
    // web service.
    service_ = ReadWebDictionary(options);
    host_ = WebDictionaryHost(SiteSettings::Load(options), service_);
}

TForm7::~TForm7() {
    // The grabber is dropped first, so its reports stop before the child widgets go.
    releaseGrabber();
}

void TForm7::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The grabber is made on the first show only; after releaseGrabber the next show makes a new
    // one.
    if (!grabber_) FormShow();
}

void TForm7::FormShow() {
    grabber_ = makeGrabber_(this);
    // A factory may give null, and the window then gets no reports.
    if (!grabber_) return;
    connect(
        grabber_.get(), &WordGrabber::wordGrabbed, this,
        [this](int x, int y, const QString& text, int index) { WordGrabbed(x, y, text, index); });
}

void TForm7::releaseGrabber() {
    grabber_.reset();
}

bool TForm7::WordGrabbed(int x, int y, const QString& text, int index) {
    idle_.report();
    // Every report counts as activity and keeps the window up, even one whose index is outside the
    // text or on a character outside the CJK block; only the character at index can be shown.
    if (index < 0 || index >= text.size()) return true;
    const QChar c = text[index];
    if (!IsTranslatorCharacter(c)) return true;
    // Numbers this report, so the code that resumes after speak can tell whether a newer report
    // has begun.
    const quint64 report = ++reports_;

    lblHz->clear();
    lblPy->clear();
    // Shape1 does not follow the window's size by itself, so it is resized to the new rectangle
    // each time.
    resize(width(), kShownHeight);
    Shape1->setGeometry(rect());
    show();
    lblHz->setText(QString(c));
    move(x, y);
    // With the count back at 1 and kIdleSeconds at 10, the tenth tick without a new report parks
    // the window.
    Timer1->start();

    const QString reading = readings_.LookupCharEntry(c);
    lblPy->setText(ShownReading(reading));
    if (voice_ && !reading.isEmpty() && speak) {
        // The player lets events run between syllables: the window may go, or a newer
        // report take over, before it returns.
        QPointer<TForm7> self(this);
        speak(reading);
        // Stops when the window is gone or a newer report has taken over, since that report shows
        // and looks up its own character.
        if (!self || report != reports_) return true;
    }
    if (!autoSearch_) return true;
    // The offline dictionary needs no network.
    if (!host_.isEmpty() && !context_.platform().isOnline()) {
        setMemo(kConnectText);
        return true;
    }
    // The same character twice in a row is not looked up again, and the memo keeps its answer;
    // lastLookedUp_ is set before that answer arrives.
    if (QString(c) == lastLookedUp_) return true;
    lastLookedUp_ = QString(c);
    setMemo(kSearchingText);
    TranslatorLookup();
    return true;
}

// The job copies the word, host, service and request settings, so it reads no widget while it
// runs; only the posted call touches the window.
void TForm7::TranslatorLookup() {
    const QString word = lblHz->text();
    const QString host = host_;
    const WebDictionary service = service_;
    // SharedDictionary::get() opens the file on its first call and may be called from any thread.
    const SharedDictionary* shared = &context_.dictionary;
    HttpTextOptions settings = requestOptions;
    // The character set that this service's Chinese-to-English page is decoded with.
    settings.charset = LookupCharset(service, LookupDirection::ChineseToEnglish);
    const bool started = runner_->start([this, word, host, service, shared,
                                         settings](const LookupRunner::Ticket& ticket) {
        QString shown;
        if (host.isEmpty()) {
            // When the dictionary failed to open, shown stays empty, and the memo loses the
            // searching text without getting an answer.
            if (const auto dictionary = shared->get()) {
                shown =
                    OfflineAnswer(*dictionary, word, LookupDirection::ChineseToEnglish).meanings;
            }
        } else {
            HttpTextOptions o = settings;
            // The ticket's cancel flag lets the runner cancel the request.
            o.cancel = ticket.cancelFlag();
            const std::optional<QString> page =
                GetUrlText(LookupUrl(host, service, LookupDirection::ChineseToEnglish, word), o);
            // A failed download shows kNetworkErrorText; TranslatorMeanings reduces a fetched page
            // to the meanings shown.
            shown = page ? TranslatorMeanings(service, *page) : kNetworkErrorText;
        }
        // The window outlives its runner, whose pending calls go with it.
        ticket.post([this, shown] { setMemo(shown); });
    });
    // When the runner does not take the job, the memo shows the network error instead of staying
    // on the searching text.
    if (!started) setMemo(kNetworkErrorText);
}

bool TForm7::lookupRunning() const {
    return runner_->running();
}

void TForm7::setMemo(const QString& text) {
    QString shown = text;
    // CRLF line ends become single newlines, so the plain-text memo shows no extra breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    memo_jieshi->setPlainText(shown);
}

void TForm7::sbtnVoiceClick() {
    // WordGrabbed reads voice_ on each report, so the switch takes effect from the next report.
    voice_ = !voice_;
    sbtnVoice->setPictureName(voice_ ? QStringLiteral("voice_on") : QStringLiteral("voice_off"));
}

void TForm7::SpeedButton1Click() {
    // The grabber is released before the signal, so no report arrives while TranslatorSwitch
    // schedules this window's deletion.
    releaseGrabber();
    emit closedByButton();
    close();
}

void TForm7::Timer1Timer() {
    // IdleCount gives true once the count passes kIdleSeconds; the window is then parked off
    // screen, not closed, and the next report brings it back.
    if (!idle_.tick()) return;
    move(kOffScreenLeft, y());
    Timer1->stop();
}

bool TForm7::startDrag(const QPoint& globalPos) {
    // The system move hands the drag to the window system; where it is not available, the drag is
    // done by hand from a remembered offset.
    if (QWindow* handle = windowHandle(); handle && handle->startSystemMove()) return true;
    dragging_ = true;
    // The offset from the window's corner to the cursor, so that dragTo keeps the point that was
    // grabbed under the cursor.
    dragOffset_ = globalPos - pos();
    return true;
}

void TForm7::dragTo(const QPoint& globalPos) {
    if (dragging_) move(globalPos - dragOffset_);
}

bool TForm7::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Image1) {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* e = static_cast<QMouseEvent*>(event);
                // A left press on the top bar starts a drag and is consumed, so Image1 does not
                // see it.
                if (e->button() == Qt::LeftButton) return startDrag(e->globalPosition().toPoint());
                break;
            }
            case QEvent::MouseMove:
                dragTo(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                // Moves are consumed only during a drag done by hand; otherwise the bar gets them.
                return dragging_;
            case QEvent::MouseButtonRelease:
                if (dragging_) {
                    dragging_ = false;
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// A left press anywhere on the window body drags the window as well.
void TForm7::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        startDrag(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TForm7::mouseMoveEvent(QMouseEvent* event) {
    dragTo(event->globalPosition().toPoint());
    QWidget::mouseMoveEvent(event);
}

void TForm7::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

}  // namespace velmora
