#pragma once

#include <QWidget>

class QPainter;

namespace velmora {

namespace tone {
class ToneFeedback;
}

// The recorder panel's pitch view: the model's contour (teal) and the learner's laid over
// it (coral) in semitones from each speaker's middle, the four tone shapes faintly behind
// each model syllable, and the judgement on top.
class PitchStrip : public QWidget {
    Q_OBJECT
public:
    PitchStrip(QWidget* parent, const tone::ToneFeedback& feedback);

    // The semitones shown from bottom to top.
    static constexpr double kLowest = -9;
    static constexpr double kHighest = 8;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Names the two lines: the model's and the learner's.
    void drawLegend(QPainter& painter, const QRectF& plot) const;

    const tone::ToneFeedback& feedback_;
};

}  // namespace velmora
