/*
 * Builds the floating recorder panel and its input combo box with fixed sizes, and hides it until
 * shown.
 */
#include "services/recorder_panel.h"

#include <QComboBox>

namespace velmora {

RecorderPanel::RecorderPanel(MainWindow& main, QWidget* parent) : QWidget(parent), main_(main) {
    setObjectName(QStringLiteral("panel_ld"));
    resize(448, 186);
    cmb_ld = new QComboBox(this);
    cmb_ld->setObjectName(QStringLiteral("cmb_ld"));
    cmb_ld->setGeometry(501, 10, 140, 24);
    // The panel stays hidden until the main window shows it.
    hide();
}

}  // namespace velmora
