#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedWidget>

#include "app/app_context.h"
#include "app/appearance.h"
#include "app/control_steps.h"
#include "app/controls.h"
#include "app/help_viewer.h"
#include "app/navigation.h"
#include "app/page.h"
#include "app/page_registry.h"
#include "app/recorder_panel.h"
#include "app/splash.h"
#include "app/window_frame.h"
#include "dictionary/translator_switch.h"
#include "resources/builtin_tables.h"
#include "services/recorder.h"
#include "windows/options_dialog.h"
#include "windows/update_window.h"

namespace velmora {

MainWindow::MainWindow(AppContext& context, Tsplash* splash)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), context_(context) {
    InstallAppearance();
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Velmora"));
    resize(1016, 709);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    CreateFrame();
    CreatePages();
    FormCreate(splash);
}

MainWindow::~MainWindow() {
    FormDestroy();
}

void MainWindow::CreateFrame() {
    // Frame strips, window buttons, title controls, toolbar and hint line.
    frame_ = new WindowFrame(*this);
    ComboBox1 = frame_->ComboBox1;
    connect(ComboBox1, &QComboBox::activated, this, &MainWindow::ComboBox1Change);
    lbl_ver = frame_->lbl_ver;
    lbl_hint = frame_->lbl_hint;

    // Hidden holders.
    yy = new QLineEdit(this);
    yy->setObjectName(QStringLiteral("yy"));
    yy->hide();
    hint_ch = new QListWidget(this);
    hint_ch->setObjectName(QStringLiteral("hint_ch"));
    hint_ch->addItems(BuiltinTableLines(QStringLiteral("hint_ch")));
    hint_ch->hide();
    hint_eng = new QListWidget(this);
    hint_eng->setObjectName(QStringLiteral("hint_eng"));
    hint_eng->addItems(BuiltinTableLines(QStringLiteral("hint_eng")));
    hint_eng->hide();
    TntLabel16 = new QLabel(this);
    TntLabel16->setObjectName(QStringLiteral("TntLabel16"));
    TntLabel16->hide();
    context_.syllables.showScratchText = [label =
                                              QPointer<QLabel>(TntLabel16)](const QString& text) {
        if (label) label->setText(text);
    };

    TntPopupMenu1 = new QMenu(this);
    TntPopupMenu1->setObjectName(QStringLiteral("TntPopupMenu1"));
    struct MenuSpec {
        const char* name;
        const char* text;
        void (MainWindow::*action)();
    };
    const MenuSpec menus[] = {{"menu_23", "English", &MainWindow::menu_23Click},
                              {"menu_21", "简体中文", &MainWindow::menu_21Click},
                              {"menu_22", "繁體中文", &MainWindow::menu_22Click},
                              {"menu_24", "日本語", &MainWindow::menu_24Click}};
    for (const MenuSpec& m : menus) {
        QAction* act = TntPopupMenu1->addAction(QString::fromUtf8(m.text));
        act->setObjectName(QString::fromLatin1(m.name));
        connect(act, &QAction::triggered, this, m.action);
    }

    navigation_ = new NavigationColumn(*this, *frame_);
    // imgQuci opens and closes the cursor translator.
    new TranslatorSwitch(*this);
}

void MainWindow::CreatePages() {
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(215, 55, 791, 614);
    pages_ = new PageRegistry(*this, Notebook1);

    // The Flash lesson panel floats over the pronunciation pages.
    scrbox_shenmu = new QWidget(this);
    scrbox_shenmu->setObjectName(QStringLiteral("scrbox_shenmu"));
    scrbox_shenmu->hide();

    recorder_ = new RecorderPanel(context_.sound, context_.platform(), this);
    recorder_->move(560, 420);

    // Pages built later take the interface language and the steps given meanwhile.
    controlSteps_ = new ControlSteps(*this);
    connect(pages_, &PageRegistry::built, this, &MainWindow::PageBuilt);

    // Pages whose controls start-up fills are built now; the others on first entry.
    pages_->BuildStartupPages();
}

void MainWindow::FormCreate(Tsplash* splash) {
    // Audio output and recording, then the recording inputs.
    StartAudio(context_.engine(), context_.platform());
    recorder_->FillInputs();

    // The stored language code and version.
    const IniFile options = context_.options();
    const LanguageCode language = LanguageCode::FromText(
        options.read(QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("3")));
    lbl_ver->setText(
        options.read(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("4.51")));
    setLanguageCode(language);

    // The interface language.
    ApplyLanguage(StartupLanguageAction(language, context_.platform().systemLanguageId()));

    // The help icon in its normal look.
    frame_->toolbarIcons.last()->setPictureName(QStringLiteral("help1"));

    // Navigation state.
    context_.HighlightedItemId = QStringLiteral("0");
    context_.CurrentLevelTab = QStringLiteral("1");
    context_.CharListPosition = 1;

    // Page backgrounds.
    if (QWidget* img0 = pages_->background(QStringLiteral("smxx"))) {
        img0->resize(width() - 220, page(QStringLiteral("smxx"))->height());
        for (const QString& id : pages_->ids()) {
            QWidget* bg = pages_->background(id);
            if (bg != img0) bg->resize(img0->width(), bg->height());
        }
    }

    // The pages built at start-up fill their controls: the fixed grids with the initials
    // page on its current cell, the picture-card lists, the practice page's run-time
    // controls.
    for (Page* p : pages_->builtPages()) p->StartupWork();

    // The shared tables.
    context_.stores.Load(context_.paths());

    // The update check, when asked for, starts once the window is shown (showEvent): a
    // slow host must not hold the window back.

    // Start-up is done: the splash goes.
    if (splash && splash->isVisible()) splash->close();
}

void MainWindow::FormDestroy() {
    // A fetch under way ends now; then the recording buffer, recording and output.
    delete updateCheck_;
    updateCheck_ = nullptr;
    context_.StopAllWork();
    recorder_->recorder().FreeBuffer();
    context_.engine().shutdown();
}

void MainWindow::setLanguageCode(const LanguageCode& code) {
    context_.languageCode = code;
    yy->setText(code.text());
}

void MainWindow::ShowPage(const QString& id) {
    if (!pages_->page(id)) return;
    Notebook1->setCurrentWidget(page(id));
}

QString MainWindow::currentPageId() const {
    QWidget* current = Notebook1->currentWidget();
    return current ? current->objectName() : QString();
}

void MainWindow::HideFlashLesson() {
    scrbox_shenmu->hide();
}

void MainWindow::ShowMaximisedWindow() {
    frame_->ShowMaximisedWindow();
}

void MainWindow::ShowOptionsDialog() {
    if (optionsDialog_) return;  // modal: a second click cannot reach the icon anyway
    optionsDialog_ = new Toption(*this);
    optionsDialog_->open();
}

Toption* MainWindow::optionsDialog() const {
    return optionsDialog_;
}

TAutoUpdate* MainWindow::updateWindow() const {
    return updateWindow_;
}

void MainWindow::ShowUpdateWindow() {
    updateWindow_ = new TAutoUpdate(context_, this);
    updateWindow_->show();
}

void MainWindow::ShowHelp() {
    if (!helpViewer_) {
        helpViewer_ = HelpViewer::Create(context_.path(QStringLiteral("help.chm")),
                                         context_.platform(), this);
        if (!helpViewer_) return;
    }
    if (!helpViewer_->ShowTopic(QStringLiteral("welcome.htm"))) return;
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
}

void MainWindow::relayout() {
    FormResize();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    FormResize();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (updateCheckStarted_) return;
    updateCheckStarted_ = true;
    updateCheck_ = new StartupUpdateCheck(context_, lbl_ver->text(), this);
    connect(updateCheck_, &StartupUpdateCheck::finished, this, [this] {
        updateCheck_->deleteLater();
        updateCheck_ = nullptr;
    });
    if (!updateCheck_->start()) {
        delete updateCheck_;
        updateCheck_ = nullptr;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing ends the work under way at once, whichever way the window closes.
    context_.StopAllWork();
    QWidget::closeEvent(event);
}

void MainWindow::FormResize() {
    const int H = height();
    const int W = width();
    WindowFrame& f = *frame_;

    // Frame and column.
    f.Img21->move(f.Img21->x(), H - f.Img21->height());
    f.Img22->move(f.Img22->x(), f.Img21->y());
    f.Imgd12->move(W - f.Imgd12->width(), f.Imgd12->y());
    f.Img22->move(f.Imgd12->x(), f.Img22->y());
    f.Imgd13->setGeometry(f.Imgd11->width(), f.Imgd13->y(),
                          W - f.Imgd11->width() - f.Imgd12->width(), f.Imgd13->height());
    f.Img203->setGeometry(f.Imgd11->width(), f.Img21->y(),
                          W - f.Imgd11->width() - f.Imgd12->width(), f.Img203->height());
    f.Img202->setGeometry(f.Imgd12->x(), f.Img202->y(), f.Imgd13->width(), f.Img202->height());
    f.Img401->setGeometry(f.Img401->x(), f.Imgd11->height() + f.Img201->height(), f.Img401->width(),
                          H - f.Imgd11->height() - f.Img201->height() - f.Img21->height());
    f.Img402->setGeometry(f.Imgd12->x(), f.Imgd12->height(), f.Img402->width(),
                          H - f.Imgd12->height() - f.Img22->height());
    Notebook1->resize(W - f.Img201->width() - f.Imgd12->width() + 5,
                      H - f.Imgd11->height() - f.Img21->height());
    const int pageWidth = Notebook1->width() + 5;
    for (const QString& id : pages_->ids()) {
        if (id == QLatin1String("account")) continue;
        pages_->background(id)->resize(pageWidth, Notebook1->height());
    }
    for (ImageControl* icon : f.toolbarIcons) icon->move(icon->x(), H - 36);
    f.imgQuci->move(W - 228, f.imgQuci->y());
    f.lblQuci->move(f.imgQuci->x() - 242, f.lblQuci->y());
    f.img_zhx->move(W - 96, f.img_zhx->y());
    f.img_zdh->move(W - 69, f.img_zdh->y());
    f.img_close->move(W - 42, f.img_close->y());
    ComboBox1->move(W - 195, ComboBox1->y());
    lbl_hint->move(lbl_hint->x(), H - 25);
    f.TntShape1->move(f.TntShape1->x(), H - 30);
    f.Image23->move(f.Image23->x(), f.Img21->y() - f.Image23->height() - 5);
    lbl_ver->move(lbl_ver->x(), f.Image23->y() + 8);
    f.TntLabel10->move(f.TntLabel10->x(), lbl_ver->y());

    // Level tabs: the ones after the open tab stay at the bottom of the column.
    navigation_->layoutTabs(context_.CurrentLevelTab, f.Image23->y());
    f.Shape1->resize(f.Shape1->width(), f.Image23->y() - 70);
    navigation_->layoutPanels();

    // Pages (those not built yet are laid out when they are built).
    for (Page* p : pages_->builtPages()) p->layoutFor(W, H);
}

}  // namespace velmora
