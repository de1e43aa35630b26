#pragma once

#include <QList>
#include <QString>

#include "app/page.h"
#include "pages/characters/picture_cards_model.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;

namespace velmora {

class ClickLabel;
class ImageControl;

// The picture-card page (ktsz): everyday words by category, one card at a time with a
// large picture, its Chinese and English names, pinyin and number, a row of eight small
// pictures paged eight at a time, and the pinyin read aloud.
class PictureCardsPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "ktsz";

    PictureCardsPage(MainWindow& main, QWidget* page);

    void StartupWork() override { LoadStartupLists(); }
    void layoutFor(int W, int H) override;

    // Start-up: the categories into cmb_lb (item 0 selected) and its cards into lst_js;
    // the page shows card 1 and the first row, silently. A list that cannot be read leaves
    // its control empty.
    void LoadStartupLists();

    // Event actions.
    void cmb_lbChange();
    void btn_ktsz_nextClick();
    void btn_ktsz_preClick();
    void btn_small_nextClick();
    void btn_small_preClick();
    void img_smallClick(int i);  // i from 1 to 8
    void TntImage8Click();
    void lbl_tpmcClick();

    // The category whose cards lst_js holds (the chooser goes back to it when another
    // category's list cannot be read).
    const QString& category() const { return category_; }
    const ThumbnailRow& row() const { return row_; }
    int CardNumber() const;

    QLabel* ktsz_lb = nullptr;
    QComboBox* cmb_lb = nullptr;
    QListWidget* lst_js = nullptr;
    QFrame* cardFrame = nullptr;
    ImageControl* img_tp = nullptr;
    ImageControl* TntImage8 = nullptr;
    ClickLabel* lbl_tpmc = nullptr;
    QLabel* ktsz_english = nullptr;
    QLabel* ktsz_py = nullptr;
    QLabel* ktsz_xh = nullptr;
    QLabel* lbl_english = nullptr;
    QLabel* lbl_pinyin = nullptr;
    QLabel* lbl_js = nullptr;
    QPushButton* btn_ktsz_pre = nullptr;
    QPushButton* btn_ktsz_next = nullptr;
    QToolButton* btn_small_pre = nullptr;
    QToolButton* btn_small_next = nullptr;
    QList<ImageControl*> img_small;  // img_small1 .. img_small8
    QList<QLabel*> lbl_small;        // lbl_small1 .. lbl_small8
    QFrame* sap_wk = nullptr;

private:
    // Shows card k: its picture from its file, its names and number, the card buttons;
    // reads the pinyin aloud when asked. A picture that cannot be shown is reported and
    // the card stands without it.
    void ShowCard(int k, bool readAloud);
    // Loads a category's list into lst_js; false, with a message, when it cannot be read.
    bool LoadCategory(const QString& category, bool quiet);
    // The small pictures and labels for the row starting at first.
    void FillRow();
    bool PictureExists(int k) const;
    QString PicturePath(int k) const;
    void ReadPinyin();
    void MarkSmallPicture(int i);
    void HideMarker();

    QString category_;
    ThumbnailRow row_;
    // Where the row's frame goes for small picture i, in page coordinates.
    QList<int> markerLefts_;
    int marked_ = 0;  // the small picture the frame marks (0: hidden)
};

}  // namespace velmora
