// Every label and button of every page shows its whole text, over the real data set, at the
// window size this run is given (VELMORA_FIT_SIZE, "WIDTHxHEIGHT"; ctest runs it at several
// sizes and at 200 % scale). Pages are found in the page registry and walked through every
// state a learner reaches with their grids, lists and mode buttons, so a page added later
// is covered without a line here.
#include <QAbstractButton>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QtTest>
#include <functional>

#include "app/controls.h"
#include "app/page.h"
#include "app/page_registry.h"
#include "app/startup.h"
#include "pages/pronunciation/page_fixture.h"

using namespace velmora;

namespace {

// "1280x800" gives 1280x800. A missing or non-numeric part becomes 0, so "1280" alone gives
// 1280x0.
QSize FitSize() {
    const QStringList parts = qEnvironmentVariable("VELMORA_FIT_SIZE", "1024x768").split('x');
    return QSize(parts.value(0).toInt(), parts.value(1).toInt());
}

// A label or button always gets its quoted text added, so the class name is used only for an
// unnamed widget of another kind.
QString Name(const QWidget* w) {
    QString name = w->objectName();
    if (const auto* label = qobject_cast<const QLabel*>(w)) name += " \"" + label->text() + "\"";
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        name += " \"" + button->text() + "\"";
    return name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name;
}

// These are the widgets the overlap check compares: labels that show text, every button, and image
// controls whose pointing-hand cursor marks them as clickable.
bool IsClickable(const QWidget* w) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty();
    if (qobject_cast<const QAbstractButton*>(w)) return true;
    if (qobject_cast<const ImageControl*>(w)) return w->cursor().shape() == Qt::PointingHandCursor;
    return false;
}

// Whether w lies inside a scroll area's content (which may be larger than what shows).
bool InScrollContent(const QWidget* w, const QWidget* page) {
    // Stops at the page, so a scroll area that holds the page itself does not count.
    for (const QWidget* p = w->parentWidget(); p && p != page; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(p)) return true;
    }
    return false;
}

}  // namespace

class FitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::PageFixture> f_;
    // The chain of choices that led to the state under test, such as a mode's text followed by the
    // chosen cells; each failure message prints it.
    QString state_;
    // Summed over all pages and all language rows.
    int checks_ = 0;

    // QFAIL returns only from fail itself, so check goes on scanning after a failure, while walk
    // and the test stop by asking QTest::currentTestFailed.
    void fail(const QString& what) {
        QFAIL(qPrintable(QStringLiteral("%1 at %2x%3, %4: %5")
                             .arg(f_->window->currentPageId())
                             .arg(f_->window->width())
                             .arg(f_->window->height())
                             .arg(state_, what)));
    }

    // The page as it stands now.
    void check(QWidget* page) {
        ++checks_;
        // Layouts settle on their pending requests, as before the next paint.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QHash<QWidget*, QList<QWidget*>> clickableByParent;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(page) || w->width() <= 0) continue;
            // Content inside a scroll area may extend past its viewport; direct children of the
            // page are checked just below instead.
            const bool inContent = InScrollContent(w, page);
            // Inside its parent: nothing is cut by the edge of what holds it.
            if (!inContent && w->parentWidget() != page &&
                !w->parentWidget()->rect().contains(w->geometry())) {
                fail(Name(w) + " reaches beyond " + Name(w->parentWidget()));
            }
            // The page's direct ImageControl is exempt here. Others fail only past the right or
            // bottom edge; QRect::right() is x + width - 1, so a child 1024 wide at x 0 fits a
            // 1024 page and one 1025 wide does not.
            if (w->parentWidget() == page && !page->rect().contains(w->geometry()) &&
                w->objectName() !=
                    page->findChild<ImageControl*>(QString(), Qt::FindDirectChildrenOnly)
                        ->objectName()) {
                if (w->geometry().right() > page->width() ||
                    w->geometry().bottom() > page->height()) {
                    fail(Name(w) + " reaches beyond the page");
                }
            }
            if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
                // A word-wrapped label needs only the height its text takes at its current width;
                // its width need is 0, so it can never fail on width.
                const QSize need = label->wordWrap()
                                       ? QSize(0, label->heightForWidth(label->width()))
                                       : label->sizeHint();
                if (need.width() > label->width() || need.height() > label->height()) {
                    fail(QStringLiteral("%1 needs %2x%3, has %4x%5")
                             .arg(Name(label))
                             .arg(need.width())
                             .arg(need.height())
                             .arg(label->width())
                             .arg(label->height()));
                }
            }
            if (auto* button = qobject_cast<QAbstractButton*>(w);
                button && !button->text().isEmpty()) {
                const QSize need = button->sizeHint();
                // Buttons get 2 pixels of height slack: a hint of 30 passes on a 28-pixel button
                // and fails on 27.
                if (need.width() > button->width() || need.height() > button->height() + 2) {
                    fail(QStringLiteral("%1 needs %2x%3, has %4x%5")
                             .arg(Name(button))
                             .arg(need.width())
                             .arg(need.height())
                             .arg(button->width())
                             .arg(button->height()));
                }
            }
            if (auto* grid = qobject_cast<StringGrid*>(w)) {
                for (int c = 0; c < grid->columnCount(); ++c) {
                    for (int r = 0; r < grid->rowCount(); ++r) {
                        const QString text = grid->cell(c, r);
                        if (text.isEmpty()) continue;
                        const QRect cell = grid->visualRect(grid->model()->index(r, c));
                        const QFontMetrics fm(grid->font());
                        // A cell's text needs 4 pixels of margin, so 60 pixels of text needs a
                        // cell at least 64 wide. A cell lying partly or wholly outside the
                        // viewport also counts as cut.
                        if (fm.horizontalAdvance(text) + 4 > cell.width() ||
                            fm.height() > cell.height() + 2 ||
                            !grid->viewport()->rect().contains(cell)) {
                            fail(QStringLiteral("%1 cell \"%2\" is cut").arg(Name(grid), text));
                        }
                    }
                }
            }
            // Nothing scrolls sideways; boxes that must show their whole text do.
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
                if (area->horizontalScrollBar()->maximum() > 0)
                    fail(Name(area) + " scrolls sideways");
                // "showsWhole" marks boxes that must not scroll vertically either.
                if (area->property("showsWhole").toBool() &&
                    area->verticalScrollBar()->maximum() > 0) {
                    fail(Name(area) + " does not show its whole content");
                }
                if (auto* scroll = qobject_cast<QScrollArea*>(area);
                    scroll && scroll->widget() && scroll->property("showsWhole").toBool()) {
                    for (QWidget* child : scroll->widget()->findChildren<QWidget*>()) {
                        // bottom() is y + height - 1, so a child at y 0 and 100 high fits a
                        // 100-pixel viewport exactly.
                        if (child->isVisibleTo(scroll->widget()) &&
                            child->geometry().bottom() >= scroll->viewport()->height()) {
                            fail(Name(child) + " is below what " + Name(scroll) + " shows");
                        }
                    }
                }
            }
            // Grouped by parent, so only siblings are compared for overlap.
            if (IsClickable(w)) clickableByParent[w->parentWidget()].append(w);
        }
        // No control covers another (a speaker over a word, a word over its neighbour).
        for (const QList<QWidget*>& siblings : std::as_const(clickableByParent)) {
            for (int a = 0; a < siblings.size(); ++a) {
                for (int b = a + 1; b < siblings.size(); ++b) {
                    // Each pair is compared once. Rectangles that only touch do not intersect:
                    // (0,0,10,10) and (10,0,10,10) pass.
                    if (siblings[a]->geometry().intersects(siblings[b]->geometry())) {
                        fail(Name(siblings[a]) + " covers " + Name(siblings[b]));
                    }
                }
            }
        }
    }

    // Every state the page's grids and lists lead to, one chooser after the other in
    // reading order (the spelling page's grid, then its list).
    void walk(QWidget* page, int depth) {
        QList<QAbstractItemView*> choosers;
        // Gathered again at every depth, because a choice can show or hide other views.
        for (QAbstractItemView* v : page->findChildren<QAbstractItemView*>()) {
            if (v->isVisibleTo(page) &&
                (qobject_cast<StringGrid*>(v) || qobject_cast<ListBox*>(v))) {
                choosers.append(v);
            }
        }
        // Left to right, so depth picks the chooser at that position. Equal x positions have no
        // fixed order.
        std::sort(choosers.begin(), choosers.end(),
                  [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        // The recursion ends once depth passes the visible choosers.
        if (depth >= choosers.size()) return;
        QAbstractItemView* view = choosers[depth];
        // Each choice builds its state from the same parent path; the path is restored at the end.
        const QString where = state_;
        if (auto* grid = qobject_cast<StringGrid*>(view)) {
            for (int c = 0; c < grid->columnCount(); ++c) {
                for (int r = 0; r < grid->rowCount(); ++r) {
                    // Cells that cannot be chosen are neither checked nor walked further. With 3
                    // choosable cells and a 4-item list, one mode gives 3 + 3 × 4 = 15 checks.
                    if (!grid->choose(c, r)) continue;
                    state_ = where + " " + grid->cell(c, r);
                    check(page);
                    if (QTest::currentTestFailed()) return;
                    walk(page, depth + 1);
                    if (QTest::currentTestFailed()) return;
                }
            }
        } else if (auto* list = qobject_cast<ListBox*>(view)) {
            for (int i = 0; i < list->count(); ++i) {
                list->choose(i);
                state_ = where + " " + list->item(i)->text();
                check(page);
                if (QTest::currentTestFailed()) return;
                walk(page, depth + 1);
                if (QTest::currentTestFailed()) return;
            }
        }
        state_ = where;
    }

private slots:
    void initTestCase() {
        const QString data = QStringLiteral(VELMORA_TEST_DATA_DIR);
        // Without the data set, which is detected by one known file, the whole test is skipped
        // rather than failed.
        if (!QFileInfo(data + QStringLiteral("/mp3/bo1.mp3")).isFile()) {
            QSKIP(qPrintable("no data set at " + data));
        }
        f_ = std::make_unique<testing::PageFixture>();
        // The data set is linked into the fixture's folder, not copied.
        QVERIFY(QFile::link(data, f_->folder.path(QStringLiteral("data"))));
        f_->start(FitSize());
        // Started without language files, the window shows its captions as designed; the
        // language actions find the built files from now on.
        QVERIFY(QFile::link(QStringLiteral(VELMORA_PROGRAM_DIR "/language"),
                            f_->folder.path(QStringLiteral("language"))));
    }

    // In the captions as designed, then in every interface language.
    void everyPageShowsItsWholeText_data() {
        QTest::addColumn<int>("language");
        // One row for the captions as designed, then one per language file.
        QTest::newRow("as designed") << int(LanguageAction::None);
        for (const LanguageAction action :
             {LanguageAction::English, LanguageAction::SimplifiedChinese,
              LanguageAction::TraditionalChinese, LanguageAction::Japanese}) {
            QTest::newRow(qPrintable(LanguageFileName(action))) << int(action);
        }
    }
    void everyPageShowsItsWholeText() {
        QFETCH(int, language);
        MainWindow& w = *f_->window;
        // The fixture is created once in initTestCase, so each row starts from the window as the
        // previous row left it.
        if (language != int(LanguageAction::None)) {
            QVERIFY(w.RunLanguageAction(LanguageAction(language)));
        }
        for (const QString& id : w.pages().ids()) {
            w.ShowPage(id);
            Page* page = w.pages().page(id);
            // Puts the page into its entered state, as when the user navigates to it.
            page->NavigationEntry();
            QWidget* widget = page->widget();
            state_ = QStringLiteral("entered");
            check(widget);
            // Stops at the first page that fails.
            if (QTest::currentTestFailed()) return;
            // Each mode of the page (its checkable, mutually exclusive buttons), each walked.
            QList<QAbstractButton*> modes;
            for (QAbstractButton* b : widget->findChildren<QAbstractButton*>()) {
                if (b->isVisibleTo(widget) && b->isCheckable() && b->autoExclusive())
                    modes.append(b);
            }
            // A null entry stands for a page without modes, so that page is still walked once.
            if (modes.isEmpty()) modes.append(nullptr);
            for (QAbstractButton* mode : modes) {
                if (mode) mode->click();
                // A page without modes starts its path empty.
                state_ = mode ? mode->text() : QString();
                walk(widget, 0);
                if (QTest::currentTestFailed()) return;
            }
        }
        // Guards against a run that checked nothing, such as one with no registered pages.
        QVERIFY(checks_ > 0);
    }
};

QTEST_MAIN(FitTest)
#include "fit_test.moc"
