#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <deque>

#include "services/platform.h"

namespace velmora::testing {

// Records every desktop request and answers from queues set up by the test.
class FakePlatform : public Platform {
public:
    struct MessageBoxCall {
        QString text;
        QString caption;
        Icon icon;
        int buttons;
    };

    QList<MessageBoxCall> messageBoxes;
    QStringList openedUrls;
    std::deque<Button> answers;  // next answers to message boxes; Ok / No when empty
    std::uint16_t languageId = 1033;
    bool online = true;
    std::deque<int> randoms;  // next random numbers; 0 when empty
    QList<int> randomBounds;
    std::deque<QString> openFileAnswers;
    std::deque<QString> saveFileAnswers;
    QString login = QStringLiteral("learner");

    Button messageBox(const QString& text, const QString& caption, Icon icon, int buttons) override;
    bool openUrl(const QString& url) override;
    std::uint16_t systemLanguageId() override { return languageId; }
    bool isOnline() override { return online; }
    int randomBelow(int bound) override;
    QString loginName() override { return login; }
    QString getOpenFileName(const QString& caption, const QString& folder,
                            const QString& filter) override;
    QString getSaveFileName(const QString& caption, const QString& folder,
                            const QString& filter) override;

    QStringList messageTexts() const;
};

}  // namespace velmora::testing
