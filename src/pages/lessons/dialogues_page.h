#pragma once

#include <QSize>

#include "app/page.h"

class QComboBox;
class QScrollArea;

namespace velmora {

class DialogueWordsView;
class ImageControl;
class ListBox;
class ReadAloud;
class TabCaptions;
class TextView;

// The daily dialogues page (dh): eight categories, the dialogues of the chosen category
// (the folders found on disk), and two views of the chosen dialogue: its text with a sound
// for every sentence and a read-aloud, and its new words.
class DialoguesPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "dh";

    enum class View { Text, Words };

    DialoguesPage(MainWindow& main, QWidget* page);

    // Entering from the navigation item: the first entry lists the category's titles in
    // code-unit order and shows none; later entries show the chosen title again.
    void NavigationEntry() override { TntImage4Click(); }
    // The advanced tab, after the entry: the first title is chosen and shown.
    void LevelTabEntry() override;
    void layoutFor(int W, int H) override;

    void TntImage4Click();
    // Another category: its titles in the list's own order, the first one shown.
    void TntMllbChange();
    // Builds both views for the chosen title; with no title chosen, both stay empty.
    void list_dhClick();
    void TntDialog1Click() { ShowView(View::Text); }
    void TntDialog2Click() { ShowView(View::Words); }
    void ShowView(View view);
    View currentView() const { return view_; }

    void dhImageClick(int sentence);  // a Chinese line or its speaker: plays <d>.mp3
    void dhscImageClick(int word);    // a new word's Chinese or speaker: plays sc<j>.mp3
    void dhldClick();                 // the read-aloud button
    void img_LuyinClick();            // the record button

    // Fills list_dh with the titles of a category folder, in the list's own order.
    void ListDialogTitles(const QString& category);
    // The dialogue on show, "<category>\<title>" (empty before any).
    const QString& currentDialogue() const { return current_; }

    QComboBox* TntMllb = nullptr;
    ListBox* list_dh = nullptr;
    ImageControl* TntImage17 = nullptr;  // the tab strip
    ImageControl* TntDialog1 = nullptr;
    ImageControl* TntDialog2 = nullptr;
    // The two tabs' captions (lbl_tabdialog, lbl_tabdhsc).
    TabCaptions* tabCaptions = nullptr;
    QScrollArea* dh_nr = nullptr;
    QScrollArea* dh_sc = nullptr;

    TextView* text() const { return text_; }
    DialogueWordsView* words() const { return words_; }

private:
    ReadAloud& readAloud() const;
    QString path(const QString& relative) const;
    void showReadButton(bool reading);
    void clearViews();

    TextView* text_ = nullptr;
    DialogueWordsView* words_ = nullptr;
    View view_ = View::Text;
    QString current_;
    QSize laidOut_;
};

}  // namespace velmora
