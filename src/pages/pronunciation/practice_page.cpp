#include "pages/pronunciation/practice_page.h"

#include <QLabel>

#include "app/controls.h"

namespace velmora {

namespace {

// Template images in the order the speakers take their click actions.
const char* const kTemplateNames[14] = {"Image7",  "Image8",  "Image10", "Image11", "Image12",
                                        "Image13", "Image14", "Image15", "Image16", "Image17",
                                        "Image18", "Image19", "Image20", "Image21"};

}  // namespace

PracticePage::PracticePage(MainWindow& main, QWidget* page) : Page(main, page) {
    for (const char* name : kTemplateNames) {
        auto* image = new ImageControl(page, QString::fromLatin1(name), QStringLiteral("speaker"));
        image->setGeometry(0, 0, 24, 24);
        image->hide();
        SpeakerTemplates.append(image);
    }
    auto* image9 = new ImageControl(page, QStringLiteral("Image9"), QStringLiteral("speaker"));
    image9->hide();
}

void PracticePage::CreatePracticeControls() {
    QFont wordFont(QStringLiteral("Ms song"));
    wordFont.setPointSize(16);
    QFont pinyinFont(QStringLiteral("Times New Roman"));
    pinyinFont.setPointSize(14);
    for (int i = 0; i < 28; ++i) {
        auto* word = new ClickLabel(widget(), QString());
        word->setAttribute(Qt::WA_TranslucentBackground);
        word->setAlignment(Qt::AlignCenter);
        word->setFont(wordFont);
        word->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
        word->setCursor(Qt::PointingHandCursor);
        word->setGeometry(SlotLeft(i), WordLabelTop(i), 110, 21);
        word->show();
        PracticeWordLabels.append(word);

        auto* pinyin = new ClickLabel(widget(), QString());
        pinyin->setAttribute(Qt::WA_TranslucentBackground);
        pinyin->setAlignment(Qt::AlignCenter);
        pinyin->setFont(pinyinFont);
        pinyin->setStyleSheet(QStringLiteral("background: transparent;"));
        pinyin->setCursor(Qt::PointingHandCursor);
        pinyin->setGeometry(SlotLeft(i), PinyinLabelTop(i), 110, 28);
        pinyin->show();
        PracticePinyinLabels.append(pinyin);
    }
    for (int j = 0; j < 14; ++j) {
        auto* speaker = new ImageControl(widget(), QString(), SpeakerTemplates[j]->pictureName());
        speaker->setCursor(Qt::PointingHandCursor);
        speaker->setGeometry(SpeakerLeft(j), SpeakerTop(j), 24, 24);
        speaker->show();
        connect(speaker, &ImageControl::clicked, this, [this, j] { SpeakerClick(j); });
        PracticeSoundImages.append(speaker);
    }
}

void PracticePage::SpeakerClick(int j) {
    Q_UNUSED(j);
}

void PracticePage::layoutFor(int W, int H) {
    Q_UNUSED(W);
    Q_UNUSED(H);
}

}  // namespace velmora
