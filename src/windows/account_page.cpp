/*
 * Builds the account request page: a card with the proposed user name, a freshly drawn password
 * and an e-mail field, plus a web-site link at the foot. Send checks the e-mail and hands the text
 * from AccountRequestMail to OpenSiteAddress, while the site picture and the site label both open
 * the web site. A double click on the password or e-mail field unmasks the password through the
 * event filter. layoutFor places everything from the window size.
 */
#include "windows/account_page.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/theme.h"
#include "windows/account_model.h"

namespace velmora {

namespace {

constexpr int kMargin = 40;
constexpr int kCardWidth = 560;

// Sets only the Base role, which is the ground a line edit paints behind its text.
void SetGround(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, colour);
    w->setPalette(pal);
}

// A filled strip in the given colour; it lets mouse events pass, so clicks fall to whatever lies
// beneath it.
QWidget* Line(QWidget* parent, const char* name, const QColor& colour) {
    auto* line = Named(new QWidget(parent), name);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, colour);
    line->setPalette(pal);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    return line;
}

}  // namespace

AccountPage::AccountPage(MainWindow& main, QWidget* page) : Page(main, page) {
    Image24 = new ImageControl(page, QStringLiteral("Image24"), QStringLiteral("account"));
    lbl_Title = Named(new QLabel(QStringLiteral("Free Account"), page), "lbl_Title");
    QFont title = lbl_Title->font();
    title.setPixelSize(21);
    title.setBold(true);
    lbl_Title->setFont(title);
    theme::SetTextColour(lbl_Title, theme::Ink());

    card_ = new Card(page, QStringLiteral("accountCard"));
    auto* grid = new QGridLayout(card_);
    grid->setContentsMargins(24, 20, 24, 20);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(10);
    lbl_Username = Named(new QLabel(QStringLiteral("User Name:"), card_), "lbl_Username");
    TntEdit1 = Named(new QLineEdit(card_), "TntEdit1");
    lbl_Password = Named(new QLabel(QStringLiteral("Password:"), card_), "lbl_Password");
    TntEdit4 = Named(new QLineEdit(card_), "TntEdit4");
    Label1 = Named(new QLabel(QStringLiteral("Email:"), card_), "Label1");
    edit_Email = Named(new QLineEdit(card_), "edit_Email");
    lblInfo = Named(new QLabel(QStringLiteral("Please input your Email"), card_), "lblInfo");
    theme::SetTextColour(lblInfo, theme::Alert());
    lblInfo->hide();
    btn_Send = Named(new QPushButton(QStringLiteral("Send Email"), card_), "btn_Send");
    btn_Send->setFlat(true);
    btn_Send->setCursor(Qt::PointingHandCursor);
    btn_Send->setMinimumWidth(120);

    // The account's fields are for reading: grey, and the password masked.
    for (QLineEdit* shown : {TntEdit1, TntEdit4}) {
        shown->setReadOnly(true);
        SetGround(shown, theme::ButtonFace());
    }
    SetGround(edit_Email, Qt::white);
    TntEdit4->setEchoMode(QLineEdit::Password);
    // The user name and password are set once, when the page is built; the password's bytes come
    // from the platform's secureRandomBytes.
    Platform& platform = context().platform();
    TntEdit1->setText(ProposedUserName(platform.loginName()));
    TntEdit4->setText(MakePassword([&platform](int n) { return platform.secureRandomBytes(n); }));

    grid->addWidget(lbl_Username, 0, 0);
    grid->addWidget(TntEdit1, 0, 1);
    grid->addWidget(lbl_Password, 1, 0);
    grid->addWidget(TntEdit4, 1, 1);
    grid->addWidget(Label1, 2, 0);
    grid->addWidget(edit_Email, 2, 1);
    grid->addWidget(lblInfo, 3, 1);
    grid->addWidget(btn_Send, 4, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    // The hint's row keeps its room, so the button does not jump when it shows.
    grid->setRowMinimumHeight(3, lblInfo->sizeHint().height());

    // The web-site link at the foot of the page.
    Shape8 = Line(page, "Shape8", theme::Border());
    Image22 = new ImageControl(page, QStringLiteral("Image22"), QStringLiteral("site"));
    Image22->setCursor(Qt::PointingHandCursor);
    Image22->setKeyboardButton(true);
    lbl_site = new ClickLabel(page, QStringLiteral("lbl_site"), QStringLiteral("Velmora web site"));
    lbl_site->setCursor(Qt::PointingHandCursor);
    theme::SetTextColour(lbl_site, theme::HoverBlue());
    Shape9 = Line(page, "Shape9", theme::HoverBlue());
    const QString address = context().site().webSite;
    lbl_site->setToolTip(address);
    Image22->setToolTip(address);

    // Return in the e-mail field sends just as the button does, and the site label and the site
    // picture share one handler.
    connect(btn_Send, &QPushButton::clicked, this, &AccountPage::btn_SendClick);
    connect(edit_Email, &QLineEdit::returnPressed, this, &AccountPage::btn_SendClick);
    connect(lbl_site, &ClickLabel::clicked, this, &AccountPage::lbl_siteClick);
    connect(Image22, &ImageControl::clicked, this, &AccountPage::lbl_siteClick);
    // Double clicks reach eventFilter only from these two fields, which are the ones it tests.
    TntEdit4->installEventFilter(this);
    edit_Email->installEventFilter(this);

    QWidget::setTabOrder(TntEdit1, TntEdit4);
    QWidget::setTabOrder(TntEdit4, edit_Email);
    QWidget::setTabOrder(edit_Email, btn_Send);
    QWidget::setTabOrder(btn_Send, Image22);
}

void AccountPage::layoutFor(int W, int H) {
    const int pageWidth = PageWidth(W);
    Image24->setGeometry(kMargin, 28, 56, 56);
    lbl_Title->adjustSize();
    // The title sits 14 pixels right of the picture, at x = 40 + 56 + 14 = 110, and is centred on
    // the picture's 56-pixel height: a label 26 pixels high lands at y = 28 + 15 = 43.
    lbl_Title->move(Image24->geometry().right() + 1 + 14, 28 + (56 - lbl_Title->height()) / 2);

    // The card is at most 560 wide and keeps the 40-pixel margin on both sides: a page 500 wide
    // gives a card 420 wide. Its height follows its layout.
    const int cardWidth = qMin(kCardWidth, pageWidth - 2 * kMargin);
    card_->setGeometry(kMargin, 104, cardWidth, card_->sizeHint().height());

    // The designed rows from the bottom of the window.
    Image22->setGeometry(kMargin, H - 180, 30, 30);
    lbl_site->adjustSize();
    lbl_site->move(Image22->geometry().right() + 1 + 8, H - 165);
    Shape8->setGeometry(kMargin, H - 147, pageWidth - 2 * kMargin, 1);
    // Shape9 spans exactly the label's width, on the same row as the full-width Shape8, and raise
    // puts it on top, so the label shows a blue stretch over the grey line.
    Shape9->setGeometry(lbl_site->x(), H - 147, lbl_site->width(), 1);
    Shape9->raise();
}

void AccountPage::btn_SendClick() {
    // A failed check shows the hint and puts focus back in the field; nothing is sent.
    if (!IsAcceptableEmail(edit_Email->text())) {
        lblInfo->show();
        edit_Email->setFocus();
        return;
    }
    lblInfo->hide();
    const QString account = context().site().accountEmail;
    // Without an account address in option.ini there is nobody to write to: say so.
    OpenSiteAddress(context().platform(),
                    account.isEmpty() ? QString()
                                      : AccountRequestMail(account, TntEdit1->text(),
                                                           TntEdit4->text(), edit_Email->text()),
                    QStringLiteral("account"));
}

void AccountPage::TntEdit4DblClick() {
    TntEdit4->setEchoMode(QLineEdit::Normal);
}

void AccountPage::lbl_siteClick() {
    OpenSiteAddress(context().platform(), context().site().webSite, QStringLiteral("web"));
}

bool AccountPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == TntEdit4 || watched == edit_Email)) {
        // Every event, this one included, is then passed to Page::eventFilter, and its answer
        // decides whether the event goes on.
        TntEdit4DblClick();
    }
    return Page::eventFilter(watched, event);
}

}  // namespace velmora
