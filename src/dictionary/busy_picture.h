#pragma once

#include <QTimer>
#include <QWidget>

namespace velmora {

// A small turning wheel that says a look-up is under way. It turns only while it is shown.
class BusyPicture : public QWidget {
    Q_OBJECT
public:
    BusyPicture(QWidget* parent, const QString& objectName);

    // Speed in per cent of the normal turn (one turn in 2.4 s).
    void setSpeed(int percent);
    int step() const { return step_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static constexpr int kSpokes = 12;
    QTimer timer_;
    int step_ = 0;
};

}  // namespace velmora
