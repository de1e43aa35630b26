#pragma once

#include "app/page.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velmora {

class ClickLabel;
class ImageControl;

// The account request page: the proposed user name and password of an account on the
// maker's web site, the learner's e-mail address, and "Send Email", which hands a ready
// message to the learner's mail program. Two links open the maker's web site. The user
// name comes from the login name and the password is drawn afresh for every run; neither
// is stored.
class AccountPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "account";

    AccountPage(MainWindow& main, QWidget* page);

    void layoutFor(int W, int H) override;

    void btn_SendClick();
    void TntEdit4DblClick();  // also on a double click into edit_Email
    void lbl_siteClick();     // and Image22Click

    QLabel* lbl_Title = nullptr;
    ImageControl* Image24 = nullptr;
    QLabel* lbl_Username = nullptr;
    QLineEdit* TntEdit1 = nullptr;
    QLabel* lbl_Password = nullptr;
    QLineEdit* TntEdit4 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edit_Email = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* btn_Send = nullptr;
    ClickLabel* lbl_site = nullptr;
    ImageControl* Image22 = nullptr;
    QWidget* Shape8 = nullptr;
    QWidget* Shape9 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* card_ = nullptr;
};

}  // namespace velmora
