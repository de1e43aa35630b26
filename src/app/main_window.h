#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/startup.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QStackedWidget;
class QAction;

namespace velmora {

class AppContext;
class ClickLabel;
class ConversionPage;
class FinalsPage;
class ImageControl;
class InitialsPage;
class HelpViewer;
class NavigationColumn;
class Page;
class PictureCardsPage;
class PracticePage;
class RecorderPanel;
class SpellingPage;
class Tsplash;
class WindowFrame;

// The main window (TForm1): a borderless window with its own frame, the navigation column,
// the toolbar and hint line, and the page stack Notebook1. Creating it runs the whole
// start-up sequence; destroying it runs the shutdown.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    // The splash, when given, is closed at the end of start-up.
    explicit MainWindow(AppContext& context, Tsplash* splash = nullptr);
    ~MainWindow() override;

    AppContext& context() const { return context_; }

    // The page stack.
    QStackedWidget* Notebook1 = nullptr;
    QWidget* page(const QString& id) const { return pages_.value(id); }
    void ShowPage(const QString& id);
    QString currentPageId() const;
    // The page object behind a page id (nullptr while that page has none).
    Page* pageObject(const QString& id) const;

    // Lays the window out again for its current size.
    void relayout();

    // The four language actions of the hidden popup menu.
    void menu_21Click();  // Simplified Chinese
    void menu_22Click();  // Traditional Chinese
    void menu_23Click();  // English
    void menu_24Click();  // Japanese
    // The language file the last language action asked for (empty before any).
    const QString& appliedLanguage() const { return appliedLanguage_; }

    // Hides the Flash lesson panel and sends its view to the stand-by page.
    void HideFlashLesson();

    // Shows the window maximised (at start and from the maximise button).
    void ShowMaximisedWindow();

    // Toolbar actions. The options dialog (Toption, modal) and the update window
    // (TAutoUpdate, not blocking) open from these hooks once they exist.
    void ShowOptionsDialog();
    void ShowUpdateWindow();
    // The help file's welcome topic in the help viewer; nothing when the file is missing.
    void ShowHelp();
    HelpViewer* helpViewer() const { return helpViewer_; }

    // Pages and shared panels.
    InitialsPage* initialsPage() const { return initials_; }
    FinalsPage* finalsPage() const { return finals_; }
    SpellingPage* spellingPage() const { return spelling_; }
    PracticePage* practicePage() const { return practice_; }
    PictureCardsPage* pictureCardsPage() const { return pictureCards_; }
    ConversionPage* conversionPage() const { return conversion_; }
    RecorderPanel* recorderPanel() const { return recorder_; }
    NavigationColumn* navigation() const { return navigation_; }
    WindowFrame* frame() const { return frame_; }

    // Controls other parts of the program read or set.
    QLineEdit* yy = nullptr;
    QLabel* lbl_ver = nullptr;
    QLabel* lbl_hint = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QListWidget* hint_ch = nullptr;
    QListWidget* hint_eng = nullptr;
    QLabel* TntLabel16 = nullptr;  // the syllable player's scratch text
    QWidget* scrbox_shenmu = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FormCreate(Tsplash* splash);
    void FormDestroy();
    void CreateFrame();
    void CreatePages();
    void ApplyLanguage(LanguageAction action);
    void FormResize();

    AppContext& context_;
    QHash<QString, QWidget*> pages_;
    QHash<QString, QWidget*> pageBackgrounds_;
    QString appliedLanguage_;

    WindowFrame* frame_ = nullptr;
    NavigationColumn* navigation_ = nullptr;
    HelpViewer* helpViewer_ = nullptr;
    InitialsPage* initials_ = nullptr;
    FinalsPage* finals_ = nullptr;
    SpellingPage* spelling_ = nullptr;
    PracticePage* practice_ = nullptr;
    PictureCardsPage* pictureCards_ = nullptr;
    ConversionPage* conversion_ = nullptr;
    RecorderPanel* recorder_ = nullptr;
    QMenu* TntPopupMenu1 = nullptr;
};

}  // namespace velmora
