#pragma once

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velmora {

class AppContext;
class ImageControl;
class MainWindow;

// The options dialog: the interface language, the update check at start-up, the web
// dictionary and the cursor translator's automatic look-up. It reads option.ini when it is
// created and writes it back on OK, which also switches the main window's language.
class Toption : public QDialog {
    Q_OBJECT
public:
    explicit Toption(MainWindow& main);

    void button_option1Click();  // OK
    void button_reg2Click();     // Cancel

    QGroupBox* group_option3 = nullptr;
    QRadioButton* radio_option2 = nullptr;  // follow the system ("0")
    QRadioButton* radio_option4 = nullptr;  // Simplified Chinese ("2")
    QRadioButton* radio_option6 = nullptr;  // Traditional Chinese ("4")
    QRadioButton* radio_option5 = nullptr;  // English ("3")
    QRadioButton* radio_option3 = nullptr;  // Japanese ("1")
    QGroupBox* group_option2 = nullptr;
    QCheckBox* chk_update = nullptr;
    QGroupBox* group_dict = nullptr;
    QRadioButton* radio_dict1 = nullptr;
    QRadioButton* radio_dict2 = nullptr;
    QGroupBox* group_getword = nullptr;
    QCheckBox* chkSousuo = nullptr;
    QPushButton* button_option1 = nullptr;
    QPushButton* button_reg2 = nullptr;
    QLabel* TntLabel4 = nullptr;
    QListWidget* TntListBox2 = nullptr;  // the title in three languages

private:
    void TntFormCreate();
    void CreateControls();
    QRadioButton* languageRadio(int code) const;
    int checkedLanguageCode() const;

    MainWindow& main_;
    AppContext& context_;
};

}  // namespace velmora
