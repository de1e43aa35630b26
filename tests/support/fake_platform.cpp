/*
 * Records each desktop request in a public list and answers from the front of a queue the test
 * fills, with a fixed answer once that queue is empty.
 */
#include "support/fake_platform.h"

namespace velmora::testing {

Platform::Button FakePlatform::messageBox(const QString& text, const QString& caption, Icon icon,
                                          int buttons) {
    messageBoxes.append({text, caption, icon, buttons});
    if (!answers.empty()) {
        const Button b = answers.front();
        answers.pop_front();
        return b;
    }
    // With no queued answer, No when the caller offered No, otherwise Ok.
    return (buttons & No) ? No : Ok;
}

bool FakePlatform::openUrl(const QString& url) {
    openedUrls.append(url);
    return true;
}

int FakePlatform::randomBelow(int bound) {
    // The bound is logged even when a queued value answers, and that value is not checked against
    // it.
    randomBounds.append(bound);
    if (randoms.empty()) return 0;
    const int r = randoms.front();
    randoms.pop_front();
    return r;
}

QString FakePlatform::getOpenFileName(const QString&, const QString&, const QString&) {
    // An empty queue gives an empty string.
    if (openFileAnswers.empty()) return {};
    const QString s = openFileAnswers.front();
    openFileAnswers.pop_front();
    return s;
}

QString FakePlatform::getSaveFileName(const QString&, const QString&, const QString&) {
    if (saveFileAnswers.empty()) return {};
    const QString s = saveFileAnswers.front();
    saveFileAnswers.pop_front();
    return s;
}

QStringList FakePlatform::messageTexts() const {
    QStringList out;
    for (const auto& m : messageBoxes) out << m.text;
    return out;
}

}  // namespace velmora::testing
