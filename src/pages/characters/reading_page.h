#pragma once

#include <QString>

#include "app/page.h"

class QPlainTextEdit;
class QToolButton;

namespace velmora {

class ListBox;

// The reading page (kyyd): four collections chosen with tab buttons. Idiom stories, poems
// and jokes each have a title list on the left (the three lie on top of each other) and
// show the chosen text in the reading box; the tongue twisters are one text over both.
class ReadingPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "kyyd";

    ReadingPage(MainWindow& main, QWidget* page);

    void layoutFor(int W, int H) override;
    // Entering the page repaints the tab buttons and changes nothing else.
    void NavigationEntry() override { RepaintTabButtons(); }

    // Event actions.
    void button_kwyd1Click();  // 成语故事
    void button_kwyd2Click();  // 古诗欣赏
    void button_kwyd3Click();  // 笑话
    void button_kwyd4Click();  // 绕口令
    void TntListBox3Click();   // an idiom story
    void TntListBox6Click();   // a poem
    void TntListBox5Click();   // a joke

    // The whole poems file, read each time the poems tab is chosen.
    QString PoemsText;

    QToolButton* button_kwyd1 = nullptr;
    QToolButton* button_kwyd2 = nullptr;
    QToolButton* button_kwyd3 = nullptr;
    QToolButton* button_kwyd4 = nullptr;
    ListBox* TntListBox3 = nullptr;     // idiom titles
    ListBox* TntListBox6 = nullptr;     // poem titles
    ListBox* TntListBox5 = nullptr;     // joke titles
    QPlainTextEdit* kwyd = nullptr;     // the reading box
    QPlainTextEdit* mem_rkl = nullptr;  // the tongue twisters

private:
    // The first three tabs: show the collection's list and its first text.
    void OpenCollection(QToolButton* button, ListBox* list, void (ReadingPage::*click)());
    // The pressed tab's caption is red, the others keep the window-text colour.
    void RepaintTabButtons();
    void ShowReading(const QString& text);
};

}  // namespace velmora
