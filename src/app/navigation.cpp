#include "app/navigation.h"

#include "app/app_context.h"
#include "app/controls.h"
#include "app/main_window.h"

namespace velmora {

const QList<NavItemSpec>& NavItems() {
    static const QList<NavItemSpec> items = {
        {1, "Img_smxx", "lbl_smxx", "声母学习", "8", "h8", "8", 22, "smxx"},
        {1, "Img_ymxx", "lbl_ymxx", "韵母学习", "9", "h17", "17", 102, "ymxx"},
        {1, "Img_pd", "lbl_pd", "拼读练习", "10", "h16", "16", 190, "pd"},
        {2, "Img_ktsz", "lbl_ktsz", "看图识字", "11", "h4", "4", 14, "ktsz"},
        {2, "Img_dzxx", "lbl_dzxx", "单字学习", "12", "h3", "3", 81, "dzxx"},
        {2, "Img_pyzh", "lbl_pyzh", "拼音转换", "23", "h1", "1", 147, "pyzh"},
        {2, "Img_xxhz", "lbl_xxhz", "学写汉字", "13", "h6", "6", 215, "xxhz"},
        {2, "Img_hsk", "lbl_hsk", "HSK词汇", "14", "h14", "14", 276, "hsk"},
        {3, "TntImage4", "lbl_kc", "日常对话", "22", "dh2", "dh1", 18, "dh"},
        {3, "img_lesson", "lbl_lesson", "汉语课程", "15", "h10", "10", 75, "kecheng"},
        {3, "img_pylx", "lbl_pylx", "朗读练习", "16", "h19", "19", 138, "pylx"},
        {3, "Img_zd", "lbl_zd", "汉英词典", "18", "h9", "9", 208, "zd"},
        {3, "Img_kyyd", "lbl_kyyd", "课外阅读", "19", "h15", "15", 266, "kyyd"},
        {4, "img_account", "lbl_Account", "申请账号", "30", "account2", "account", 15, "account"},
        {4, "img_online", "lbl_online", "在线学习", "31", "site2", "site", 93, ""},
    };
    return items;
}

NavigationColumn::NavigationColumn(MainWindow& main, QWidget* parent)
    : QObject(parent), main_(main) {
    static const char* const kTabImages[4] = {"Image1", "Image2", "Image3", "Image4"};
    static const char* const kTabLabels[4] = {"lbl_cj", "lbl_zj", "lbl_gj", "lbl_wl"};
    static const char* const kTabCaptions[4] = {"初级", "中级", "高级", "网络资源"};
    static const char* const kPanels[4] = {"pan1", "pan2", "pan3", "Pan4"};
    static const char* const kTabPictures[4] = {"class1", "class2", "class3", "class4"};
    for (int t = 0; t < 4; ++t) {
        auto* tab = new ImageControl(parent, QString::fromLatin1(kTabImages[t]),
                                     QString::fromLatin1(kTabPictures[t]));
        tab->setGeometry(6, 60 + 28 * t, 208, 28);
        tab->setCursor(Qt::PointingHandCursor);
        tabImages.append(tab);
        auto* label = new ClickLabel(parent, QString::fromLatin1(kTabLabels[t]),
                                     QString::fromUtf8(kTabCaptions[t]));
        label->setGeometry(60, 66 + 28 * t, 140, 18);
        label->setCursor(Qt::PointingHandCursor);
        tabLabels.append(label);
        connect(tab, &ImageControl::clicked, this, [this, t] { LevelTabClick(t + 1); });
        connect(label, &ClickLabel::clicked, this, [this, t] { LevelTabClick(t + 1); });

        auto* panel = new QWidget(parent);
        panel->setObjectName(QString::fromLatin1(kPanels[t]));
        panel->setGeometry(6, 88, 208, 340);
        panel->setMouseTracking(true);
        panel->setVisible(t == 0);
        panels.append(panel);
        auto* arrow = new ImageControl(panel, QStringLiteral("jiantou%1").arg(t + 1),
                                       QStringLiteral("jiantou"));
        arrow->resize(12, 16);
        arrows.append(arrow);
    }
    for (const NavItemSpec& spec : NavItems()) {
        QWidget* panel = panels[spec.group - 1];
        NavItem it;
        it.spec = &spec;
        it.icon = new ImageControl(panel, QString::fromLatin1(spec.icon),
                                   QString::fromLatin1(spec.normal));
        it.icon->setGeometry(70, spec.arrow - 6, 48, 48);
        it.icon->setCursor(Qt::PointingHandCursor);
        it.label = new ClickLabel(panel, QString::fromLatin1(spec.label),
                                  QString::fromUtf8(spec.caption));
        it.label->setGeometry(30, spec.arrow + 44, 148, 18);
        it.label->setAlignment(Qt::AlignHCenter);
        it.label->setCursor(Qt::PointingHandCursor);
        items.append(it);
    }
    for (NavItem& it : items) {
        NavItem* p = &it;
        connect(it.icon, &ImageControl::clicked, this, [this, p] { ItemClick(*p); });
        connect(it.label, &ClickLabel::clicked, this, [this, p] { ItemClick(*p); });
    }
    static const int kDefaultArrows[4] = {22, 14, 18, 15};
    for (int t = 0; t < 4; ++t) arrows[t]->move(40, kDefaultArrows[t] + 16);
}

NavItem* NavigationColumn::item(const QString& iconName) {
    for (NavItem& it : items) {
        if (iconName == QLatin1String(it.spec->icon)) return &it;
    }
    return nullptr;
}

void NavigationColumn::LevelTabClick(int tab) {
    static const char* const kDefaultPages[4] = {"smxx", "ktsz", "dh", "account"};
    AppContext& ctx = main_.context();
    if (ctx.CurrentLevelTab == QString::number(tab)) return;
    for (int t = 0; t < 4; ++t) panels[t]->setVisible(t == tab - 1);
    ctx.CurrentLevelTab = QString::number(tab);
    main_.ShowPage(QString::fromLatin1(kDefaultPages[tab - 1]));
    main_.relayout();
}

void NavigationColumn::ItemClick(NavItem& item) {
    const QString page = QString::fromLatin1(item.spec->page);
    if (!page.isEmpty()) main_.ShowPage(page);
}

}  // namespace velmora
