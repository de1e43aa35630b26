/*
 * A recorder panel that floats over the main window, together with the strip that shows one
 * waveform picture. RecorderPanel owns a Recorder and a ToneFeedback. Clicks and the two timers
 * call into the Recorder, then syncView copies the Recorder's view state into the pictures, labels
 * and timers. afterRecorderAction turns the start of a recording into clearing the feedback, and
 * its end into loading it. The model's contour is analysed lazily: ShowModelWaveform marks it
 * pending, and it is analysed once the panel is shown or the pitch view opens. The panel installs
 * a hook on SoundService for as long as it exists, and dragging its background moves it within its
 * parent.
 */
#include "app/recorder_panel.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>

#include "app/controls.h"
#include "app/language_walk.h"
#include "app/pitch_strip.h"
#include "services/recorder.h"
#include "services/sound.h"
#include "services/tone_feedback.h"

namespace velmora {

namespace {

const QColor kWaveGround(255, 255, 0);
const QColor kWavePen(0, 255, 122);

}  // namespace

WaveformBox::WaveformBox(QWidget* parent, const QString& objectName) : QWidget(parent) {
    setObjectName(objectName);
}

void WaveformBox::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void WaveformBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        // The picture is stretched to the box, so its pixel size need not match the widget.
        painter.drawImage(rect(), picture_);
        return;
    }
    // An empty strip still shows where the waveform will appear.
    painter.setPen(QColor(0xd3, 0xdc, 0xe3));
    painter.setBrush(QColor(0xfb, 0xfc, 0xfd));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawLine(1, height() / 2, width() - 2, height() / 2);
}

// The picture has one column per level and is boxHeight - 5 rows tall. With 321 levels and a box
// 62 pixels high it is 321 by 57, scaled onto the box when painted. No levels, or a box 5 pixels
// high or less, give a null image and the empty-strip drawing.
QImage RecorderPanel::DrawWaveform(const std::vector<std::uint32_t>& levels, int boxHeight) {
    const int height = boxHeight - 5;
    if (levels.empty() || height <= 0) return QImage();
    QImage picture(static_cast<int>(levels.size()), height, QImage::Format_RGB32);
    picture.fill(kWaveGround);
    const QRgb pen = kWavePen.rgb();
    for (const recorder::WaveLine& line : recorder::WaveformLines(levels, height)) {
        // Fills from top up to but not including bottom, one column at x.
        for (int y = line.top; y < line.bottom; ++y) picture.setPixel(line.x, y, pen);
    }
    return picture;
}

RecorderPanel::RecorderPanel(SoundService& sound, Platform& platform, QWidget* parent)
    : QWidget(parent), sound_(sound) {
    setObjectName(QStringLiteral("panel_ld"));
    resize(448, 186);
    recorder_ = std::make_unique<Recorder>(sound_, platform);
    feedback_ = std::make_unique<tone::ToneFeedback>();

    auto image = [this](const char* name, const char* picture, QRect geometry) {
        auto* img = new ImageControl(this, QString::fromLatin1(name), QString::fromLatin1(picture));
        img->setGeometry(geometry);
        return img;
    };
    Image27 = image("Image27", "recorder_panel", QRect(0, 0, 448, 186));
    // The filter on the background routes its mouse events to the drag handlers.
    Image27->installEventFilter(this);

    lblRecord = new QLabel(QStringLiteral("Record"), this);
    lblRecord->setObjectName(QStringLiteral("lblRecord"));
    lblRecord->setFont(QFont(QStringLiteral("MS Song"), 10));
    lblRecord->setGeometry(66, 23, 230, 18);
    lPos = new QLabel(this);
    lPos->setObjectName(QStringLiteral("lPos"));
    MarkCaptionAsContent(lPos);
    QFont small = lPos->font();
    small.setPointSize(7);
    lPos->setFont(small);
    QPalette grey = lPos->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    lPos->setPalette(grey);
    lPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lPos->setGeometry(300, 25, 86, 14);
    imgClose2 = image("imgClose2", "close_small", QRect(425, 3, 16, 16));
    imgClose2->setToolTip(QStringLiteral("Close"));
    imgPitch = image("imgPitch", "pitch_view", QRect(7, 3, 16, 16));
    imgPitch->setCursor(Qt::PointingHandCursor);

    Image30 = image("Image30", "wave_record", QRect(14, 51, 44, 44));
    PaintBox2 = new WaveformBox(this, QStringLiteral("PaintBox2"));
    PaintBox2->setGeometry(66, 42, 321, 62);
    imgRecord = image("imgRecord", "record", QRect(398, 41, 30, 30));
    imgPlay = image("imgPlay", "play_disabled", QRect(398, 74, 30, 30));
    imgPlay->setToolTip(QStringLiteral("Play"));
    imgPlay->setEnabled(false);

    Image28 = image("Image28", "wave_model", QRect(14, 121, 44, 44));
    PaintBox1 = new WaveformBox(this, QStringLiteral("PaintBox1"));
    PaintBox1->setGeometry(66, 112, 321, 62);
    imgJiqi = image("imgJiqi", "model", QRect(398, 128, 30, 30));
    // The filter refreshes this button's tooltip to the current model path each time a tooltip is
    // about to show.
    imgJiqi->installEventFilter(this);
    for (ImageControl* button : {imgRecord, imgPlay, imgJiqi}) {
        button->setCursor(Qt::PointingHandCursor);
    }

    // Over both strips, from the top of the upper to the bottom of the lower one.
    PitchBox = new PitchStrip(this, *feedback_);
    // Spans 42 to 174, the top of the upper strip to the bottom of the lower one, and starts
    // hidden so the waveforms show first.
    PitchBox->setGeometry(66, 42, 321, 132);
    PitchBox->hide();
    updatePitchHint();

    // These hidden controls are only a source of picture names: syncView copies their names onto
    // imgRecord and imgPlay.
    imgStop = image("imgStop", "record_stop", QRect(398, 41, 30, 30));
    imgHt = image("imgHt", "record", QRect(398, 41, 30, 30));
    imgLb = image("imgLb", "play_disabled", QRect(398, 74, 30, 30));
    imgLb2 = image("imgLb2", "play", QRect(398, 74, 30, 30));
    for (ImageControl* holder : {imgStop, imgHt, imgLb, imgLb2}) holder->hide();

    cmb_ld = new QComboBox(this);
    cmb_ld->setObjectName(QStringLiteral("cmb_ld"));
    // The combo box, slider and label sit at x 501, to the right of the panel's 448-pixel width.
    cmb_ld->setGeometry(501, 10, 140, 24);
    TrackBar1 = new QSlider(Qt::Horizontal, this);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(0, 100);
    TrackBar1->setGeometry(501, 40, 140, 24);
    lblLy = new QLabel(this);
    lblLy->setObjectName(QStringLiteral("lblLy"));
    MarkCaptionAsContent(lblLy);
    lblLy->setGeometry(501, 70, 140, 16);

    PosTimer = new QTimer(this);
    PosTimer->setObjectName(QStringLiteral("PosTimer"));
    // Both timers tick once a second; syncView alone starts and stops them, following the
    // Recorder's view.
    PosTimer->setInterval(1000);
    LimitWatch = new QTimer(this);
    LimitWatch->setObjectName(QStringLiteral("LimitWatch"));
    LimitWatch->setInterval(1000);

    connect(imgRecord, &ImageControl::clicked, this, &RecorderPanel::imgRecordClick);
    connect(imgPlay, &ImageControl::clicked, this, &RecorderPanel::imgPlayClick);
    connect(imgJiqi, &ImageControl::clicked, this, &RecorderPanel::imgJiqiClick);
    connect(imgClose2, &ImageControl::clicked, this, &RecorderPanel::imgClose2Click);
    connect(imgPitch, &ImageControl::clicked, this, &RecorderPanel::imgPitchClick);
    connect(cmb_ld, &QComboBox::currentIndexChanged, this, &RecorderPanel::cmb_ldChange);
    connect(PosTimer, &QTimer::timeout, this, &RecorderPanel::PosTimerTimer);
    connect(LimitWatch, &QTimer::timeout, this, &RecorderPanel::LimitWatchTimer);

    // The Recorder calls this with the strip to redraw; the picture is built from its current
    // WaveLevels at that box's height.
    recorder_->DrawWaveform = [this](Recorder::Strip strip) {
        WaveformBox* box = strip == Recorder::Strip::Model ? PaintBox1 : PaintBox2;
        box->setPicture(DrawWaveform(recorder_->WaveLevels, box->height()));
    };
    recorder_->ClearModelWaveform = [this] {
        PaintBox1->setPicture(QImage());
        // repaint() draws the empty strip at once rather than waiting for the event loop.
        PaintBox1->repaint();
    };
    // The hook is cleared in the destructor, so SoundService does not call into a destroyed panel.
    sound_.ShowModelWaveform = [this] { ShowModelWaveform(); };
    hide();
}

RecorderPanel::~RecorderPanel() {
    sound_.ShowModelWaveform = nullptr;
}

void RecorderPanel::syncView() {
    const Recorder::View& v = recorder_->view;
    // Each button takes the picture name of a hidden holder, chosen by the view's flags.
    imgRecord->setPictureName((v.recordShowsStop ? imgStop : imgHt)->pictureName());
    imgPlay->setPictureName((v.playEnabled ? imgLb2 : imgLb)->pictureName());
    imgPlay->setEnabled(v.playEnabled);
    lblRecord->setText(v.status);
    QPalette pal = lblRecord->palette();
    pal.setColor(QPalette::WindowText, v.statusRed ? Qt::red : Qt::black);
    lblRecord->setPalette(pal);
    lPos->setText(v.pos);
    // A timer that is already running is left alone, because start() would restart its one-second
    // count.
    for (auto [timer, on] :
         {std::pair{PosTimer, v.timerOn}, std::pair{LimitWatch, v.limitWatchOn}}) {
        if (!on) {
            timer->stop();
        } else if (!timer->isActive()) {
            timer->start();
        }
    }
}

void RecorderPanel::FillInputs() {
    const Recorder::InputList inputs = recorder_->ListInputs();
    {
        // Blocking signals keeps clear() and the refill from each firing cmb_ldChange; it then
        // runs once below for the final selection.
        const QSignalBlocker block(cmb_ld);
        cmb_ld->clear();
        cmb_ld->addItems(inputs.names);
        cmb_ld->setCurrentIndex(inputs.selected);
    }
    cmb_ldChange();
}

void RecorderPanel::imgRecordClick() {
    // The state before the Recorder acts lets afterRecorderAction tell a start from a stop.
    const bool wasRecording = recorder_->isRecording();
    recorder_->imgRecordClick();
    syncView();
    afterRecorderAction(wasRecording);
}

void RecorderPanel::afterRecorderAction(bool wasRecording) {
    const bool recording = recorder_->isRecording();
    // Only a change counts: false to true clears the old analysis, true to false loads the new
    // recording, and no change leaves the view alone.
    if (recording && !wasRecording) {
        feedback_->clearRecording();
        showPitchView(false);  // the live waveform is what matters while recording
    } else if (wasRecording && !recording) {
        // The buffer is copied before being handed over as a pointer and a size.
        const std::vector<std::uint8_t> wav = recorder_->bufferCopy();
        feedback_->setRecording(wav.data(), wav.size());
        showPitchView(true);
    }
}

void RecorderPanel::imgPitchClick() {
    showPitchView(!pitchViewShown());
}

bool RecorderPanel::pitchViewShown() const {
    return !PitchBox->isHidden();
}

void RecorderPanel::showPitchView(bool on) {
    // A pending model is analysed before the view appears, so it never shows a stale model
    // contour.
    if (on && modelPending_) analyseModel();
    PitchBox->setVisible(on);
    // Raised so it covers both waveform strips.
    if (on) PitchBox->raise();
    imgPitch->setPictureName(on ? QStringLiteral("wave_view") : QStringLiteral("pitch_view"));
    updatePitchHint();
    PitchBox->update();
}

void RecorderPanel::setLanguage(tone::Language language) {
    feedback_->setLanguage(language);
    updatePitchHint();
    PitchBox->update();
}

void RecorderPanel::updatePitchHint() {
    // What a click on the toggle shows: the tones, or the waveforms again.
    static const char* const hints[][4] = {
        {"Tones", "声调", "聲調", "声調"},
        {"Waveforms", "波形", "波形", "波形"},
    };
    // Row 1 is used while the pitch view is shown; the column is the integer value of the
    // interface language.
    imgPitch->setToolTip(QString::fromUtf8(
        hints[pitchViewShown() ? 1 : 0][static_cast<int>(feedback_->language())]));
}

void RecorderPanel::analyseModel() {
    // The flag is cleared first, so the deferred call in ShowModelWaveform and showEvent do not
    // analyse the same model again.
    modelPending_ = false;
    feedback_->setModel(sound_.ModelSoundPath);
    PitchBox->update();
}

void RecorderPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Picks up a model that changed while the panel was hidden.
    if (modelPending_) analyseModel();
}

void RecorderPanel::imgPlayClick() {
    recorder_->imgPlayClick();
}

void RecorderPanel::imgJiqiClick() {
    recorder_->imgJiqiClick();
}

void RecorderPanel::imgClose2Click() {
    hide();
    // The panel is hidden before the Recorder acts, and syncView then matches the controls to the
    // Recorder's new state.
    recorder_->imgClose2Click();
    syncView();
}

void RecorderPanel::img_LuyinClick() {
    // Toggles the panel, and raises it when it opens so it sits above its siblings.
    setVisible(isHidden());
    if (!isHidden()) raise();
}

void RecorderPanel::imgShengmuClick() {
    img_LuyinClick();
    ShowModelWaveform();
}

void RecorderPanel::ShowModelWaveform() {
    imgJiqi->setToolTip(sound_.ModelSoundPath);
    recorder_->ShowModelWaveform();
    // The model's contour is worked out once its sound has started (it is called before
    // each content sound plays), and only while the panel is shown.
    if (sound_.ModelSoundPath == feedback_->modelPath() && !modelPending_) return;
    modelPending_ = true;
    // While hidden the model stays pending for showEvent. When visible, the zero-delay timer runs
    // after the current work, and the lambda checks the flag again in case the view has analysed
    // the model by then.
    if (isVisible()) {
        QTimer::singleShot(0, this, [this] {
            if (modelPending_) analyseModel();
        });
    }
}

void RecorderPanel::cmb_ldChange() {
    recorder_->cmb_ldChange(cmb_ld->currentIndex());
    UpdateInputInfo();
}

void RecorderPanel::UpdateInputInfo() {
    // The Recorder reports the volume and type for the selected input index, and these fill the
    // slider and label.
    const Recorder::InputInfo info = recorder_->UpdateInputInfo(cmb_ld->currentIndex());
    TrackBar1->setValue(info.volume);
    lblLy->setText(info.type);
}

void RecorderPanel::PosTimerTimer() {
    const bool wasRecording = recorder_->isRecording();
    recorder_->PosTimerTimer(true);
    syncView();
    afterRecorderAction(wasRecording);
}

void RecorderPanel::LimitWatchTimer() {
    const bool wasRecording = recorder_->isRecording();
    recorder_->LimitWatchTimer();
    syncView();
    afterRecorderAction(wasRecording);
}

// Dragging the background moves the panel over the main window.
void RecorderPanel::Image27MouseDown(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    dragging_ = true;
    // Stores the cursor's offset from the panel. A later move puts the panel at the cursor minus
    // this offset, so the panel follows only the cursor's travel: 10 pixels right moves it 10
    // pixels right.
    dragOffset_ = event->globalPosition().toPoint() - pos();
}

void RecorderPanel::Image27MouseMove(QMouseEvent* event) {
    if (!dragging_ || !(event->buttons() & Qt::LeftButton)) return;
    QPoint to = event->globalPosition().toPoint() - dragOffset_;
    if (QWidget* p = parentWidget()) {
        // Keeps the panel inside its parent. std::max(0, ...) keeps the upper bound from falling
        // below zero: in a parent 400 pixels wide, a 448-pixel panel is pinned at x 0.
        to.setX(std::clamp(to.x(), 0, std::max(0, p->width() - width())));
        to.setY(std::clamp(to.y(), 0, std::max(0, p->height() - height())));
    }
    move(to);
}

bool RecorderPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgJiqi && event->type() == QEvent::ToolTip) {
        imgJiqi->setToolTip(sound_.ModelSoundPath);
        // Returning false lets the tooltip event go on, so the refreshed text is the one shown.
        return false;
    }
    if (watched != Image27) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            Image27MouseDown(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            Image27MouseMove(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            break;
        default:
            break;
    }
    // Drag events are passed on as well, so handling them here does not consume them.
    return QWidget::eventFilter(watched, event);
}

}  // namespace velmora
