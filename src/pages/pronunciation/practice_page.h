#pragma once

#include <QList>

#include "app/page.h"

class QLabel;

namespace velmora {

class ImageControl;

// The pronunciation practice page (pylx).
class PracticePage : public Page {
    Q_OBJECT
public:
    PracticePage(MainWindow& main, QWidget* page);

    // Creates the 28 word labels, 28 pinyin labels and 14 speakers (start-up).
    void CreatePracticeControls();

    // The click action of speaker j (the template image it copies).
    void SpeakerClick(int j);

    void layoutFor(int W, int H) override;

    static int WordLabelTop(int i) { return (i / 4) * 56 + 93; }
    static int PinyinLabelTop(int i) { return (i / 4) * 56 + 70; }
    static int SlotLeft(int i) {
        static constexpr int kLefts[4] = {155, 248, 362, 470};
        return kLefts[i % 4];
    }
    static int SpeakerTop(int j) { return (j / 2) * 56 + 75; }
    static int SpeakerLeft(int j) { return j % 2 == 0 ? 120 : 340; }

    QList<QLabel*> PracticeWordLabels;
    QList<QLabel*> PracticePinyinLabels;
    QList<ImageControl*> PracticeSoundImages;
    // The hidden templates whose click actions the speakers carry, in speaker order.
    QList<ImageControl*> SpeakerTemplates;
};

}  // namespace velmora
