#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace velmora {

// Settings the main window gives to controls of pages that are built on their first
// entry: the language actions' extra steps (radio_pyzh1, the HSK fields, TntComboBox1)
// and the dictionary label the options dialog names (lblZidian). A step runs at once on
// every control of that name that exists, and again on the control of that name in each
// page built later, so the page shows what it would have shown had it been there all
// along. A later step for the same name replaces the earlier one.
class ControlSteps : public QObject {
    Q_OBJECT
public:
    using Step = std::function<void(QWidget*)>;

    explicit ControlSteps(QWidget& window);

    void set(const QString& objectName, Step step);
    // Runs the steps on the controls under a page's widget (once it has been built).
    void applyTo(QWidget* page) const;
    bool isEmpty() const { return steps_.isEmpty(); }

private:
    QWidget& window_;
    QList<std::pair<QString, Step>> steps_;
};

}  // namespace velmora
