#pragma once

#include <QWidget>

class QComboBox;

namespace velmora {

class MainWindow;

// The floating voice recorder panel (panel_ld), hidden at start.
class RecorderPanel : public QWidget {
    Q_OBJECT
public:
    RecorderPanel(MainWindow& main, QWidget* parent);

    // The recording inputs; filled at start-up.
    QComboBox* cmb_ld = nullptr;

private:
    MainWindow& main_;
};

}  // namespace velmora
