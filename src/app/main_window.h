#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "app/interface_language.h"
#include "app/page_registry.h"
#include "app/startup.h"
#include "services/language_file.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QStackedWidget;
class QAction;

namespace velmora {

class AppContext;
class ControlSteps;
class HelpViewer;
class NavigationColumn;
class Page;
class RecorderPanel;
class StartupUpdateCheck;
class TAutoUpdate;
class Toption;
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

    // The page stack and its pages.
    QStackedWidget* Notebook1 = nullptr;
    PageRegistry& pages() const { return *pages_; }
    // The page's widget in the stack.
    QWidget* page(const QString& id) const { return pages_->widget(id); }
    // The page object of class T (built now if it was not yet).
    template <typename T>
    T* pageOf() const {
        return pages_->get<T>();
    }
    // Shows a page, building it first if needed.
    void ShowPage(const QString& id);
    QString currentPageId() const;

    // Lays the window out again for its current size.
    void relayout();

    // The four language actions of the hidden popup menu.
    void menu_21Click();  // Simplified Chinese
    void menu_22Click();  // Traditional Chinese
    void menu_23Click();  // English
    void menu_24Click();  // Japanese
    // Runs a language action: the window's captions from the language file, the extra
    // steps, the chooser's index. A file that cannot be read is reported and nothing
    // else changes (false).
    bool RunLanguageAction(LanguageAction action);
    // The language file the last language action applied (empty before any).
    const QString& appliedLanguage() const { return appliedLanguage_; }
    // What the language actions of this run left for controls of pages built later: a
    // page may read it when it lays itself out (the steps also run on its controls, by
    // name, as soon as it is built).
    const LanguageLayout& languageLayout() const { return languageLayout_; }
    // The captions of the main window from a language file ("english", "Japanese", ...),
    // pages built later included; false (and a message unless quiet) when it cannot be read.
    bool ApplyLanguageFile(const QString& languageName, bool quiet = false);
    // The language chooser's change action: the chosen language's action, then its code
    // into option.ini (yy keeps its code).
    void ComboBox1Change();
    // Steps for controls of pages that may be built later.
    ControlSteps& controlSteps() const { return *controlSteps_; }

    // Hides the Flash lesson panel and sends its view to the stand-by page.
    void HideFlashLesson();

    // Shows the window maximised (at start and from the maximise button).
    void ShowMaximisedWindow();

    // Toolbar actions: the options dialog (Toption, modal) and the update window
    // (TAutoUpdate, not blocking), each created anew and freed when it closes.
    void ShowOptionsDialog();
    void ShowUpdateWindow();
    // The open options dialog and the last update window, while they are open.
    Toption* optionsDialog() const;
    TAutoUpdate* updateWindow() const;
    // The help file's welcome topic in the help viewer; nothing when the file is missing.
    void ShowHelp();
    HelpViewer* helpViewer() const { return helpViewer_; }

    // The interface-language code; yy shows its text.
    void setLanguageCode(const LanguageCode& code);

    // Shared panels.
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

    // The start-up update check while it runs (after the window is first shown).
    StartupUpdateCheck* updateCheck() const { return updateCheck_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(Tsplash* splash);
    void FormDestroy();
    void CreateFrame();
    void CreatePages();
    void ApplyLanguage(LanguageAction action);
    bool RunLanguageAction(LanguageAction action, bool startUp);
    void PageBuilt(Page* page);
    void FormResize();

    AppContext& context_;
    PageRegistry* pages_ = nullptr;
    QString appliedLanguage_;
    std::optional<LanguageText> languageText_;
    LanguageLayout languageLayout_;
    ControlSteps* controlSteps_ = nullptr;
    QPointer<Toption> optionsDialog_;
    QPointer<TAutoUpdate> updateWindow_;
    bool updateCheckStarted_ = false;

    WindowFrame* frame_ = nullptr;
    NavigationColumn* navigation_ = nullptr;
    HelpViewer* helpViewer_ = nullptr;
    RecorderPanel* recorder_ = nullptr;
    StartupUpdateCheck* updateCheck_ = nullptr;
    QMenu* TntPopupMenu1 = nullptr;
};

}  // namespace velmora
