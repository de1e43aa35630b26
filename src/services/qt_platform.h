#pragma once

#include <QPointer>
#include <QWidget>

#include "services/platform.h"

namespace velmora {

// The desktop behind Platform: Qt message boxes and file dialogs, the desktop's URL
// handler, the locale and Qt's random generator.
class QtPlatform : public Platform {
public:
    // Message boxes and dialogs are owned by this window when it is set.
    void setOwner(QWidget* owner) { owner_ = owner; }

    Button messageBox(const QString& text, const QString& caption, Icon icon, int buttons) override;
    bool openUrl(const QString& url) override;
    std::uint16_t systemLanguageId() override;
    bool isOnline() override;
    int randomBelow(int bound) override;
    QString getOpenFileName(const QString& caption, const QString& folder,
                            const QString& filter) override;
    QString getSaveFileName(const QString& caption, const QString& folder,
                            const QString& filter) override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace velmora
