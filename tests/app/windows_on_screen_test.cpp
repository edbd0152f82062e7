// Every window of the program on the screen the platform gives (ctest runs
// this on laptop screens of 1366×768 and 1280×720 as well), in the default
// font and in an 11 pt one: each window's frame and every button lie on the
// screen, a button inside a scroll area through the area, and no grid cell
// holding an amount is shown cut.

#include "application_font.h"
#include "window_cases.h"
#include "wired_window.h"

#include "cell_alignment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTableView>

#include <gtest/gtest.h>

using app_test::WindowCase;

namespace {

QString rectText(const QRect& r)
{
    return QStringLiteral("%1x%2 at (%3,%4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The scroll area between a widget and its window, if any.
const QScrollArea* scrollAreaAround(const QWidget* w, const QWidget* top)
{
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (auto* area = qobject_cast<const QScrollArea*>(p))
            if (area->widget() && area->widget()->isAncestorOf(w))
                return area;
    return nullptr;
}

class ScreenCheck {
public:
    QStringList faults;

    void window(QWidget* top)
    {
        const QRect screen = top->screen()->availableGeometry();
        const QRect frame = top->frameGeometry();
        if (!screen.contains(frame))
            faults << QStringLiteral("the frame %1 is not on the screen %2").arg(rectText(frame), rectText(screen));
        const QRect client = globalRect(top);
        for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(top) || qobject_cast<QTabBar*>(b->parentWidget()) ||
                b->inherits("QTableCornerButton"))
                continue;
            // A button inside a scroll area is reached by scrolling: the area
            // itself must be on the screen.
            const QScrollArea* area = scrollAreaAround(b, top);
            const QWidget* shown = area ? static_cast<const QWidget*>(area->viewport()) : b;
            const QRect where = globalRect(shown);
            if (!client.contains(where) || !screen.contains(where))
                faults << QStringLiteral("button \"%1\" %2 lies off the screen %3 or its window %4")
                              .arg(b->text().isEmpty() ? b->accessibleName() : b->text(), rectText(where),
                                   rectText(screen), rectText(client));
        }
        // The report grid's fixed panes show only the cells in the body's
        // margins; the body shows every other cell.
        for (QTableView* v : top->findChildren<QTableView*>())
            if (v->isVisibleTo(top) && !qobject_cast<QTableView*>(v->parentWidget()))
                amounts(v);
    }

private:
    // Each cell that holds an amount shows it whole: its text fits the cell
    // less the margins the item view keeps beside a text.
    void amounts(QTableView* v)
    {
        const QAbstractItemModel* m = v->model();
        if (!m)
            return;
        const int margin = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
        for (int r = 0; r < m->rowCount(); ++r) {
            if (v->isRowHidden(r))
                continue;
            for (int c = 0; c < m->columnCount(); ++c) {
                if (v->isColumnHidden(c) || v->columnWidth(c) <= 0)
                    continue;
                const QModelIndex index = m->index(r, c);
                // Measured as drawn, blanks before a number included.
                const QString text = index.data(Qt::DisplayRole).toString();
                if (text.trimmed().isEmpty() || !grid::looksNumeric(text))
                    continue;
                QFont font = v->font();
                const QVariant own = index.data(Qt::FontRole);
                if (own.isValid())
                    font = own.value<QFont>().resolve(font);
                const int room = v->visualRect(index).width() - 2 * margin;
                const int need = QFontMetrics(font).horizontalAdvance(text);
                if (need > room)
                    faults << QStringLiteral("amount \"%1\" at (%2,%3) of %4 needs %5 px, has %6")
                                  .arg(text.trimmed())
                                  .arg(r)
                                  .arg(c)
                                  .arg(v->parentWidget() ? v->parentWidget()->objectName() : v->objectName())
                                  .arg(need)
                                  .arg(room);
            }
        }
    }
};

// The fonts a user meets: the desktop's default and a larger 11 pt one.
struct FontCase {
    const char* name;
    int points; // 0: the default
};
const FontCase kFonts[] = {{"default font", 0}, {"11 pt font", 11}};

std::string screenName()
{
    const QRect s = QGuiApplication::primaryScreen()->availableGeometry();
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()).toStdString();
}

} // namespace

TEST(WindowsOnScreen, MainWindowInEachReportKind)
{
    for (const FontCase& font : kFonts) {
        const testing_support::ApplicationFont use(font.points);
        app_test::eachReportKind([&](QWidget* main, int kind) {
            ScreenCheck check;
            check.window(main);
            EXPECT_TRUE(check.faults.isEmpty()) << screenName() << ", " << font.name << ", report kind " << kind
                                                << ":\n"
                                                << check.faults.join(QLatin1Char('\n')).toStdString();
        });
    }
}

TEST(WindowsOnScreen, EveryOtherWindow)
{
    for (const FontCase& font : kFonts) {
        const testing_support::ApplicationFont use(font.points);
        app_test::eachWindowView([&](const WindowCase& c, QWidget* w, const QString& view) {
            ScreenCheck check;
            check.window(w);
            EXPECT_TRUE(check.faults.isEmpty()) << screenName() << ", " << font.name << ", " << c.name << " "
                                                << view.toStdString() << ":\n"
                                                << check.faults.join(QLatin1Char('\n')).toStdString();
        });
    }
}
