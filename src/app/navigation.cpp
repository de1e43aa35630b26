/*
 * Builds the navigation column's four level tabs, their panels, arrows and module items, wires
 * them and the toolbar icons to handlers, and mirrors a nav::NavigationModel onto the widgets.
 * Each click or pointer move first updates the model, then Sync copies the model's pictures,
 * caption colours and arrow tops onto the controls. Tab clicks also move the tabs, re-lay the
 * panels, play a click sound and open pages through MainWindow. The model holds references to the
 * context's HighlightedItemId and CurrentLevelTab, so its state is shared with the rest of the
 * program.
 */
#include "app/navigation.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>

#include "app/app_context.h"
#include "app/controls.h"
#include "app/main_window.h"
#include "app/page.h"
#include "app/page_registry.h"
#include "app/splash.h"
#include "app/theme.h"
#include "app/window_frame.h"

namespace velmora {

namespace {

// Column geometry in pixels: the column's x and width, a tab's height, Image1's fixed top, the
// height of a module row (and of an arrow) and the square icon size.
constexpr int kColumnLeft = 6;
constexpr int kColumnWidth = 208;
constexpr int kTabHeight = 28;
constexpr int kFirstTabTop = 60;
constexpr int kRowHeight = 44;
constexpr int kIconSize = 36;

}  // namespace

NavPanel::NavPanel(QWidget* parent, const QString& objectName) : QWidget(parent) {
    setObjectName(objectName);
    // Tracking makes mouseMoveEvent fire with no button held, so moving over a panel's empty
    // background reaches PanelMouseMove.
    setMouseTracking(true);
}

void NavPanel::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    emit mouseMoved();
}

QColor NavigationColumn::LabelColour(bool hovered) {
    return hovered ? theme::HoverBlue() : theme::Ink();
}

NavigationColumn::NavigationColumn(MainWindow& main, WindowFrame& frame)
    : QObject(&main),
      main_(main),
      frame_(frame),
      model_(main.context().HighlightedItemId, main.context().CurrentLevelTab) {
    // CreateTabs must come first: CreateItems puts each item into panels[group - 1], and
    // ShowTabLooks and Sync read the tab, arrow and item lists built before them.
    CreateTabs(&main);
    CreateItems();
    BindToolbar();
    ShowTabLooks();
    Sync();
}

void NavigationColumn::CreateTabs(QWidget* parent) {
    QFont tabFont = parent->font();
    tabFont.setPointSizeF(9.5);
    tabFont.setBold(true);
    const QList<nav::TabSpec>& tabs = nav::Tabs();
    // The start-up layout is the one for tab 1 open, with Image2..Image4 stacked at the bottom
    // above Image23; with Image23 at 500, Image2 sits at 416, Image3 at 444 and Image4 at 472.
    const nav::TabTops tops = nav::OpenedTabTops(1, frame_.Image23->y());
    const int imageTops[4] = {kFirstTabTop, tops.Image2, tops.Image3, tops.Image4};
    const int labelTops[4] = {kFirstTabTop + 6, tops.lbl_zj, tops.lbl_gj, tops.lbl_wl};
    for (int t = 0; t < 4; ++t) {
        const nav::TabSpec& spec = tabs[t];
        auto* panel = new NavPanel(parent, QString::fromLatin1(spec.panel));
        // Only the first panel starts visible, to match that layout; LevelTabClick switches the
        // visible panel later.
        panel->setVisible(t == 0);
        panels.append(panel);
        // Tab numbers are 1-based in the handlers and the model while list indices are 0-based,
        // hence t + 1.
        connect(panel, &NavPanel::mouseMoved, this, [this, t] { PanelMouseMove(t + 1); });

        auto* arrow = new ImageControl(panel, QStringLiteral("jiantou%1").arg(t + 1),
                                       QStringLiteral("jiantou"));
        // The arrow lets pointer events through, so moves over it still reach its panel's hover
        // handling.
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        arrows.append(arrow);
    }
    // Tabs after the panels, so that they stay above them.
    for (int t = 0; t < 4; ++t) {
        const nav::TabSpec& spec = tabs[t];
        auto* tab = new ImageControl(parent, QString::fromLatin1(spec.image));
        tab->setGeometry(kColumnLeft, imageTops[t], kColumnWidth, kTabHeight);
        tab->setCursor(Qt::PointingHandCursor);
        tabImages.append(tab);
        auto* label = new ClickLabel(parent, QString::fromLatin1(spec.label),
                                     QString::fromUtf8(spec.caption));
        label->setGeometry(kColumnLeft + 34, labelTops[t], 150, 16);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setFont(tabFont);
        label->setCursor(Qt::PointingHandCursor);
        tabLabels.append(label);
        // The picture and its caption both open the tab, so either can be clicked.
        connect(tab, &ImageControl::clicked, this, [this, t] { LevelTabClick(t + 1); });
        connect(label, &ClickLabel::clicked, this, [this, t] { LevelTabClick(t + 1); });
    }
    // Panels are placed only now because their tops and heights come from the tab positions just
    // set.
    layoutPanels();
}

void NavigationColumn::CreateItems() {
    QFont itemFont = main_.font();
    itemFont.setPointSizeF(10);
    const QList<nav::ItemSpec>& specs = nav::Items();
    for (int i = 0; i < specs.size(); ++i) {
        const nav::ItemSpec& spec = specs[i];
        // spec.group is 1..4 and picks that level tab's panel; the item's controls become the
        // panel's children and show or hide with it.
        NavPanel* panel = panels[spec.group - 1];
        NavItem it;
        it.spec = &spec;
        it.icon = new ImageControl(panel, QString::fromLatin1(spec.icon),
                                   QString::fromLatin1(spec.normal));
        // The icon is centred in its 44 px row: its top is the row top plus (44 - 36) / 2 = 4, so
        // the item with arrow 102 gets its icon at 106.
        it.icon->setGeometry(12, spec.arrow + (kRowHeight - kIconSize) / 2, kIconSize, kIconSize);
        it.icon->setCursor(Qt::PointingHandCursor);
        it.label =
            new ClickLabel(panel, QString::fromLatin1(spec.label), QString::fromUtf8(spec.caption));
        // The caption fills the rest of the row, starting right of the icon and 208 - 12 - 36 - 8
        // = 152 px wide.
        it.label->setGeometry(12 + kIconSize, spec.arrow, kColumnWidth - 12 - kIconSize - 8,
                              kRowHeight);
        it.label->setIndent(10);
        it.label->setWordWrap(true);
        it.label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        it.label->setFont(itemFont);
        it.label->setCursor(Qt::PointingHandCursor);
        items.append(it);

        connect(it.icon, &ImageControl::clicked, this, [this, i] { ItemClick(i); });
        connect(it.label, &ClickLabel::clicked, this, [this, i] { ItemClick(i); });
        connect(it.icon, &ImageControl::mouseMoved, this, [this, i] { ItemMouseMove(i); });
        // Moving over the practice item's caption only turns that caption blue, with no highlight
        // picture or hint; every other caption reacts like its icon.
        if (QLatin1String(spec.label) == QLatin1String("lbl_pylx")) {
            connect(it.label, &ClickLabel::mouseMoved, this, &NavigationColumn::lbl_pylxMouseMove);
        } else {
            connect(it.label, &ClickLabel::mouseMoved, this, [this, i] { ItemMouseMove(i); });
        }
    }
}

void NavigationColumn::BindToolbar() {
    // Index i is used both into nav::Tools() and into the model's tool pictures, so
    // frame_.toolbarIcons must list the icons in nav::Tools() order and have no more of them.
    for (int i = 0; i < frame_.toolbarIcons.size(); ++i) {
        ImageControl* icon = frame_.toolbarIcons[i];
        connect(icon, &ImageControl::mouseMoved, this, [this, i] { ToolMouseMove(i); });
        connect(icon, &ImageControl::clicked, this, [this, i] { ToolClick(i); });
    }
    connect(frame_.Img21, &ImageControl::mouseMoved, this, &NavigationColumn::Img21MouseMove);
    connect(frame_.Imgd11, &ImageControl::mouseMoved, this, &NavigationColumn::Imgd11MouseMove);
}

NavItem* NavigationColumn::item(const QString& iconName) {
    // Looks up the icon's object name in nav::Items() and returns nullptr for a name not in the
    // table.
    const int index = nav::ItemIndex(iconName);
    return index < 0 ? nullptr : &items[index];
}

void NavigationColumn::layoutPanels() {
    for (int t = 0; t < 4; ++t) {
        const int top = tabImages[t]->y() + kTabHeight;
        // Each panel fills the gap from under its tab to the next tab's top, the last one down to
        // Image23, with the height clamped at 0; with tab 1 at 60 and Image2 at 416, panel 1 spans
        // 88 to 416.
        const int bottom = t < 3 ? tabImages[t + 1]->y() : frame_.Image23->y();
        panels[t]->setGeometry(kColumnLeft, top, kColumnWidth, qMax(0, bottom - top));
    }
}

void NavigationColumn::layoutTabs(const QString& openTab, int image23Top) {
    ClickLabel* lbl_zj = tabLabels[1];
    ClickLabel* lbl_gj = tabLabels[2];
    ClickLabel* lbl_wl = tabLabels[3];
    ImageControl* Image2 = tabImages[1];
    ImageControl* Image3 = tabImages[2];
    ImageControl* Image4 = tabImages[3];
    // Moves only the tabs other than openTab, bottom-up, each 28 px above the one below it, with
    // lbl_wl 21 px above Image23; panels are not re-laid here, so layoutPanels must follow for
    // them to match.
    if (openTab != QLatin1String("4")) {
        lbl_wl->move(lbl_wl->x(), image23Top - 21);
        Image4->move(Image4->x(), lbl_wl->y() - 7);
    }
    if (openTab != QLatin1String("3")) {
        Image3->move(Image3->x(), Image4->y() - 28);
        lbl_gj->move(lbl_gj->x(), Image3->y() + 6);
    }
    if (openTab != QLatin1String("2")) {
        Image2->move(Image2->x(), Image3->y() - 28);
        lbl_zj->move(lbl_zj->x(), Image2->y() + 6);
    }
}

void NavigationColumn::ShowTabLooks() {
    // openTab() parses CurrentLevelTab. The open tab shows picture tabN_open and the OnTab caption
    // colour, so with tab 2 open it shows tab2_open and the others show tab1, tab3 and tab4 in
    // Ink.
    const int open = model_.openTab();
    for (int t = 0; t < 4; ++t) {
        const bool isOpen = (t + 1 == open);
        tabImages[t]->setPictureName(
            QStringLiteral("tab%1%2").arg(t + 1).arg(isOpen ? QStringLiteral("_open") : QString()));
        theme::SetTextColour(tabLabels[t], isOpen ? theme::OnTab() : theme::Ink());
    }
}

void NavigationColumn::Sync() {
    for (int i = 0; i < items.size(); ++i) {
        items[i].icon->setPictureName(model_.itemPicture(i));
        theme::SetTextColour(items[i].label, LabelColour(model_.labelHovered(i)));
    }
    for (int g = 1; g <= 4; ++g) {
        // Each arrow spans the panel less 2 px on each side; only its top changes, taken from the
        // model's arrow for its group.
        arrows[g - 1]->setGeometry(2, model_.arrow(g), kColumnWidth - 4, kRowHeight);
    }
    for (int i = 0; i < frame_.toolbarIcons.size(); ++i) {
        frame_.toolbarIcons[i]->setPictureName(model_.toolPicture(i));
    }
}

void NavigationColumn::ShowHint(const nav::HintSpec* hint) {
    // A null hint, as for items whose spec has none, leaves the hint line alone.
    if (!hint) return;
    QStringList ch;
    QStringList eng;
    // The hint texts are read from the main window's hint_ch and hint_eng lists on each call, so
    // HintText sees their current contents.
    for (int i = 0; i < main_.hint_ch->count(); ++i) ch.append(main_.hint_ch->item(i)->text());
    for (int i = 0; i < main_.hint_eng->count(); ++i) eng.append(main_.hint_eng->item(i)->text());
    // When HintText yields nothing (no language code, another code, or a list lacking the item),
    // the hint line keeps its text.
    if (const std::optional<QString> text =
            nav::HintText(*hint, main_.context().languageCode, ch, eng)) {
        main_.lbl_hint->setText(*text);
    }
}

void NavigationColumn::LevelTabClick(int tab) {
    // Re-clicking the open tab repositions nothing: tab 1 does nothing at all, and tabs 2..4 only
    // hide the flash lesson.
    const nav::NavigationModel::TabResult result = model_.clickTab(tab);
    if (result == nav::NavigationModel::TabResult::Nothing) return;
    if (result == nav::NavigationModel::TabResult::BlankOnly) {
        main_.HideFlashLesson();
        return;
    }
    // Tabs move before layoutPanels runs because panel geometry is derived from tab positions.
    const nav::TabTops tops = nav::OpenedTabTops(tab, frame_.Image23->y());
    tabImages[1]->move(tabImages[1]->x(), tops.Image2);
    tabImages[2]->move(tabImages[2]->x(), tops.Image3);
    tabImages[3]->move(tabImages[3]->x(), tops.Image4);
    tabLabels[1]->move(tabLabels[1]->x(), tops.lbl_zj);
    tabLabels[2]->move(tabLabels[2]->x(), tops.lbl_gj);
    tabLabels[3]->move(tabLabels[3]->x(), tops.lbl_wl);
    for (int t = 0; t < 4; ++t) panels[t]->setVisible(t == tab - 1);
    layoutPanels();
    ShowTabLooks();
    main_.context().sound.PlayClickSound(QStringLiteral("data\\mp3\\sound1.wav"));

    // The model has already reset this tab's group to its default item, so Sync shows that item
    // highlighted with the arrow beside it.
    Sync();
    const nav::TabSpec& spec = nav::Tabs()[tab - 1];
    const QString id = QString::fromLatin1(spec.page);
    // The tab's page is shown first; for tab 3, ItemClick then runs on item 8, which plays the
    // item sound and shows the same dh page again.
    main_.ShowPage(id);
    // The lessons tab also runs its default item (the dialogues) as if it were clicked.
    if (spec.runsDefaultItem) ItemClick(spec.defaultItem);
    // LevelTabEntry runs last, after any default-item click, and only when the registry has the
    // page.
    if (Page* page = main_.pages().page(id)) page->LevelTabEntry();
    if (tab >= 2) main_.HideFlashLesson();
}

void NavigationColumn::ItemClick(int index) {
    // The model moves the group's arrow and highlight to the item and records its id as
    // highlighted; Sync then draws that.
    model_.clickItem(index);
    Sync();
    const QString id = QString::fromLatin1(items[index].spec->page);
    // An empty page id means the item opens no page; the click sound still plays before the site
    // address opens.
    if (!id.isEmpty()) main_.ShowPage(id);
    main_.context().sound.PlayClickSound(QStringLiteral("data\\mp3\\sound2.wav"));
    if (id.isEmpty()) {
        // An item without a page is the link to the web site.
        AppContext& context = main_.context();
        OpenSiteAddress(context.platform(), context.site().webSite, QStringLiteral("web"));
    } else if (Page* page = main_.pages().page(id)) {
        // NavigationEntry runs after ShowPage, so the page is already on screen.
        page->NavigationEntry();
    }
}

void NavigationColumn::ItemMouseMove(int index) {
    // The model recolours the group's captions and highlight first, then the hint is shown from
    // the item spec, and Sync redraws.
    model_.hoverItem(index);
    ShowHint(items[index].spec->hint);
    Sync();
}

void NavigationColumn::lbl_pylxMouseMove() {
    model_.hoverPracticeLabel();
    Sync();
}

void NavigationColumn::PanelMouseMove(int group) {
    model_.hoverPanel(group);
    Sync();
}

void NavigationColumn::ToolMouseMove(int index) {
    // Unlike items, the hint is shown before the model records the hover; it comes from the same
    // nav::Tools() index.
    ShowHint(&nav::Tools()[index].hint);
    model_.hoverTool(index);
    Sync();
}

void NavigationColumn::Img21MouseMove() {
    model_.hoverToolbarStrip();
    Sync();
}

void NavigationColumn::Imgd11MouseMove() {
    // Crossing the title strip resets the window buttons, turns every caption black, drops the
    // highlight and shows the welcome hint.
    frame_.ResetWindowButtons(true);
    model_.hoverTitleStrip();
    ShowHint(&nav::WelcomeHint());
    Sync();
}

void NavigationColumn::ToolClick(int index) {
    AppContext& context = main_.context();
    // Cases follow nav::Tools() order: options dialog, update window, web site, support e-mail
    // address, about box and help; any other index does nothing.
    switch (index) {
        case 0:
            main_.ShowOptionsDialog();
            break;
        case 1:
            main_.ShowUpdateWindow();
            break;
        case 2:
            OpenSiteAddress(context.platform(), context.site().webSite, QStringLiteral("web"));
            break;
        case 3:
            OpenSiteAddress(context.platform(), context.site().supportMailto(),
                            QStringLiteral("email"));
            break;
        case 4:
            Tsplash::ShowAboutBox();
            break;
        case 5:
            main_.ShowHelp();
            break;
        default:
            break;
    }
}

}  // namespace velmora
