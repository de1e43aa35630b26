#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedWidget>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/help_viewer.h"
#include "app/navigation.h"
#include "app/page.h"
#include "app/splash.h"
#include "app/window_frame.h"
#include "pages/characters/conversion_page.h"
#include "pages/characters/picture_cards_page.h"
#include "pages/pronunciation/finals_page.h"
#include "pages/pronunciation/initials_page.h"
#include "pages/pronunciation/practice_page.h"
#include "pages/pronunciation/spelling_page.h"
#include "resources/builtin_tables.h"
#include "services/recorder.h"
#include "services/recorder_panel.h"

namespace velmora {

namespace {

// Page ids in stack order, each with the object name of its background picture.
struct PageSpec {
    const char* id;
    const char* background;
};
constexpr PageSpec kPages[] = {
    {"smxx", "img0"},   {"ymxx", "img1"},   {"pd", "Img2"},       {"pylx", "img9"},
    {"dzxx", "img4"},   {"xxhz", "img5"},   {"hsk", "img6"},      {"ktsz", "img7"},
    {"pyzh", "img8"},   {"kyyd", "Img10"},  {"kecheng", "img11"}, {"dh", "imgdh"},
    {"zd", "img12"},    {"account", "img_zh"},
};

template <typename T>
T* Named(QWidget* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

}  // namespace

MainWindow::MainWindow(AppContext& context, Tsplash* splash)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), context_(context) {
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
    context_.syllables.showScratchText = [label = QPointer<QLabel>(TntLabel16)](const QString& text) {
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
}

void MainWindow::CreatePages() {
    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    Notebook1->setGeometry(215, 55, 791, 614);
    for (const PageSpec& spec : kPages) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(spec.id));
        Notebook1->addWidget(page);
        pages_.insert(page->objectName(), page);
        auto* background =
            new ImageControl(page, QString::fromLatin1(spec.background), QStringLiteral("page"));
        background->setGeometry(0, 0, 796, 614);
        background->lower();
        pageBackgrounds_.insert(page->objectName(), background);
    }
    initials_ = new InitialsPage(*this, page(QStringLiteral("smxx")));
    finals_ = new FinalsPage(*this, page(QStringLiteral("ymxx")));
    spelling_ = new SpellingPage(*this, page(QStringLiteral("pd")));
    practice_ = new PracticePage(*this, page(QStringLiteral("pylx")));
    pictureCards_ = new PictureCardsPage(*this, page(QStringLiteral("ktsz")));
    conversion_ = new ConversionPage(*this, page(QStringLiteral("pyzh")));

    // The Flash lesson panel floats over the pronunciation pages.
    scrbox_shenmu = new QWidget(this);
    scrbox_shenmu->setObjectName(QStringLiteral("scrbox_shenmu"));
    scrbox_shenmu->hide();

    recorder_ = new RecorderPanel(*this, this);
    recorder_->move(560, 420);
}

void MainWindow::FormCreate(Tsplash* splash) {
    // Audio output and recording, then the recording inputs.
    StartAudio(context_.engine(), context_.platform());
    recorder_->FillInputs();

    // The stored language code and version.
    const IniFile options = context_.options();
    const QString language =
        options.read(QStringLiteral("language"), QStringLiteral("language"), QStringLiteral("3"));
    lbl_ver->setText(
        options.read(QStringLiteral("Version"), QStringLiteral("Version"), QStringLiteral("4.51")));
    yy->setText(language);

    // The interface language.
    ApplyLanguage(StartupLanguageAction(language, context_.platform().systemLanguageId()));

    // The help icon in its normal look.
    if (auto* help = Named<ImageControl>(this, "img_help")) help->setPictureName(QStringLiteral("help1"));

    // Navigation state.
    context_.HighlightedItemId = QStringLiteral("0");
    context_.CurrentLevelTab = QStringLiteral("1");
    context_.CharListPosition = 1;

    // Page backgrounds.
    if (QWidget* img0 = pageBackgrounds_.value(QStringLiteral("smxx"))) {
        img0->resize(width() - 220, page(QStringLiteral("smxx"))->height());
        for (QWidget* bg : std::as_const(pageBackgrounds_)) {
            if (bg != img0) bg->resize(img0->width(), bg->height());
        }
    }

    // The fixed grids, and the initials page on its current cell.
    initials_->FillGrid();
    initials_->TntStringGrid1Click();
    spelling_->FillGrid();
    finals_->FillGrid();

    // The shared tables.
    context_.stores.Load(context_.paths());

    // Picture-card lists.
    pictureCards_->LoadStartupLists();

    // The practice page's run-time controls.
    practice_->CreatePracticeControls();

    // The update check, when asked for.
    StartupUpdateCheck(context_, lbl_ver->text());

    // Start-up is done: the splash goes.
    if (splash && splash->isVisible()) splash->close();
}

void MainWindow::FormDestroy() {
    // The recording buffer, then recording and output.
    recorder_->recorder().FreeBuffer();
    context_.engine().shutdown();
}

void MainWindow::ApplyLanguage(LanguageAction action) {
    switch (action) {
        case LanguageAction::English: menu_23Click(); break;
        case LanguageAction::SimplifiedChinese: menu_21Click(); break;
        case LanguageAction::TraditionalChinese: menu_22Click(); break;
        case LanguageAction::Japanese: menu_24Click(); break;
        case LanguageAction::None: break;
    }
}

void MainWindow::menu_21Click() {
    appliedLanguage_ = LanguageFileName(LanguageAction::SimplifiedChinese);
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(1);
}

void MainWindow::menu_22Click() {
    appliedLanguage_ = LanguageFileName(LanguageAction::TraditionalChinese);
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(2);
}

void MainWindow::menu_23Click() {
    appliedLanguage_ = LanguageFileName(LanguageAction::English);
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(0);
}

void MainWindow::menu_24Click() {
    appliedLanguage_ = LanguageFileName(LanguageAction::Japanese);
    const QSignalBlocker block(ComboBox1);
    ComboBox1->setCurrentIndex(3);
}

void MainWindow::ShowPage(const QString& id) {
    if (QWidget* p = page(id)) Notebook1->setCurrentWidget(p);
}

QString MainWindow::currentPageId() const {
    QWidget* current = Notebook1->currentWidget();
    return current ? current->objectName() : QString();
}

Page* MainWindow::pageObject(const QString& id) const {
    QWidget* p = page(id);
    return p ? p->findChild<Page*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void MainWindow::HideFlashLesson() {
    scrbox_shenmu->hide();
}

void MainWindow::ShowMaximisedWindow() {
    frame_->ShowMaximisedWindow();
}

void MainWindow::ShowOptionsDialog() {
    // The options dialog opens here, modally, once it exists.
}

void MainWindow::ShowUpdateWindow() {
    // The update window opens here, without blocking this window, once it exists.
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

void MainWindow::FormResize() {
    const int H = height();
    const int W = width();
    auto img = [this](const char* name) { return Named<QWidget>(this, name); };
    QWidget* Img21 = img("Img21");
    QWidget* Img22 = img("Img22");
    QWidget* Imgd11 = img("Imgd11");
    QWidget* Imgd12 = img("Imgd12");
    QWidget* Imgd13 = img("Imgd13");
    QWidget* Img201 = img("Img201");
    QWidget* Img202 = img("Img202");
    QWidget* Img203 = img("Img203");
    QWidget* Img401 = img("Img401");
    QWidget* Img402 = img("Img402");
    QWidget* Image23 = img("Image23");

    // Frame and column.
    Img21->move(Img21->x(), H - Img21->height());
    Img22->move(Img22->x(), Img21->y());
    Imgd12->move(W - Imgd12->width(), Imgd12->y());
    Img22->move(Imgd12->x(), Img22->y());
    Imgd13->setGeometry(Imgd11->width(), Imgd13->y(), W - Imgd11->width() - Imgd12->width(),
                        Imgd13->height());
    Img203->setGeometry(Imgd11->width(), Img21->y(), W - Imgd11->width() - Imgd12->width(),
                        Img203->height());
    Img202->setGeometry(Imgd12->x(), Img202->y(), Imgd13->width(), Img202->height());
    Img401->setGeometry(Img401->x(), Imgd11->height() + Img201->height(), Img401->width(),
                        H - Imgd11->height() - Img201->height() - Img21->height());
    Img402->setGeometry(Imgd12->x(), Imgd12->height(), Img402->width(),
                        H - Imgd12->height() - Img22->height());
    Notebook1->resize(W - Img201->width() - Imgd12->width() + 5,
                      H - Imgd11->height() - Img21->height());
    const int pageWidth = Notebook1->width() + 5;
    for (auto it = pageBackgrounds_.cbegin(); it != pageBackgrounds_.cend(); ++it) {
        if (it.key() == QLatin1String("account")) continue;
        it.value()->resize(pageWidth, Notebook1->height());
    }
    for (const char* name : {"Img_sz", "Img_sj", "Img_zy", "Img_email", "Img_about", "img_help"}) {
        QWidget* icon = img(name);
        icon->move(icon->x(), H - 36);
    }
    img("imgQuci")->move(W - 228, img("imgQuci")->y());
    img("lblQuci")->move(img("imgQuci")->x() - 242, img("lblQuci")->y());
    img("img_zhx")->move(W - 96, img("img_zhx")->y());
    img("img_zdh")->move(W - 69, img("img_zdh")->y());
    img("img_close")->move(W - 42, img("img_close")->y());
    ComboBox1->move(W - 195, ComboBox1->y());
    lbl_hint->move(lbl_hint->x(), H - 25);
    img("TntShape1")->move(img("TntShape1")->x(), H - 30);
    Image23->move(Image23->x(), Img21->y() - Image23->height() - 5);
    lbl_ver->move(lbl_ver->x(), Image23->y() + 8);
    img("TntLabel10")->move(img("TntLabel10")->x(), lbl_ver->y());

    // Level tabs: the ones after the open tab stay at the bottom of the column.
    QWidget* Image2 = img("Image2");
    QWidget* Image3 = img("Image3");
    QWidget* Image4 = img("Image4");
    QWidget* lbl_zj = img("lbl_zj");
    QWidget* lbl_gj = img("lbl_gj");
    QWidget* lbl_wl = img("lbl_wl");
    const QString& tab = context_.CurrentLevelTab;
    if (tab != QLatin1String("4")) {
        lbl_wl->move(lbl_wl->x(), Image23->y() - 21);
        Image4->move(Image4->x(), lbl_wl->y() - 7);
    }
    if (tab != QLatin1String("3")) {
        Image3->move(Image3->x(), Image4->y() - 28);
        lbl_gj->move(lbl_gj->x(), Image3->y() + 6);
    }
    if (tab != QLatin1String("2")) {
        Image2->move(Image2->x(), Image3->y() - 28);
        lbl_zj->move(lbl_zj->x(), Image2->y() + 6);
    }
    QWidget* Shape1 = img("Shape1");
    Shape1->resize(Shape1->width(), Image23->y() - 70);
    navigation_->layoutPanels();

    // Pages.
    for (Page* p : {static_cast<Page*>(initials_), static_cast<Page*>(finals_),
                    static_cast<Page*>(spelling_), static_cast<Page*>(practice_),
                    static_cast<Page*>(pictureCards_), static_cast<Page*>(conversion_)}) {
        p->layoutFor(W, H);
    }
}

}  // namespace velmora
