/*
 * Shows help pages stored in a CHM archive in a Qt text browser. ChmArchive opens the file through
 * chm_lib and returns whole entries by path. HelpBrowser names pages with chm: URLs, loads each
 * page, style sheet and picture from the archive in loadResource, and passes other links to the
 * platform. HelpViewer builds a window around one browser and shares the archive with it through a
 * shared pointer. Create returns null when the archive did not open, so a viewer never exists
 * without one.
 */
#include "app/help_viewer.h"

#include "app/theme.h"

#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QSvgRenderer>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "services/platform.h"

extern "C" {
#include <chm_lib.h>
}

namespace velmora {

namespace {

// The URL scheme that marks a link as an archive entry; links with any other scheme go to the
// platform.
const QString kScheme = QStringLiteral("chm");

// Pictures are drawn at twice their size so that they stay sharp on scaled screens.
QImage RenderSvg(const QByteArray& bytes) {
    QSvgRenderer renderer(bytes);
    // SVG that cannot be parsed gives a null image.
    if (!renderer.isValid()) return QImage();
    constexpr int kScale = 2;
    // The image holds twice the default size in pixels and, with device pixel ratio 2, lays out at
    // the default size: a 100x40 picture becomes 200x80 pixels shown as 100x40.
    QImage image(renderer.defaultSize() * kScale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    image.setDevicePixelRatio(kScale);
    return image;
}

}  // namespace

ChmArchive::ChmArchive(const QString& path) {
    // A missing file leaves file_ null without calling chm_open, and read then returns nothing for
    // any path.
    if (!QFile::exists(path)) return;
    file_ = chm_open(QFile::encodeName(path).constData());
}

ChmArchive::~ChmArchive() {
    if (file_) chm_close(file_);
}

std::optional<QByteArray> ChmArchive::read(const QString& path) const {
    if (!file_) return std::nullopt;
    QString inner = path;
    // Entry paths start with a slash, so one is added: welcome.htm is looked up as /welcome.htm.
    if (!inner.startsWith(QLatin1Char('/'))) inner.prepend(QLatin1Char('/'));
    chmUnitInfo unit{};
    if (chm_resolve_object(file_, inner.toUtf8().constData(), &unit) != CHM_RESOLVE_SUCCESS) {
        return std::nullopt;
    }
    // The buffer is sized from the entry's recorded length, and the entry is read in one call.
    QByteArray bytes(static_cast<qsizetype>(unit.length), Qt::Uninitialized);
    // An empty entry comes back as empty bytes, not as a failure.
    if (unit.length == 0) return bytes;
    const LONGINT64 got =
        chm_retrieve_object(file_, &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                            static_cast<LONGINT64>(unit.length));
    // A short read counts as failure, so callers never receive partly filled bytes.
    if (got != static_cast<LONGINT64>(unit.length)) return std::nullopt;
    return bytes;
}

HelpBrowser::HelpBrowser(std::shared_ptr<const ChmArchive> archive, Platform& platform,
                         QWidget* parent)
    : QTextBrowser(parent), archive_(std::move(archive)), platform_(platform) {
    setObjectName(QStringLiteral("HelpBrowser"));
    // With automatic link following off, every click goes through FollowLink, which chooses
    // between the archive and the platform.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HelpBrowser::FollowLink);
}

QUrl HelpBrowser::TopicUrl(const QString& topic) {
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(topic.startsWith(QLatin1Char('/')) ? topic : QLatin1Char('/') + topic);
    return url;
}

void HelpBrowser::FollowLink(const QUrl& link) {
    // Relative links resolve against the current page: pics/a.htm from chm:/help/b.htm becomes
    // chm:/help/pics/a.htm.
    const QUrl url = link.isRelative() ? source().resolved(link) : link;
    if (url.scheme() == kScheme) {
        // The entry is read here only to check that it exists; a link to a missing entry is
        // ignored and the page stays.
        if (archive_->read(url.path())) setSource(url);
        return;
    }
    platform_.openUrl(url.toString());
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    // Resources outside the chm scheme get an empty QVariant, so nothing is loaded from elsewhere.
    if (url.scheme() != kScheme) return QVariant();
    const std::optional<QByteArray> bytes = archive_->read(url.path());
    if (!bytes) return QVariant();
    switch (type) {
        case QTextDocument::HtmlResource:
        case QTextDocument::StyleSheetResource:
            // Pages and style sheets are decoded as UTF-8, whatever charset the page declares.
            return QString::fromUtf8(*bytes);
        case QTextDocument::ImageResource:
            if (url.path().endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
                return RenderSvg(*bytes);
            }
            return QImage::fromData(*bytes);
        default:
            // Other resource types get the raw bytes.
            return *bytes;
    }
}

HelpViewer* HelpViewer::Create(const QString& chmPath, Platform& platform, QWidget* owner) {
    auto archive = std::make_shared<const ChmArchive>(chmPath);
    // Returns null when the archive cannot be opened, so callers must check before showing a
    // window.
    if (!archive->isOpen()) return nullptr;
    return new HelpViewer(std::move(archive), platform, owner);
}

HelpViewer::HelpViewer(std::shared_ptr<const ChmArchive> archive, Platform& platform,
                       QWidget* owner)
    : QWidget(owner, Qt::Window), archive_(std::move(archive)) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Velmora Help"));
    resize(900, 680);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("HelpBar"));
    bar->setAutoFillBackground(true);
    // The bar fills its own background with the dark-frame palette, which gives its buttons light
    // text.
    bar->setPalette(theme::OnDarkPalette(bar->palette()));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 6, 8, 6);
    barLayout->setSpacing(4);
    auto button = [bar, barLayout](const QString& name, const QString& text) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(text);
        b->setCursor(Qt::PointingHandCursor);
        b->setAutoRaise(true);
        barLayout->addWidget(b);
        return b;
    };
    back_ = button(QStringLiteral("HelpBack"), QStringLiteral("\u2190  Back"));
    forward_ = button(QStringLiteral("HelpForward"), QStringLiteral("Forward  \u2192"));
    QToolButton* contents = button(QStringLiteral("HelpContents"), QStringLiteral("Contents"));
    barLayout->addStretch(1);
    layout->addWidget(bar);

    browser_ = new HelpBrowser(archive_, platform, this);
    browser_->setFrameShape(QFrame::NoFrame);
    browser_->document()->setDocumentMargin(24);
    layout->addWidget(browser_, 1);

    // Both history buttons start disabled and from then on follow the browser's backwardAvailable
    // and forwardAvailable signals.
    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QWidget::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QWidget::setEnabled);
    // Contents shows welcome.htm; if the archive lacks it, ShowTopic returns false and the page
    // stays.
    connect(contents, &QToolButton::clicked, this,
            [this] { ShowTopic(QStringLiteral("welcome.htm")); });
}

bool HelpViewer::ShowTopic(const QString& topic) {
    const QUrl url = HelpBrowser::TopicUrl(topic);
    // A topic missing from the archive leaves the current page shown and returns false.
    if (!archive_->read(url.path())) return false;
    browser_->setSource(url);
    return true;
}

}  // namespace velmora
