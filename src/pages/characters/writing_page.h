#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QWidget>

#include "app/page.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace velmora {

class Card;
class ListBox;
class SwfPlayer;

// The drawing surface image_sx: a white bitmap of a fixed size drawn on with the mouse, a
// straight line from the pen's place to the pointer while a button is held. The pointer
// stays with the surface from press to release, also outside its edges, where the lines
// are cut off.
class DrawingSurface : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 336;
    static constexpr int kHeight = 321;

    DrawingSurface(QWidget* parent, const QString& objectName);

    const QImage& bitmap() const { return bitmap_; }
    // The pen back to its default (black, 1 pixel); the drawing stays.
    void resetPen();
    void setPenWidth(int width) { penWidth_ = width; }
    void setPenColor(const QColor& color) { penColor_ = color; }
    int penWidth() const { return penWidth_; }
    QColor penColor() const { return penColor_; }
    // Paints the whole surface white.
    void clear();

    bool PenDown = false;

    QSize sizeHint() const override { return {kWidth, kHeight}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage bitmap_;
    QPoint penPos_;
    int penWidth_ = 1;
    QColor penColor_ = Qt::black;
};

// The writing page (xxhz): ten lessons of characters whose stroke order plays as an
// animation, and a drawing surface to practise on, with pen size and colour, clearing and
// saving as a BMP picture.
class WritingPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* kPageId = "xxhz";

    WritingPage(MainWindow& main, QWidget* page);

    // Entering the page: the opening animation from its start, the pen back to 5 pixels.
    void NavigationEntry() override;
    void layoutFor(int W, int H) override;

    // The English language action: the lesson chooser reads "Lesson 1" ... "Lesson 10",
    // the first selected. The other languages keep whatever the chooser holds.
    void UseEnglishLessonNames();

    // Event actions.
    void TntComboBox1Change();  // a lesson was chosen
    void TntListBox4Click();    // a character was chosen
    void SpinEdit1Change();
    void ColorBox1Change();
    void button_xxhz1Click();  // 清除: clear the surface
    void button_xxhz2Click();  // 保存: save the drawing

    QLabel* lbl_xxhz1 = nullptr;  // 书写演示
    QLabel* lbl_xxhz2 = nullptr;  // 书写练习
    QComboBox* TntComboBox1 = nullptr;
    ListBox* TntListBox4 = nullptr;
    QListWidget* TntListBox11 = nullptr;  // hidden: the lines of the lesson list
    QFrame* Scrbox_xxhz = nullptr;
    SwfPlayer* ShockwaveFlash1 = nullptr;
    Card* TntPanel_sx = nullptr;  // the white panel under the surface
    DrawingSurface* image_sx = nullptr;
    QLabel* lbl_xxhz3 = nullptr;  // 大小
    QSpinBox* SpinEdit1 = nullptr;
    QLabel* lbl_xxhz4 = nullptr;  // 颜色
    QComboBox* ColorBox1 = nullptr;
    QPushButton* button_xxhz1 = nullptr;
    QPushButton* button_xxhz2 = nullptr;

private:
    void playAnimation(const QString& relativePath);
    void relayout();

    QSize laidOut_;
};

}  // namespace velmora
