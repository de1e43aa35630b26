/*
 * Paints the pitch view from a ToneFeedback that it reads through a reference and does not own.
 * Each paint draws a frame and a dashed line at zero semitones, then the faint reference tone
 * shapes, the model and learner contours, the digits that name the shapes, the legend and, last,
 * the judgement text in the top rows. Time maps to x across the feedback's from() to to() span,
 * and semitones map to y across kLowest to kHighest. Nothing is cached, so the owner must call
 * update() after changing the feedback.
 */
#include "app/pitch_strip.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <tuple>

#include "services/tone_feedback.h"

namespace velmora {

namespace {

const QColor kGround(0xfb, 0xfc, 0xfd);
const QColor kFrame(0xd3, 0xdc, 0xe3);
const QColor kMiddle(0xe3, 0xec, 0xf0);
const QColor kShape(0x8d, 0xa1, 0xae);
const QColor kModel(0x17, 0x85, 0x82);
const QColor kLearner(0xd9, 0x46, 0x3f);
const QColor kText(0x26, 0x3f, 0x50);
const QColor kQuiet(0x8d, 0xa1, 0xae);
const QColor kGood(0x0f, 0x5f, 0x5d);
const QColor kPoor(0xb4, 0x3a, 0x2e);
// The top rows hold the judgement.
constexpr int kTextRows = 17;

}  // namespace

namespace {

// Which line is whose, in the interface language.
QString LegendText(bool learner, tone::Language language) {
    // Rows choose the line (row 1 is the learner's), and columns follow the integer value of
    // tone::Language, so this column order must match that enum's first four values.
    static const char* const texts[][4] = {
        {"Model", "示范", "示範", "お手本"},
        {"You", "你", "你", "あなた"},
    };
    return QString::fromUtf8(texts[learner ? 1 : 0][static_cast<int>(language)]);
}

}  // namespace

PitchStrip::PitchStrip(QWidget* parent, const tone::ToneFeedback& feedback)
    : QWidget(parent), feedback_(feedback) {
    setObjectName(QStringLiteral("PitchBox"));
}

void PitchStrip::drawLegend(QPainter& painter, const QRectF& plot) const {
    // In the bottom left corner, below the deepest dip of a third tone.
    QFont small = font();
    small.setPointSizeF(7);
    painter.setFont(small);
    const QFontMetricsF metrics(small);
    // Entries start at the plot's bottom-left corner and run rightward along one baseline.
    QPointF at(plot.left() + 4, plot.bottom() - 4);
    for (const auto& [lines, colour, learner] :
         {std::tuple{&feedback_.modelLines(), kModel, false},
          std::tuple{&feedback_.learnerLines(), kLearner, true}}) {
        // A line with no contours gets no legend entry, and the next entry takes its place.
        if (lines->empty()) continue;
        const QString text = LegendText(learner, feedback_.language());
        painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap));
        // Sets the sample stroke at about half the text's ascent above the baseline, so it lines
        // up with the middle of the word.
        const double y = at.y() - metrics.ascent() / 2 + 1;
        painter.drawLine(QPointF(at.x(), y), QPointF(at.x() + 12, y));
        painter.setPen(kText);
        painter.drawText(at + QPointF(16, 0), text);
        // Each entry takes a 12-pixel stroke, a 4-pixel gap, the text and 10 pixels of spacing; a
        // word 30 pixels wide moves the next entry 56 pixels to the right.
        at.rx() += 16 + metrics.horizontalAdvance(text) + 10;
    }
}

void PitchStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(kFrame);
    painter.setBrush(kGround);
    // The half-pixel inset puts the 1-pixel frame on pixel centres, so it stays sharp under
    // antialiasing.
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));

    // The plot leaves kTextRows at the top for the judgement and a 4-pixel margin on the other
    // sides.
    const QRectF plot = QRectF(rect()).adjusted(4, kTextRows, -4, -4);
    // The span is at least 0.01 seconds, so the division below never uses zero or a negative
    // width; with from = to = 1.2, to becomes 1.21.
    const double from = feedback_.from(), to = std::max(feedback_.to(), feedback_.from() + 0.01);
    auto at = [&](const tone::ContourPoint& p) {
        // With from 0 and to 2, a point at 1 second lands mid-plot; 0 semitones lands 9/17 of the
        // height above the bottom, because the range runs from -9 to 8.
        const double x = plot.left() + (p.seconds - from) / (to - from) * plot.width();
        const double y =
            plot.bottom() - (p.semitones - kLowest) / (kHighest - kLowest) * plot.height();
        return QPointF(x, y);
    };
    auto path = [&](const tone::ContourLine& line) {
        QPainterPath p;
        for (std::size_t i = 0; i < line.size(); ++i) {
            // The first point starts the path and each later one extends it; an empty line gives
            // an empty path.
            if (i == 0)
                p.moveTo(at(line[i]));
            else
                p.lineTo(at(line[i]));
        }
        return p;
    };

    painter.setPen(QPen(kMiddle, 1, Qt::DashLine));
    const double middle = at({from, 0}).y();
    painter.drawLine(QPointF(plot.left(), middle), QPointF(plot.right(), middle));

    // Clipping to the plot cuts off contours that run past the semitone range. It is restored
    // before the judgement, which draws above the plot.
    painter.save();
    painter.setClipRect(plot);
    QFont small = font();
    small.setPointSizeF(6.5);
    painter.setFont(small);
    const std::vector<int>& tones = feedback_.tones();
    // The shapes' digits go on last, so that no contour hides them.
    std::vector<std::pair<QPointF, QString>> digits;
    for (const tone::ToneFeedback::Reference& r : feedback_.references()) {
        // The expected tone's shape stands out a little from the other three.
        const bool expected = std::find(tones.begin(), tones.end(), r.tone) != tones.end();
        QColor c = kShape;
        c.setAlphaF(expected ? 0.55 : 0.25);
        painter.setPen(QPen(c, expected ? 2 : 1.5, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path(r.line));
        // Tones 1 and 2 end at the same height: tone 1 is named at its start instead.
        const QString digit = QString::number(r.tone);
        if (r.tone == 1) {
            // The digit's right edge sits 2 pixels left of the shape's first point.
            const QPointF start = at(r.line.front());
            digits.emplace_back(
                start + QPointF(-2 - painter.fontMetrics().horizontalAdvance(digit), 3), digit);
        } else {
            digits.emplace_back(at(r.line.back()) + QPointF(2, 3), digit);
        }
    }
    // The learner's lines are drawn after the model's, so they lie on top where the two cross.
    for (const auto& [lines, colour] : {std::pair{&feedback_.modelLines(), kModel},
                                        std::pair{&feedback_.learnerLines(), kLearner}}) {
        painter.setPen(QPen(colour, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (const tone::ContourLine& line : *lines) painter.drawPath(path(line));
    }
    QColor digitColour = kShape;
    digitColour.setAlphaF(0.85);
    for (const auto& [point, digit] : digits) {
        // A halo of the ground keeps the digit readable where a contour runs through it.
        QPainterPath glyph;
        glyph.addText(point, painter.font(), digit);
        // The ground-coloured stroke goes down first and the fill goes over it, leaving a thin
        // halo around each glyph.
        painter.strokePath(glyph, QPen(kGround, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(glyph, digitColour);
    }
    drawLegend(painter, plot);
    painter.restore();

    const QString text = feedback_.text();
    // With no text there is no judgement line and no centred message.
    if (text.isEmpty()) return;
    QFont f = font();
    f.setPointSizeF(8.5);
    const auto& judgement = feedback_.judgement();
    // With a recording but no judgement, or a judgement that found no voice, the view shows only
    // the message.
    if (feedback_.hasRecording() && (!judgement || !judgement->voiced)) {
        // Nothing voiced: the message stands in the middle of the empty view.
        f.setPointSizeF(10);
        painter.setFont(f);
        painter.setPen(kQuiet);
        painter.drawText(rect(), Qt::AlignCenter, text);
        return;
    }
    // Only syllables with a nonzero expected tone count, and the lowest score decides the colour:
    // scores 80 and 60 give 60, so the text colour is used. With no such syllables, worst stays at
    // 100 and the good colour is used.
    int worst = 100;
    if (judgement) {
        for (const tone::SyllableJudgement& s : judgement->syllables)
            if (s.expected != 0) worst = std::min(worst, s.score);
    }
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(worst >= 75 ? kGood : (worst >= 50 ? kText : kPoor));
    const QRect line = rect().adjusted(6, 2, -6, 0);
    // The text is elided on the right to fit the width and drawn within the top rows.
    painter.drawText(QRect(line.left(), line.top(), line.width(), kTextRows - 2),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, line.width()));
}

}  // namespace velmora
