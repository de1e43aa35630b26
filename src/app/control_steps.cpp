/*
 * Keeps steps by control name, in the order each name was first set. set applies a step at once to
 * the window's matching controls and stores it, replacing an earlier step of that name; applyTo
 * replays every stored step on a later page.
 */
#include "app/control_steps.h"

#include <QWidget>

#include "app/language_walk.h"

namespace velmora {

ControlSteps::ControlSteps(QWidget& window) : QObject(&window), window_(window) {}

void ControlSteps::set(const QString& objectName, Step step) {
    for (QWidget* w : FindNamedWidgets(&window_, objectName)) step(w);
    for (auto& entry : steps_) {
        if (entry.first == objectName) {
            entry.second = std::move(step);
            return;
        }
    }
    steps_.append({objectName, std::move(step)});
}

void ControlSteps::applyTo(QWidget* page) const {
    for (const auto& [name, step] : steps_) {
        for (QWidget* w : FindNamedWidgets(page, name)) step(w);
    }
}

}  // namespace velmora
