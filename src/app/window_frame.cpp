/*
 * Builds the chrome of the main window at its 1016×709 design size: title, column, edge and
 * toolbar strips made of picture controls, the version bar, the title buttons with the language
 * chooser and cursor-translator switch, the toolbar icons and the hint line. The title buttons
 * swap pictures on hover, press and release, then minimise, toggle the maximised state or ask to
 * quit. The left title strip's event filter turns a left-button drag into a system move through
 * the startSystemMove hook.
 */
#include "app/window_frame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/language_walk.h"
#include "app/main_window.h"
#include "app/navigation_model.h"
#include "app/theme.h"
#include "resources/art.h"

namespace velmora {

namespace {

// Design size of the window; the layout rules move everything from here.
constexpr int kDesignWidth = 1016;
constexpr int kDesignHeight = 709;
constexpr int kTitleHeight = 55;
constexpr int kToolbarHeight = 40;
constexpr int kEdgeWidth = 10;
constexpr int kTitleLeftWidth = 769;
constexpr int kColumnWidth = 220;
constexpr int kColumnTopHeight = 560;
constexpr int kButtonSize = 26;
constexpr int kButtonTop = 14;
constexpr int kToolSize = 32;

// The frame of the hint line: a darker rounded band on the toolbar strip.
class HintFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The half-pixel inset puts the one-pixel pen on pixel centres so the border stays sharp;
    // border and fill are both mostly transparent, darkening whatever strip lies below.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(255, 255, 255, 38), 1));
        p.setBrush(QColor(0, 0, 0, 40));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    }
};

QScreen* ScreenOf(const QWidget& w) {
    QScreen* screen = w.screen();
    // A widget not yet on a screen uses the primary one; the result can still be null when no
    // screen exists, which every caller checks.
    return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

WindowFrame::WindowFrame(MainWindow& main) : QObject(&main), main_(main) {
    // The move hook is a replaceable member; by default it asks the native window to start a
    // system move, returning false when there is no native window or the request is refused.
    startSystemMove = [this] {
        QWindow* handle = main_.windowHandle();
        return handle && handle->startSystemMove();
    };
    main_.setWindowIcon(QIcon(art::Pixmap(QStringLiteral("logo"), QSize(64, 64))));
    // Construction order is stacking order: the strips go in first, so the bar, title controls and
    // toolbar created later sit above them.
    CreateStrips();
    CreateColumnBar();
    CreateTitleControls();
    CreateToolbar();
    BindWindowButtons();
}

void WindowFrame::CreateStrips() {
    auto image = [this](const char* name, const char* picture, QRect geometry) {
        auto* img =
            new ImageControl(&main_, QString::fromLatin1(name), QString::fromLatin1(picture));
        img->setGeometry(geometry);
        return img;
    };
    const int W = kDesignWidth;
    const int H = kDesignHeight;
    // With the design numbers, middle = 1016 − 769 − 10 = 237 px, the stretch between the left
    // title part and the right edge.
    const int middle = W - kTitleLeftWidth - kEdgeWidth;
    Imgd11 = image("Imgd11", "title_left", QRect(0, 0, kTitleLeftWidth, kTitleHeight));
    Imgd13 = image("Imgd13", "title_middle", QRect(kTitleLeftWidth, 0, middle, kTitleHeight));
    Imgd12 = image("Imgd12", "title_right", QRect(W - kEdgeWidth, 0, kEdgeWidth, kTitleHeight));
    Img201 = image("Img201", "column_top", QRect(0, kTitleHeight, kColumnWidth, kColumnTopHeight));
    // The column fill takes what is left below the column top: 709 − 55 − 560 − 40 = 54 px.
    Img401 = image("Img401", "column_fill",
                   QRect(0, kTitleHeight + kColumnTopHeight, kColumnWidth,
                         H - kTitleHeight - kColumnTopHeight - kToolbarHeight));
    // Img202 has no height of its own; it only follows the right edge.
    Img202 = image("Img202", "edge_right", QRect(W - kEdgeWidth, kTitleHeight, middle, 0));
    // The right edge runs from the title strip down to the toolbar, 709 − 55 − 40 = 614 px; the
    // toolbar strips start at y = 669.
    Img402 =
        image("Img402", "edge_right",
              QRect(W - kEdgeWidth, kTitleHeight, kEdgeWidth, H - kTitleHeight - kToolbarHeight));
    Img21 = image("Img21", "toolbar_left",
                  QRect(0, H - kToolbarHeight, kTitleLeftWidth, kToolbarHeight));
    Img22 = image("Img22", "toolbar_right",
                  QRect(W - kEdgeWidth, H - kToolbarHeight, kEdgeWidth, kToolbarHeight));
    Img203 = image("Img203", "toolbar_middle",
                   QRect(kTitleLeftWidth, H - kToolbarHeight, middle, kToolbarHeight));

    // Shape1 marks the column's working area; it draws nothing and only follows the bar.
    Shape1 = new QWidget(&main_);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    // Clicks pass through it to the column picture below.
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->setGeometry(6, 60, 208, 564);
}

void WindowFrame::CreateColumnBar() {
    // barTop = 709 − 40 − 30 − 5 = 634, so the 30 px bar ends at 664, five pixels above the
    // toolbar at 669; both labels sit 8 px down, at 642.
    const int barTop = kDesignHeight - kToolbarHeight - 30 - 5;
    Image23 = new ImageControl(&main_, QStringLiteral("Image23"), QStringLiteral("column_bar"));
    Image23->setGeometry(6, barTop, 208, 30);

    QFont small = main_.font();
    small.setPointSizeF(8.5);
    TntLabel10 = new QLabel(QStringLiteral("Version:"), &main_);
    TntLabel10->setObjectName(QStringLiteral("TntLabel10"));
    TntLabel10->setFont(small);
    TntLabel10->setGeometry(40, barTop + 8, 62, 15);
    theme::SetTextColour(TntLabel10, theme::Muted());
    lbl_ver = new QLabel(&main_);
    lbl_ver->setObjectName(QStringLiteral("lbl_ver"));
    MarkCaptionAsContent(lbl_ver);
    lbl_ver->setFont(small);
    lbl_ver->setGeometry(102, barTop + 8, 100, 15);
    theme::SetTextColour(lbl_ver, theme::Ink());
}

void WindowFrame::CreateTitleControls() {
    auto button = [this](const char* name, const char* picture, int left, const char* tip) {
        auto* img =
            new ImageControl(&main_, QString::fromLatin1(name), QString::fromLatin1(picture));
        img->setGeometry(left, kButtonTop, kButtonSize, kButtonSize);
        img->setToolTip(QString::fromLatin1(tip));
        return img;
    };
    const int W = kDesignWidth;
    // The three 26 px buttons start at 920, 947 and 974, leaving 1 px between them and 16 px to
    // the right edge.
    img_zhx = button("img_zhx", "zhx1", W - 96, "Minimize");
    img_zdh = button("img_zdh", "zdh2", W - 69, "Maximum");
    img_close = button("img_close", "gb1", W - 42, "Close");

    // Language chooser; its change action belongs to the interface-language code.
    ComboBox1 = new QComboBox(&main_);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("English"), QStringLiteral("简体中文"),
                         QStringLiteral("繁體中文"), QStringLiteral("日本語")});
    ComboBox1->setCurrentIndex(0);
    // The chooser spans 821 to 907, ending 13 px left of the minimise button; its item order fixes
    // the indices LanguageComboIndex returns.
    ComboBox1->setGeometry(W - 195, 16, 86, 24);
    ComboBox1->setCursor(Qt::PointingHandCursor);
    // On the dark title strip: light text; its list keeps the light look of every list.
    ComboBox1->setPalette(theme::OnDarkPalette(ComboBox1->palette()));
    // The popup list gets the application palette back so it does not take on the dark colours set
    // on the chooser.
    ComboBox1->view()->setPalette(QApplication::palette());

    // The cursor-translator switch and its hover text.
    imgQuci = new ImageControl(&main_, QStringLiteral("imgQuci"), QStringLiteral("QUCI2"));
    imgQuci->setGeometry(W - 228, kButtonTop, kButtonSize, kButtonSize);
    imgQuci->setCursor(Qt::PointingHandCursor);
    lblQuci = new QLabel(&main_);
    lblQuci->setObjectName(QStringLiteral("lblQuci"));
    MarkCaptionAsContent(lblQuci);
    // The hover label spans 546 to 782 and is right-aligned, so its text ends 6 px left of the
    // switch at 788.
    lblQuci->setGeometry(W - 228 - 242, 17, 236, 20);
    lblQuci->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    theme::SetTextColour(lblQuci, theme::OnFrame());
    lblQuci->hide();
}

void WindowFrame::CreateToolbar() {
    const AppContext& context = main_.context();
    const SiteSettings site = context.site();
    const QList<nav::ToolSpec>& tools = nav::Tools();
    for (int i = 0; i < tools.size(); ++i) {
        const nav::ToolSpec& tool = tools[i];
        auto* icon = new ImageControl(&main_, QString::fromLatin1(tool.icon),
                                      QString::fromLatin1(tool.normal));
        // Icon i sits at x = 12 + 34i, so the 32 px icons are 2 px apart; y = 709 − 36 = 673, four
        // pixels below the toolbar's top.
        icon->setGeometry(12 + 34 * i, kDesignHeight - 36, kToolSize, kToolSize);
        icon->setCursor(Qt::PointingHandCursor);
        if (*tool.tooltip) icon->setToolTip(QString::fromLatin1(tool.tooltip));
        toolbarIcons.append(icon);
    }
    // The third and fourth tools take the site's web address and support address as tooltips, so
    // the tool list must hold at least four entries.
    toolbarIcons[2]->setToolTip(site.webSite);
    toolbarIcons[3]->setToolTip(QStringLiteral("Emailto:") + site.supportEmail);

    TntShape1 = new HintFrame(&main_);
    TntShape1->setObjectName(QStringLiteral("TntShape1"));
    TntShape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The band spans 232 to 752 and y 679 to 703; the label sits 12 px in and 5 px down inside it,
    // and neither takes mouse input.
    TntShape1->setGeometry(232, kDesignHeight - 30, 520, 24);
    lbl_hint = new QLabel(QStringLiteral("Wellcome to use Velmora"), &main_);
    lbl_hint->setObjectName(QStringLiteral("lbl_hint"));
    lbl_hint->setGeometry(244, kDesignHeight - 25, 500, 16);
    lbl_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    theme::SetTextColour(lbl_hint, theme::OnFrame());
}

void WindowFrame::BindWindowButtons() {
    // Each button shows a hover picture when the pointer moves over it, a pressed picture while
    // held and its normal picture on release; minimise and close act on release, the maximise
    // button on click.
    connect(img_zhx, &ImageControl::mouseMoved, this,
            [this] { img_zhx->setPictureName(QStringLiteral("zxh3")); });
    connect(img_zhx, &ImageControl::pressed, this,
            [this] { img_zhx->setPictureName(QStringLiteral("zhx2")); });
    connect(img_zhx, &ImageControl::released, this, [this] {
        img_zhx->setPictureName(QStringLiteral("zhx1"));
        main_.showMinimized();
    });

    connect(img_zdh, &ImageControl::mouseMoved, this,
            [this] { img_zdh->setPictureName(maximiseButtonPicture(ButtonLook::Over)); });
    connect(img_zdh, &ImageControl::pressed, this,
            [this] { img_zdh->setPictureName(maximiseButtonPicture(ButtonLook::Pressed)); });
    connect(img_zdh, &ImageControl::released, this,
            [this] { img_zdh->setPictureName(maximiseButtonPicture(ButtonLook::Normal)); });
    connect(img_zdh, &ImageControl::clicked, this, &WindowFrame::ToggleMaximised);

    connect(img_close, &ImageControl::mouseMoved, this,
            [this] { img_close->setPictureName(QStringLiteral("gb3")); });
    connect(img_close, &ImageControl::pressed, this,
            [this] { img_close->setPictureName(QStringLiteral("gb2")); });
    connect(img_close, &ImageControl::released, this, [this] {
        img_close->setPictureName(QStringLiteral("gb1"));
        ConfirmQuit();
    });

    // Title strip: double-click toggles, the left part drags the window, and crossing it
    // puts the buttons back (Imgd11's crossing also resets the navigation highlights).
    connect(Imgd11, &ImageControl::doubleClicked, this, &WindowFrame::ToggleMaximised);
    connect(Imgd13, &ImageControl::doubleClicked, this, &WindowFrame::ToggleMaximised);
    // Crossing the middle title part resets all three buttons, the right end only minimise and
    // close.
    connect(Imgd13, &ImageControl::mouseMoved, this, [this] { ResetWindowButtons(true); });
    connect(Imgd12, &ImageControl::mouseMoved, this, [this] { ResetWindowButtons(false); });
    Imgd11->installEventFilter(this);
}

QString WindowFrame::maximiseButtonPicture(ButtonLook look) const {
    // Normal means none of maximised, minimised or full screen; for example a maximised window
    // being hovered shows "zdh5", a normal one "zdh6".
    const bool normalState =
        !(main_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
    switch (look) {
        case ButtonLook::Normal:
            return normalState ? QStringLiteral("zdh3") : QStringLiteral("zdh2");
        case ButtonLook::Over:
            return normalState ? QStringLiteral("zdh6") : QStringLiteral("zdh5");
        case ButtonLook::Pressed:
            return normalState ? QStringLiteral("zdh4") : QStringLiteral("zdh1");
    }
    return QString();
}

void WindowFrame::ResetWindowButtons(bool includingMaximise) {
    img_zhx->setPictureName(QStringLiteral("zhx1"));
    img_close->setPictureName(QStringLiteral("gb1"));
    if (includingMaximise) img_zdh->setPictureName(maximiseButtonPicture(ButtonLook::Normal));
}

void WindowFrame::ToggleMaximised() {
    // The choice follows the window's actual state, so a double-click on the title and a click on
    // the button toggle alike.
    if (main_.isMaximized()) {
        img_zdh->setPictureName(QStringLiteral("ZDH3"));
        ShowRestoredWindow();
    } else {
        img_zdh->setPictureName(QStringLiteral("ZDH2"));
        ShowMaximisedWindow();
    }
}

void WindowFrame::ShowMaximisedWindow() {
    // Without a window manager nobody acts on the maximised state, so the window takes
    // the screen's working area itself first.
    if (const QScreen* screen = ScreenOf(main_)) main_.setGeometry(screen->availableGeometry());
    main_.showMaximized();
    main_.relayout();
}

void WindowFrame::ShowRestoredWindow() {
    main_.showNormal();
    if (const QScreen* screen = ScreenOf(main_)) {
        // The restored window is always 800×600 centred on the whole screen: on a 1920×1080 screen
        // its top-left corner lands at (560, 240).
        main_.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(800, 600),
                                              screen->geometry()));
    } else {
        // Without any screen only the size is set.
        main_.resize(800, 600);
    }
    main_.relayout();
}

void WindowFrame::ConfirmQuit() {
    Platform& platform = main_.context().platform();
    QString question;
    // The question's text follows the system language id: 1028 and 2052 each get a Chinese
    // wording, any other id the English one.
    switch (platform.systemLanguageId()) {
        case 1028:
            question = QStringLiteral("你确信要退出吗??");
            break;
        case 2052:
            question = QStringLiteral("你确信要退出吗?");
            break;
        default:
            question = QStringLiteral("Are you sure you want to quit?");
            break;
    }
    const Platform::Button answer =
        platform.messageBox(question, QStringLiteral("Question"), Platform::Icon::Question,
                            Platform::Yes | Platform::No);
    // Only Yes closes the main window and then ends the application's event loop.
    if (answer != Platform::Yes) return;
    main_.close();
    QCoreApplication::quit();
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Imgd11) return QObject::eventFilter(watched, event);
    // The move loop starts once the pointer has really moved with the left button down, so
    // that a double-click on the strip still reaches the toggle.
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            // Only a left press arms the drag; its start is kept in global coordinates so the
            // distance stays right even as the window moves.
            dragArmed_ = me->button() == Qt::LeftButton;
            dragStart_ = me->globalPosition().toPoint();
            break;
        }
        case QEvent::MouseMove: {
            auto* me = static_cast<QMouseEvent*>(event);
            if (dragArmed_ && (me->buttons() & Qt::LeftButton) &&
                (me->globalPosition().toPoint() - dragStart_).manhattanLength() >=
                    QApplication::startDragDistance()) {
                // Disarming before the call means one press starts at most one system move.
                dragArmed_ = false;
                startSystemMove();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // A release or a double-click disarms, so moving the pointer afterwards without a
            // fresh press starts no move.
            dragArmed_ = false;
            break;
        default:
            break;
    }
    // Events are always passed on, so Imgd11 itself still sees every press, move and double-click.
    return QObject::eventFilter(watched, event);
}

}  // namespace velmora
