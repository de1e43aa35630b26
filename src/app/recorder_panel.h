#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QMouseEvent;
class QSlider;
class QTimer;

namespace velmora {

namespace tone {
class ToneFeedback;
enum class Language;
}  // namespace tone

class ImageControl;
class PitchStrip;
class Platform;
class Recorder;
class SoundService;

// A paint box that shows its waveform picture stretched over its whole area.
class WaveformBox : public QWidget {
    Q_OBJECT
public:
    WaveformBox(QWidget* parent, const QString& objectName);
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

// The floating voice recorder panel (panel_ld), hidden at start: the learner's recording
// in the upper strip, the model sound in the lower one. The recording itself lives in the
// core Recorder; this binds the controls to it. It needs only the content sound (for the
// model) and the platform (for its messages).
//
// A toggle in the grip band (imgPitch) turns the two strips into one pitch view: the
// model's and the learner's contours, aligned, with the tone judgement. The view comes up
// by itself when a recording stops and gives way to the waveforms when one starts.
class RecorderPanel : public QWidget {
    Q_OBJECT
public:
    RecorderPanel(SoundService& sound, Platform& platform, QWidget* parent);
    ~RecorderPanel() override;

    Recorder& recorder() const { return *recorder_; }

    ImageControl* Image27 = nullptr;   // background; dragging it moves the panel
    WaveformBox* PaintBox2 = nullptr;  // the recording
    WaveformBox* PaintBox1 = nullptr;  // the model
    QLabel* lPos = nullptr;
    QLabel* lblRecord = nullptr;
    ImageControl* imgRecord = nullptr;
    ImageControl* imgPlay = nullptr;
    ImageControl* imgJiqi = nullptr;  // its hint holds the model sound's path
    ImageControl* imgClose2 = nullptr;
    ImageControl* Image28 = nullptr;
    ImageControl* Image30 = nullptr;
    // Hidden picture holders: record button recording / idle, play button off / on.
    ImageControl* imgStop = nullptr;
    ImageControl* imgHt = nullptr;
    ImageControl* imgLb = nullptr;
    ImageControl* imgLb2 = nullptr;
    // The recording inputs, the selected one's volume and type (beyond the right edge).
    QComboBox* cmb_ld = nullptr;
    QSlider* TrackBar1 = nullptr;
    QLabel* lblLy = nullptr;
    QTimer* PosTimer = nullptr;
    // Keeps the size limit for a recording left running while the panel is closed.
    QTimer* LimitWatch = nullptr;
    // The pitch view over both strips, and its toggle.
    PitchStrip* PitchBox = nullptr;
    ImageControl* imgPitch = nullptr;

    // Start-up: lists the inputs, selects the last enabled one and switches to it.
    void FillInputs();

    void imgRecordClick();
    void imgPlayClick();
    void imgJiqiClick();
    void imgClose2Click();
    void img_LuyinClick();
    void imgShengmuClick();
    void ShowModelWaveform();
    void cmb_ldChange();
    void UpdateInputInfo();
    void PosTimerTimer();
    void LimitWatchTimer();
    void imgPitchClick();
    // Shows the pitch view (true) or the waveform strips.
    void showPitchView(bool on);
    bool pitchViewShown() const;
    const tone::ToneFeedback& toneFeedback() const { return *feedback_; }
    // The interface language of the judgement and the toggle's hint.
    void setLanguage(tone::Language language);

    // The picture of a waveform for a box `boxHeight` pixels high: one column per level,
    // yellow ground, the peaks in green-cyan.
    static QImage DrawWaveform(const std::vector<std::uint32_t>& levels, int boxHeight);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void syncView();
    // After every recorder action: a recording that has just stopped is analysed.
    void afterRecorderAction(bool wasRecording);
    void analyseModel();
    void updatePitchHint();
    void Image27MouseDown(QMouseEvent* event);
    void Image27MouseMove(QMouseEvent* event);

    SoundService& sound_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<tone::ToneFeedback> feedback_;
    // The model changed while the panel was hidden: analysed when it shows.
    bool modelPending_ = false;
    QPoint dragOffset_;
    bool dragging_ = false;
};

}  // namespace velmora
