#pragma once

#include <QDialog>

#include "services/web.h"

class QLabel;
class QPushButton;

namespace velmora {

class AppContext;
class BackgroundFetch;
class ImageControl;

// The update window: shows the current version and, on "检测", asks the maker's update
// page for the latest one. The page is fetched on a thread of its own, so the window and
// the main window stay responsive while it waits; closing the window ends the fetch.
class TAutoUpdate : public QDialog {
    Q_OBJECT
public:
    TAutoUpdate(AppContext& context, QWidget* parent);
    ~TAutoUpdate() override;

    void btn_nextClick();     // the check
    void btn_update3Click();  // closes the window

    // How long the fetch may wait for the host (tests shorten it).
    void setTimeouts(const DownloadTimeouts& timeouts) { timeouts_ = timeouts; }
    // Whether a fetch is under way.
    bool checking() const;

    ImageControl* TntImage1 = nullptr;
    QLabel* lbl_bz1 = nullptr;
    QLabel* lbl_ver1 = nullptr;
    QLabel* oldver = nullptr;
    QLabel* lbl_ver2 = nullptr;
    QLabel* newver = nullptr;
    QPushButton* btn_next = nullptr;
    QPushButton* btn_update3 = nullptr;

signals:
    // A check has ended, whatever its outcome (tests wait for it).
    void checkEnded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void TntFormCreate();
    void PlaceVersions();
    void PageArrived(const std::optional<QByteArray>& page);

    AppContext& context_;
    BackgroundFetch* IdHTTP1 = nullptr;
    DownloadTimeouts timeouts_;
};

}  // namespace velmora
