#pragma once

#include <QByteArray>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

struct chmFile;
class QToolButton;

namespace velmora {

class Platform;

// A compiled HTML help file (CHM), read with chmlib.
class ChmArchive {
public:
    explicit ChmArchive(const QString& path);
    ~ChmArchive();
    ChmArchive(const ChmArchive&) = delete;
    ChmArchive& operator=(const ChmArchive&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    // The bytes of a file inside the archive ("welcome.htm", "/art/h8.svg"), or nothing.
    std::optional<QByteArray> read(const QString& path) const;

private:
    chmFile* file_ = nullptr;
};

// A text browser whose pages, style sheets and pictures come from a CHM archive. Pages
// live under the "chm" scheme ("chm:///welcome.htm"); links to other schemes go to the
// desktop through the platform.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    HelpBrowser(std::shared_ptr<const ChmArchive> archive, Platform& platform, QWidget* parent);

    static QUrl TopicUrl(const QString& topic);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void FollowLink(const QUrl& url);

    std::shared_ptr<const ChmArchive> archive_;
    Platform& platform_;
};

// The help window: back, forward and contents buttons over the browser.
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // A viewer over the help file, or nullptr when the file cannot be opened.
    static HelpViewer* Create(const QString& chmPath, Platform& platform, QWidget* owner);

    // Shows a topic of the file; false (and nothing shown) when the file lacks it.
    bool ShowTopic(const QString& topic);

    HelpBrowser* browser() const { return browser_; }

private:
    HelpViewer(std::shared_ptr<const ChmArchive> archive, Platform& platform, QWidget* owner);

    std::shared_ptr<const ChmArchive> archive_;
    HelpBrowser* browser_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* forward_ = nullptr;
};

}  // namespace velmora
