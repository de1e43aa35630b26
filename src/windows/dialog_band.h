#pragma once

#include <QWidget>

namespace velmora {

// The dark band across the top of the small windows (options, update): the frame's
// ink-teal running into teal, the colours of the main window's title strip.
class DialogBand : public QWidget {
    Q_OBJECT
public:
    // The band shows the program's name beside its left picture, as artwork: the same in
    // every language.
    DialogBand(QWidget* parent, const QString& objectName);

    // Room kept at the left for a picture placed on the band.
    void setTextLeft(int left) {
        textLeft_ = left;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int textLeft_ = 16;
};

// A hairline in the border colour (the designed shapes of the small windows).
QWidget* HairLine(QWidget* parent, const QString& objectName);

}  // namespace velmora
