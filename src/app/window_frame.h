#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <functional>

class QComboBox;
class QLabel;
class QWidget;

namespace velmora {

class ImageControl;
class MainWindow;

// The main window's own frame: the title strip with the window buttons, the edges, the
// navigation column's backdrop, the toolbar strip with its icons and the hint line. It
// runs the window commands (minimise, maximise/restore, quit, drag by the title strip).
class WindowFrame : public QObject {
    Q_OBJECT
public:
    explicit WindowFrame(MainWindow& main);

    // Frame pictures.
    ImageControl* Imgd11 = nullptr;  // title strip, left part
    ImageControl* Imgd13 = nullptr;  // title strip, middle part
    ImageControl* Imgd12 = nullptr;  // right end of the title strip
    ImageControl* Img201 = nullptr;  // navigation column background
    ImageControl* Img401 = nullptr;  // filler below it
    ImageControl* Img202 = nullptr;  // fillers at the right
    ImageControl* Img402 = nullptr;
    ImageControl* Img21 = nullptr;    // toolbar strip
    ImageControl* Img22 = nullptr;    // its right end
    ImageControl* Img203 = nullptr;   // filler between them
    ImageControl* Image23 = nullptr;  // bar under the level tabs
    QWidget* Shape1 = nullptr;

    // Window buttons and the other controls of the title strip.
    ImageControl* img_zhx = nullptr;
    ImageControl* img_zdh = nullptr;
    ImageControl* img_close = nullptr;
    ImageControl* imgQuci = nullptr;
    QLabel* lblQuci = nullptr;
    QComboBox* ComboBox1 = nullptr;

    // Version in the column bar, toolbar icons, hint line.
    QLabel* TntLabel10 = nullptr;
    QLabel* lbl_ver = nullptr;
    QList<ImageControl*> toolbarIcons;  // Img_sz, Img_sj, Img_zy, Img_email, Img_about, img_help
    QWidget* TntShape1 = nullptr;
    QLabel* lbl_hint = nullptr;

    // The picture of img_zdh for a look ("normal", "over", "pressed"), by the window state.
    enum class ButtonLook { Normal, Over, Pressed };
    QString maximiseButtonPicture(ButtonLook look) const;

    // Window commands.
    void ToggleMaximised();      // img_zdh click, double-click on the title strip
    void ShowMaximisedWindow();  // fills the screen even without a window manager
    void ShowRestoredWindow();   // 800 x 600, centred on the screen
    void ConfirmQuit();          // release on img_close

    // Pointer over the title strip: the window buttons return to their normal pictures
    // (over the right end, only minimise and close do).
    void ResetWindowButtons(bool includingMaximise = true);

    // Starts the window system's move loop; replaceable so that tests can watch it.
    std::function<bool()> startSystemMove;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateStrips();
    void CreateTitleControls();
    void CreateColumnBar();
    void CreateToolbar();
    void BindWindowButtons();

    MainWindow& main_;
    QPoint dragStart_;
    bool dragArmed_ = false;
};

}  // namespace velmora
