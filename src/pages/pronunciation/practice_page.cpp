#include "pages/pronunciation/practice_page.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QToolButton>

#include "app/app_context.h"
#include "app/controls.h"
#include "pages/pronunciation/study_controls.h"
#include "services/text_files.h"

namespace velmora {

namespace {

// Template images in the order the speakers take their click actions.
const char* const kTemplateNames[14] = {"Image7",  "Image8",  "Image10", "Image11", "Image12",
                                        "Image13", "Image14", "Image15", "Image16", "Image17",
                                        "Image18", "Image19", "Image20", "Image21"};

const QString& MissingFileMessage() {
    static const QString text = QStringLiteral("文件不存在，建议你重新安装一次！");
    return text;
}

// The card behind the 7 x 4 words, one band per row.
class PracticeBoard : public QWidget {
public:
    explicit PracticeBoard(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("pylx_board"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0xc9, 0xd8, 0xe0), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        // Rows are 56 pixels apart; the first starts 12 pixels below the card's top.
        p.setPen(QPen(QColor(0xe6, 0xee, 0xf1), 1));
        for (int r = 1; r < 7; ++r) {
            const int y = 6 + r * 56;
            p.drawLine(16, y, width() - 16, y);
        }
    }
};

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

    board_ = new PracticeBoard(page);
    board_->setGeometry(100, 58, 500, 404);

    const QFont buttonFont = pron_style::Font(QStringLiteral("MS Song"), 12);
    auto modeButton = [&](const char* name, const char* caption, int left) {
        auto* button = new QToolButton(page);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromUtf8(caption));
        button->setFont(buttonFont);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setGeometry(left, 12, 112, 34);
        return button;
    };
    btn_lx1 = modeButton("btn_lx1", "对比练习", 120);
    btn_lx2 = modeButton("btn_lx2", "辨音练习", 240);
    btn_lx3 = modeButton("btn_lx3", "多音字", 360);
    btn_lx1->setChecked(true);

    auto list = [&](const char* name, const QStringList& items, bool visible) {
        auto* box = new QListWidget(page);
        box->setObjectName(QString::fromLatin1(name));
        box->addItems(items);
        box->setFont(pron_style::Font(QStringLiteral("MS Song"), 13));
        box->setStyleSheet(pron_style::ListStyle());
        box->setCursor(Qt::PointingHandCursor);
        box->setVisible(visible);
        return box;
    };
    TntListBox7 = list("TntListBox7", pron::ComparisonExercises(), true);
    TntListBox9 = list("TntListBox9", pron::DiscriminationExercises(), false);
    TntListBox10 = list("TntListBox10", pron::PolyphonicCharacters(), false);
    TntListBox8 = list("TntListBox8", {}, false);
    RepaintModeButtons();

    connect(btn_lx1, &QToolButton::clicked, this, &PracticePage::btn_lx1Click);
    connect(btn_lx2, &QToolButton::clicked, this, &PracticePage::btn_lx2Click);
    connect(btn_lx3, &QToolButton::clicked, this, &PracticePage::btn_lx3Click);
    connect(TntListBox7, &QListWidget::itemClicked, this, &PracticePage::TntListBox7Click);
    connect(TntListBox9, &QListWidget::itemClicked, this, &PracticePage::TntListBox9Click);
    connect(TntListBox10, &QListWidget::itemClicked, this, &PracticePage::TntListBox10Click);
}

void PracticePage::CreatePracticeControls() {
    QFont wordFont(QStringLiteral("Ms song"));
    wordFont.setPointSize(16);
    QFont pinyinFont(QStringLiteral("Times New Roman"));
    pinyinFont.setPointSize(14);
    for (int i = 0; i < pron::kSlotCount; ++i) {
        auto* word = new ClickLabel(widget(), QString());
        word->setAttribute(Qt::WA_TranslucentBackground);
        word->setAlignment(Qt::AlignCenter);
        word->setFont(wordFont);
        word->setStyleSheet(QStringLiteral("color: #1f62c9; background: transparent;"));
        word->setCursor(Qt::PointingHandCursor);
        word->setGeometry(SlotLeft(i), WordLabelTop(i), 110, 21);
        word->show();
        PracticeWordLabels.append(word);

        auto* pinyin = new ClickLabel(widget(), QString());
        pinyin->setAttribute(Qt::WA_TranslucentBackground);
        pinyin->setAlignment(Qt::AlignCenter);
        pinyin->setFont(pinyinFont);
        pinyin->setStyleSheet(QStringLiteral("color: #18232d; background: transparent;"));
        pinyin->setCursor(Qt::PointingHandCursor);
        pinyin->setGeometry(SlotLeft(i), PinyinLabelTop(i), 110, 28);
        pinyin->show();
        PracticePinyinLabels.append(pinyin);
    }
    for (int j = 0; j < pron::kSpeakerCount; ++j) {
        auto* speaker = new ImageControl(widget(), QString(), SpeakerTemplates[j]->pictureName());
        speaker->setCursor(Qt::PointingHandCursor);
        speaker->setGeometry(SpeakerLeft(j), SpeakerTop(j), 24, 24);
        speaker->show();
        connect(speaker, &ImageControl::clicked, this, [this, j] { SpeakerClick(j); });
        PracticeSoundImages.append(speaker);
    }
}

void PracticePage::NavigationEntry() {
    RepaintModeButtons();
    // The first comparison exercise loads whatever the mode; the other lists keep theirs.
    if (!LoadWordList(pron::FirstExerciseFile())) return;
    if (btn_lx1->isChecked()) {
        TntListBox7->setFocus();
        TntListBox7->setCurrentRow(0);
    }
}

void PracticePage::btn_lx1Click() {
    SwitchMode(btn_lx1, TntListBox7, &PracticePage::TntListBox7Click);
}

void PracticePage::btn_lx2Click() {
    SwitchMode(btn_lx2, TntListBox9, &PracticePage::TntListBox9Click);
}

void PracticePage::btn_lx3Click() {
    SwitchMode(btn_lx3, TntListBox10, &PracticePage::TntListBox10Click);
}

void PracticePage::SwitchMode(QToolButton* button, QListWidget* list,
                              void (PracticePage::*load)()) {
    button->setChecked(true);
    RepaintModeButtons();
    for (QListWidget* l : {TntListBox7, TntListBox9, TntListBox10}) l->setVisible(l == list);
    list->setCurrentRow(0);
    (this->*load)();
}

void PracticePage::TntListBox7Click() {
    if (QListWidgetItem* item = TntListBox7->currentItem()) {
        LoadWordList(pron::ComparisonFile(item->text()));
    }
}

void PracticePage::TntListBox9Click() {
    if (QListWidgetItem* item = TntListBox9->currentItem()) {
        LoadWordList(pron::DiscriminationFile(item->text()));
    }
}

void PracticePage::TntListBox10Click() {
    if (!LoadLines(pron::PolyphonicFile())) {
        ShowMissingFile();
        return;
    }
    ShowGrid(pron::PracticeGrid{});
    const int index = TntListBox10->currentRow();
    if (index < 0 || index >= TntListBox8->count()) {
        context().platform().messageBox(QStringLiteral("List index out of bounds (%1)").arg(index),
                                        QString(), Platform::Icon::Error, Platform::Ok);
        return;
    }
    const QString line = TntListBox8->item(index)->text();
    const pron::PolyphonicFill fill = pron::FillFromPolyphonicLine(line);
    if (!fill.ok) {
        context().platform().messageBox(
            QStringLiteral("'%1' is not a valid integer value").arg(line.left(1)), QString(),
            Platform::Icon::Error, Platform::Ok);
        return;
    }
    ShowGrid(fill.grid);
}

void PracticePage::SpeakerClick(int j) {
    std::array<QString, pron::kSlotCount> pinyins;
    for (int i = 0; i < pron::kSlotCount; ++i) pinyins[i] = PracticePinyinLabels[i]->text();
    context().syllables.PlayPinyinSyllables(pron::SpeakerText(pinyins, j, btn_lx3->isChecked()));
}

bool PracticePage::LoadWordList(const QString& relativePath) {
    if (!LoadLines(relativePath)) {
        ShowMissingFile();
        return false;
    }
    QStringList lines;
    for (int i = 0; i < TntListBox8->count(); ++i) lines.append(TntListBox8->item(i)->text());
    ShowGrid(pron::FillFromWordList(lines));
    return true;
}

bool PracticePage::LoadLines(const QString& relativePath) {
    const QString path = context().path(relativePath);
    if (!QFileInfo(path).isFile()) return false;
    const std::optional<QStringList> lines = ReadLineList(path);
    TntListBox8->clear();
    if (lines) TntListBox8->addItems(*lines);
    return true;
}

void PracticePage::ShowGrid(const pron::PracticeGrid& grid) {
    for (int i = 0; i < pron::kSlotCount; ++i) {
        PracticeWordLabels[i]->setText(grid.words[i]);
        PracticePinyinLabels[i]->setText(grid.pinyins[i]);
    }
    for (int j = 0; j < pron::kSpeakerCount; ++j)
        PracticeSoundImages[j]->setVisible(grid.speakers[j]);
}

void PracticePage::ShowMissingFile() {
    context().platform().messageBox(MissingFileMessage(), QString(), Platform::Icon::None,
                                    Platform::Ok);
}

void PracticePage::RepaintModeButtons() {
    // The pressed mode's caption is red, the others keep the normal text colour.
    for (QToolButton* b : {btn_lx1, btn_lx2, btn_lx3}) {
        b->setStyleSheet(
            pron_style::ButtonStyle() +
            (b->isChecked() ? QStringLiteral("QToolButton { color: #d42a1e; }") : QString()));
        b->update();
    }
}

void PracticePage::layoutFor(int W, int H) {
    Q_UNUSED(W);
    for (QListWidget* list : {TntListBox7, TntListBox9, TntListBox10}) {
        list->setGeometry(616, 58, 150, H - 185);
    }
}

}  // namespace velmora
