/*
 * Builds the options dialog and ties it to option.ini. The constructor creates the controls with
 * Chinese captions as defaults and places the window; TntFormCreate then overwrites captions,
 * title and choices from ReadOptionsDialogSetup. OK stores the choices with StoreOptions, updates
 * the main window's dictionary label and runs the language action. The language code is written
 * and the dialog accepted only when that action succeeds. The dialog is application modal, stays
 * on top and deletes itself when closed.
 */
#include "windows/options_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/app_context.h"
#include "app/control_steps.h"
#include "app/controls.h"
#include "app/language_walk.h"
#include "app/main_window.h"
#include "windows/dialog_band.h"
#include "windows/options_model.h"

namespace velmora {

namespace {

constexpr int kClientWidth = 379;
constexpr int kClientHeight = 450;
constexpr int kDesignLeft = 411;
constexpr int kDesignTop = 200;

}  // namespace

Toption::Toption(MainWindow& main)
    : QDialog(&main, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowStaysOnTopHint),
      main_(main),
      context_(main.context()) {
    setObjectName(QStringLiteral("Toption"));
    // With WA_DeleteOnClose the dialog is deleted once it closes, whether by OK or by Cancel, so
    // no pointer to it stays usable after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    CreateControls();
    setFixedSize(kClientWidth, kClientHeight);
    // Its designed place on the screen, kept inside the screen's working area.
    if (const QScreen* screen = main.screen() ? main.screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.left() + qMin(kDesignLeft, qMax(0, area.width() - kClientWidth)),
             area.top() + qMin(kDesignTop, qMax(0, area.height() - kClientHeight)));
    }
    // TntFormCreate has to run after CreateControls, because it sets the controls' captions and
    // checks.
    TntFormCreate();
}

void Toption::CreateControls() {
    setWindowTitle(QStringLiteral("设置"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* Panel1 = new DialogBand(this, QStringLiteral("Panel1"));
    Panel1->setFixedHeight(58);
    Panel1->setTextLeft(64);
    auto* TntImage1 = new ImageControl(Panel1, QStringLiteral("TntImage1"), QStringLiteral("sz2"));
    TntImage1->setGeometry(18, 12, 32, 32);
    auto* Image1 = new ImageControl(Panel1, QStringLiteral("Image1"), QStringLiteral("logo"));
    // Image1 keeps an 18-pixel right margin inside the 379-wide client area: x = 379 - 18 - 30 =
    // 331.
    Image1->setGeometry(kClientWidth - 18 - 30, 13, 30, 30);
    root->addWidget(Panel1);

    auto* Panel2 = Named(new QWidget(this), "Panel2");
    auto* body = new QVBoxLayout(Panel2);
    body->setContentsMargins(14, 10, 14, 10);
    body->setSpacing(8);
    root->addWidget(Panel2, 1);

    group_option3 = Named(new QGroupBox(QStringLiteral("界面语言"), Panel2), "group_option3");
    radio_option2 =
        Named(new QRadioButton(QStringLiteral("自动识别"), group_option3), "radio_option2");
    radio_option4 =
        Named(new QRadioButton(QStringLiteral("简体中文"), group_option3), "radio_option4");
    radio_option6 =
        Named(new QRadioButton(QStringLiteral("繁體中文"), group_option3), "radio_option6");
    radio_option5 =
        Named(new QRadioButton(QStringLiteral("English"), group_option3), "radio_option5");
    radio_option3 =
        Named(new QRadioButton(QStringLiteral("日本語"), group_option3), "radio_option3");
    // These defaults stay unless option.ini supplies a valid value.
    radio_option2->setChecked(true);
    auto* languages = new QGridLayout(group_option3);
    languages->setHorizontalSpacing(12);
    languages->setVerticalSpacing(4);
    languages->addWidget(radio_option2, 0, 0);
    languages->addWidget(radio_option5, 0, 1);
    languages->addWidget(radio_option4, 1, 0);
    languages->addWidget(radio_option6, 1, 1);
    languages->addWidget(radio_option3, 2, 0);
    body->addWidget(group_option3);

    group_option2 = Named(new QGroupBox(QStringLiteral("检测新版本"), Panel2), "group_option2");
    chk_update =
        Named(new QCheckBox(QStringLiteral("启动时自动检测最新版本"), group_option2), "chk_update");
    (new QVBoxLayout(group_option2))->addWidget(chk_update);
    body->addWidget(group_option2);

    group_dict = Named(new QGroupBox(QStringLiteral("字典"), Panel2), "group_dict");
    radio_dict1 =
        Named(new QRadioButton(QStringLiteral("使用译典通字典"), group_dict), "radio_dict1");
    radio_dict2 =
        Named(new QRadioButton(QStringLiteral("使用Google字典"), group_dict), "radio_dict2");
    radio_dict1->setChecked(true);
    auto* dictionaries = new QVBoxLayout(group_dict);
    dictionaries->setSpacing(4);
    dictionaries->addWidget(radio_dict1);
    dictionaries->addWidget(radio_dict2);
    body->addWidget(group_dict);

    group_getword = Named(new QGroupBox(QStringLiteral("屏幕取词"), Panel2), "group_getword");
    chkSousuo =
        Named(new QCheckBox(QStringLiteral("取词时自动搜索解释"), group_getword), "chkSousuo");
    chkSousuo->setChecked(true);
    (new QVBoxLayout(group_getword))->addWidget(chkSousuo);
    body->addWidget(group_getword);
    body->addStretch(1);

    body->addWidget(HairLine(Panel2, QStringLiteral("Shape2")));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    TntLabel4 = Named(new QLabel(QStringLiteral("Quorvane"), Panel2), "TntLabel4");
    TntLabel4->setEnabled(false);
    MarkCaptionAsContent(TntLabel4);  // the maker's name
    button_option1 = Named(new QPushButton(QStringLiteral("确定"), Panel2), "button_option1");
    button_reg2 = Named(new QPushButton(QStringLiteral("取消"), Panel2), "button_reg2");
    button_option1->setDefault(true);
    for (QPushButton* b : {button_option1, button_reg2}) {
        b->setMinimumWidth(88);
        b->setCursor(Qt::PointingHandCursor);
    }
    buttons->addWidget(TntLabel4);
    buttons->addStretch(1);
    buttons->addWidget(button_option1);
    buttons->addWidget(button_reg2);
    body->addLayout(buttons);

    // Hidden: the title in Simplified Chinese, Traditional Chinese and English.
    TntListBox2 = Named(new QListWidget(this), "TntListBox2");
    // TntFormCreate picks the window title from this list by setup.titleIndex.
    TntListBox2->addItems(
        {QStringLiteral("设置"), QStringLiteral("設置"), QStringLiteral("Option")});
    TntListBox2->hide();
    HairLine(this, QStringLiteral("TntShape2"))->hide();

    connect(button_option1, &QPushButton::clicked, this, &Toption::button_option1Click);
    connect(button_reg2, &QPushButton::clicked, this, &Toption::button_reg2Click);
}

void Toption::TntFormCreate() {
    const OptionsDialogSetup setup =
        ReadOptionsDialogSetup(context_.paths(), context_.platform().systemLanguageId());
    // Each field of the setup is applied only when it is present. After a failed read, the values
    // read so far still take effect and the rest keep their defaults.
    if (setup.language) ApplyCaptions(this, *setup.language, MenuItems::Skip);
    if (setup.titleIndex) {
        // An index outside the list gives no item, and the title stays as it was.
        if (const QListWidgetItem* item = TntListBox2->item(*setup.titleIndex))
            setWindowTitle(item->text());
    }
    if (setup.languageCode) languageRadio(*setup.languageCode)->setChecked(true);
    if (setup.checkUpdate) chk_update->setChecked(*setup.checkUpdate);
    // The reader keeps only 1 or 2 here: 1 checks radio_dict1 and 2 checks radio_dict2.
    if (setup.dictionary) (*setup.dictionary == 1 ? radio_dict1 : radio_dict2)->setChecked(true);
    if (setup.autoSearch) chkSousuo->setChecked(*setup.autoSearch);
    // The message box comes after the partial values are applied, and it does not close the
    // dialog.
    if (setup.failed) {
        context_.platform().messageBox(QStringLiteral("Has an error!"), QString(),
                                       Platform::Icon::None, Platform::Ok);
    }
}

// Maps a stored code to its radio button: 1 is Japanese, 2 Simplified Chinese, 3 English and 4
// Traditional Chinese. Code 0 and any other code give the follow-the-system button.
QRadioButton* Toption::languageRadio(int code) const {
    switch (code) {
        case 1:
            return radio_option3;
        case 2:
            return radio_option4;
        case 3:
            return radio_option5;
        case 4:
            return radio_option6;
        default:
            return radio_option2;
    }
}

int Toption::checkedLanguageCode() const {
    // Codes are tried from 0 to 4 and the first checked button wins; with none checked the answer
    // is 0.
    for (int code = 0; code <= 4; ++code) {
        if (languageRadio(code)->isChecked()) return code;
    }
    return 0;
}

void Toption::button_option1Click() {
    OptionsChoice choice;
    choice.languageCode = checkedLanguageCode();
    choice.checkUpdate = chk_update->isChecked();
    choice.dictionary1 = radio_dict1->isChecked();
    choice.autoSearch = chkSousuo->isChecked();
    // The three plain options are written before the language step, so they stay stored even when
    // that step fails and the dialog stays open.
    StoreOptions(context_.options(), choice);
    const QString label = DictionaryLabelText(choice.dictionary1);
    // The label is changed through a step keyed by the control name lblZidian; the step sets the
    // text only when the widget it is given is a QLabel.
    main_.controlSteps().set(QStringLiteral("lblZidian"), [label](QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(label);
    });
    const LanguageAction action =
        OptionsLanguageAction(choice.languageCode, context_.platform().systemLanguageId());
    // A language file that cannot be read is reported by the action; the dialog stays.
    if (!main_.RunLanguageAction(action)) return;
    // Only after the language action succeeds is the code kept by the main window and written
    // under [language] language.
    const LanguageCode code(choice.languageCode);
    main_.setLanguageCode(code);
    context_.options().write(QStringLiteral("language"), QStringLiteral("language"), code.text());
    accept();
}

// Cancel writes nothing; the dialog is rejected and closes.
void Toption::button_reg2Click() {
    reject();
}

}  // namespace velmora
