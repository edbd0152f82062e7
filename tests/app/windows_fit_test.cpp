// Every window of the program on the demo data, in the font the desktop
// gives: each label, button, check box, tab and grid heading shows its
// whole text in its widget, each text box holds one line of text, and
// every picture button has a name for screen readers.

#include "window_cases.h"
#include "wired_window.h"

#include "grid_view.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>

using app_test::settle;
using app_test::WindowCase;
using app_test::windowCases;
using app_test::WiredWindow;

namespace {

// Identifies a widget in a fault message by class, object name and text. The three strings go into
// a single arg() call, which replaces all markers in one pass, so a "%1" inside the text stays as
// it is.
QString describe(const QWidget* w, const QString& text)
{
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text);
}

// Gathers faults instead of asserting, so one run reports everything that doesn't fit in a view.
// The list is never cleared here; the tests use a new FitCheck for each view.
class FitCheck {
public:
    QStringList faults;

    void window(QWidget* top)
    {
        for (QWidget* w : top->findChildren<QWidget*>()) {
            // isVisibleTo() asks whether the widget would show if `top` did, which leaves out the
            // pages behind the current one. Those get their turn when the walker brings them up.
            if (!w->isVisibleTo(top) || w->width() <= 0)
                continue;
            // The first matching class decides the measurement, and widgets of other classes are
            // passed over. findChildren() goes down through all levels, so widgets nested in
            // frames and pages are reached too.
            if (auto* l = qobject_cast<QLabel*>(w))
                label(l);
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                button(b);
            else if (auto* t = qobject_cast<QTabBar*>(w))
                tabs(t);
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                groupTitle(g);
            else if (auto* e = qobject_cast<QLineEdit*>(w))
                lineEdit(e);
            else if (auto* c = qobject_cast<QComboBox*>(w))
                comboBox(c);
            else if (auto* v = qobject_cast<grid::GridView*>(w))
                headings(v);
        }
    }

private:
    void fault(const QWidget* w, const QString& text, const QString& what)
    {
        faults << describe(w, text) + QLatin1Char(' ') + what;
    }

    // Measures one unwrapped line against a room. Width and height are judged apart, so a text can
    // give two faults; 90 px of text in a room 80 px wide gives "needs 90 px, has 80".
    void fits(const QWidget* w, const QString& text, const QFont& font, const QRect& room)
    {
        const QFontMetrics fm(font);
        const int need = fm.horizontalAdvance(text);
        if (need > room.width())
            fault(w, text, QStringLiteral("needs %1 px, has %2").arg(need).arg(room.width()));
        if (fm.height() > room.height())
            fault(w, text, QStringLiteral("needs %1 px high, has %2").arg(fm.height()).arg(room.height()));
    }

    void label(QLabel* l)
    {
        const QString text = l->text();
        // A label with a picture has no text to measure.
        if (text.isEmpty() || !l->pixmap().isNull())
            return;
        // The label's own margin comes off each side of the contents: a 100 x 20 contents
        // rectangle with margin 2 leaves 96 x 16.
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        // Markup must be laid out as a document, since plain font metrics would count the tags as
        // visible characters. A label set to PlainText shows its tags literally and goes on to the
        // plain measurements below.
        if (Qt::mightBeRichText(text) && l->textFormat() != Qt::PlainText) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            // A QTextDocument has a margin of its own by default, which would be added to the size
            // and report labels that fit.
            doc.setDocumentMargin(0);
            doc.setHtml(text);
            // The width is set only for wrapping labels; without it the document keeps each
            // paragraph on one line, and idealWidth() gives the full length.
            if (l->wordWrap())
                doc.setTextWidth(room.width());
            // The document's sizes are fractions while the room is whole pixels, so up to one
            // pixel more is let through: 100.6 passes in 100, 101.5 does not.
            if (doc.idealWidth() > room.width() + 1 || doc.size().height() > room.height() + 1)
                fault(l, doc.toPlainText(),
                      QStringLiteral("needs %1 x %2 px, has %3 x %4")
                          .arg(doc.idealWidth())
                          .arg(doc.size().height())
                          .arg(room.width())
                          .arg(room.height()));
            return;
        }
        if (l->wordWrap()) {
            const QFontMetrics fm(l->font());
            // The height is left practically open so that the result tells how tall the wrapped
            // text becomes; half of INT_MAX keeps the rectangle's edge arithmetic from
            // overflowing. The width can still exceed the room, because wrapping happens between
            // words and a single long word is not broken.
            const QRect need = fm.boundingRect(QRect(0, 0, room.width(), INT_MAX / 2), Qt::TextWordWrap, text);
            if (need.width() > room.width() || need.height() > room.height())
                fault(l, text,
                      QStringLiteral("needs %1 x %2 px, has %3 x %4")
                          .arg(need.width())
                          .arg(need.height())
                          .arg(room.width())
                          .arg(room.height()));
            return;
        }
        // Line breaks in the text are kept as they stand, and each line is measured by itself, so
        // a fault names the line that is too long.
        for (const QString& line : text.split(u'\n'))
            fits(l, line, l->font(), room);
    }

    void button(QAbstractButton* b)
    {
        // The ampersand marks the shortcut letter and takes no room of its own: "&OK" is measured
        // as "OK".
        const QString text = QString(b->text()).remove(u'&');
        if (text.isEmpty())
            return;
        QRect room;
        if (auto* p = qobject_cast<QPushButton*>(b)) {
            // The style options here and below are filled by hand because the widgets'
            // initStyleOption() is protected. What the style is told must match the widget, or it
            // returns the rectangle of a different button.
            QStyleOptionButton o;
            o.initFrom(p);
            o.text = text;
            o.icon = p->icon();
            o.iconSize = p->iconSize();
            if (p->isFlat())
                o.features |= QStyleOptionButton::Flat;
            room = p->style()->subElementRect(QStyle::SE_PushButtonContents, &o, p);
            // The style's contents rectangle holds icon and text together, so the icon and a gap
            // of 4 px come off: 100 px with a 16 px icon leave 80 for the text.
            if (!o.icon.isNull())
                room.setWidth(room.width() - o.iconSize.width() - 4);
        } else if (auto* c = qobject_cast<QCheckBox*>(b)) {
            QStyleOptionButton o;
            o.initFrom(c);
            o.text = text;
            room = c->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, c);
        } else if (auto* r = qobject_cast<QRadioButton*>(b)) {
            QStyleOptionButton o;
            o.initFrom(r);
            o.text = text;
            room = r->style()->subElementRect(QStyle::SE_RadioButtonContents, &o, r);
        } else if (auto* t = qobject_cast<QToolButton*>(b)) {
            // Such a button draws its icon alone, so its text never needs room.
            if (t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull())
                return;
            room = t->contentsRect().adjusted(3, 3, -3, -3);
        } else {
            room = b->contentsRect();
        }
        fits(b, text, b->font(), room);
    }

    void tabs(QTabBar* bar)
    {
        for (int i = 0; i < bar->count(); ++i) {
            // Hidden tabs keep their index in the bar, so they have to be skipped one by one.
            if (!bar->isTabVisible(i))
                continue;
            QStyleOptionTab o;
            o.initFrom(bar);
            o.rect = bar->tabRect(i);
            o.text = bar->tabText(i);
            o.shape = bar->shape();
            o.documentMode = bar->documentMode();
            // The style takes its own padding off the tab's rectangle, so the text is held against
            // the part it is drawn in rather than the whole tab.
            const QRect room = bar->style()->subElementRect(QStyle::SE_TabBarTabText, &o, bar);
            fits(bar, o.text, bar->font(), room);
            // A text may fit its tab while the tab itself runs past the end of the strip, so this
            // is checked separately.
            if (!bar->rect().contains(o.rect))
                fault(bar, o.text, QStringLiteral("is outside its tab strip"));
        }
    }

    void groupTitle(QGroupBox* g)
    {
        if (g->title().isEmpty())
            return;
        QStyleOptionGroupBox o;
        o.initFrom(g);
        o.text = g->title();
        // The style places the title according to the parts named here; a check box in front of it
        // moves the title to the right.
        o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        if (g->isCheckable())
            o.subControls |= QStyle::SC_GroupBoxCheckBox;
        o.textAlignment = g->alignment();
        o.lineWidth = 1;
        // The room for the title: the frame's width less its side margins.
        const QRect frame = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxFrame, g);
        const QRect title = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
        const QFontMetrics fm(g->font());
        const int need = fm.horizontalAdvance(o.text);
        // Only the left edge of the style's label rectangle is used, and the measured text is laid
        // from there to the frame's right edge. A title starting at 10 and needing 120 px ends at
        // 130, which fits a frame whose right edge is 199.
        if (title.left() + need > frame.right())
            fault(g, o.text, QStringLiteral("needs %1 px, has %2").arg(need).arg(frame.right() - title.left()));
    }

    // For boxes whose text the user can change or scroll, only the height matters. The fault
    // carries no text, since it holds for any line in that font.
    void lineHeight(QWidget* w, const QFont& font, int room)
    {
        const QFontMetrics fm(font);
        if (fm.height() > room)
            fault(w, QString(), QStringLiteral("needs %1 px high for a line, has %2").arg(fm.height()).arg(room));
    }

    void lineEdit(QLineEdit* e)
    {
        QStyleOptionFrame o;
        o.initFrom(e);
        o.rect = e->rect();
        // A line edit without a frame draws no border, so a width of 0 keeps the style from taking
        // one off the room.
        o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        const QRect room = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
        lineHeight(e, e->font(), room.height());
    }

    void comboBox(QComboBox* c)
    {
        QStyleOptionComboBox o;
        o.initFrom(c);
        // Styles may place the field of an editable combo box differently from that of a plain
        // one, so this has to be set before the rectangle is asked for.
        o.editable = c->isEditable();
        const QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        lineHeight(c, c->font(), room.height());
    }

    // Checks the grid's fixed rows. The texts, spans and bold flags come from the grid data, the
    // pixel sizes from the view, so the headings are measured at the size they have on screen.
    void headings(grid::GridView* v)
    {
        const grid::GridData& g = v->model()->grid();
        QFont boldFont = v->font();
        boldFont.setBold(true);
        // The margin an item view keeps on each side of a cell's text, taken off twice below.
        const int padding = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
        for (int r = 0; r < g.fixedRows(); ++r)
            for (int c = 0; c < g.cols(); ++c) {
                const grid::CellSpan span = g.spanAt(r, c);
                // Only the cell where a span begins is measured, so a heading merged over several
                // cells is counted once and with its full size.
                if (span.row != r || span.col != c || g.colHidden(c))
                    continue;
                const QString text = g.text(r, c).trimmed();
                if (text.isEmpty())
                    continue;
                int width = 0;
                // Hidden columns inside the span add nothing: columns of 40, a hidden one and 60
                // px give 100.
                for (int k = c; k < c + span.colSpan; ++k)
                    width += g.colHidden(k) ? 0 : v->columnPixels(k);
                int height = 0;
                for (int k = r; k < r + span.rowSpan; ++k)
                    height += v->rowPixels(k);
                // A heading squeezed to no width is not on view, so it is left out rather than
                // reported.
                if (width <= 0)
                    continue;
                const QFontMetrics fm(g.bold(r, c) ? boldFont : v->font());
                // With a width of 100, a padding of 3 and a height of 20, the text has 94 x 18 px.
                const QRect room(0, 0, width - 2 * padding, height - 2);
                const QString where = QStringLiteral("heading (%1,%2) of %3").arg(r).arg(c).arg(v->objectName());
                // A wrapping grid may break a heading over several lines, so the height grows with
                // the text; otherwise the whole heading has to fit on one line.
                if (g.wordWrap()) {
                    const QRect need =
                        fm.boundingRect(QRect(0, 0, room.width(), INT_MAX / 2), Qt::TextWordWrap, text);
                    if (need.width() > room.width() || need.height() > room.height())
                        faults << QStringLiteral("%1 \"%2\" needs %3 x %4 px, has %5 x %6")
                                      .arg(where, text)
                                      .arg(need.width())
                                      .arg(need.height())
                                      .arg(room.width())
                                      .arg(room.height());
                } else if (fm.horizontalAdvance(text) > room.width() || fm.height() > room.height()) {
                    faults << QStringLiteral("%1 \"%2\" needs %3 x %4 px, has %5 x %6")
                                  .arg(where, text)
                                  .arg(fm.horizontalAdvance(text))
                                  .arg(fm.height())
                                  .arg(room.width())
                                  .arg(room.height());
                }
            }
    }
};

// Buttons that show a picture or a sign instead of words, without a name
// for a screen reader.
QStringList unnamedPictureButtons(QWidget* top)
{
    // Visibility plays no part here, unlike in FitCheck: a button on a page not showing needs its
    // name just as much.
    QStringList out;
    for (QAbstractButton* b : top->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            continue;
        // Qt's own parts of a table and a tab strip (the corner, the
        // scroll arrows) carry their names themselves.
        if (b->inherits("QTableCornerButton") || qobject_cast<QTabBar*>(b->parentWidget()))
            continue;
        const QString text = b->text();
        // One letter or digit is enough to count as words. A button reading "..." or "+" has none,
        // so it needs an accessible name.
        const bool words = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
        // A name made only of blanks counts as no name.
        if (!words && b->accessibleName().trimmed().isEmpty())
            out << describe(b, text);
    }
    return out;
}

} // namespace

TEST(WindowsFitTheirTexts, MainWindowInEachReportKind)
{
    // EXPECT lets the run go on after a fault, so one run reports on all the kinds. The kind is
    // put in the message because the same widgets are measured each time.
    app_test::eachReportKind([](QWidget* main, int kind) {
        FitCheck check;
        check.window(main);
        EXPECT_TRUE(check.faults.isEmpty()) << "report kind " << kind << ":\n"
                                            << check.faults.join(QLatin1Char('\n')).toStdString();
        const QStringList unnamed = unnamedPictureButtons(main);
        EXPECT_TRUE(unnamed.isEmpty()) << "no accessible name:\n" << unnamed.join(QLatin1Char('\n')).toStdString();
    });
}

TEST(WindowsFitTheirTexts, EveryOtherWindow)
{
    // The case name and the view name together tell which page of which window a fault belongs to.
    app_test::eachWindowView([](const WindowCase& c, QWidget* w, const QString& view) {
        FitCheck check;
        check.window(w);
        EXPECT_TRUE(check.faults.isEmpty()) << c.name << " " << view.toStdString() << ":\n"
                                            << check.faults.join(QLatin1Char('\n')).toStdString();
        const QStringList unnamed = unnamedPictureButtons(w);
        EXPECT_TRUE(unnamed.isEmpty()) << c.name << " " << view.toStdString() << ", no accessible name:\n"
                                       << unnamed.join(QLatin1Char('\n')).toStdString();
    });
}

TEST(WindowsFitTheirTexts, ReadOnlyBoxesLookReadOnly)
{
    // The attribute editor's quantity and years, the card's locked boxes:
    // on the window's background, not the white of a box one types into,
    // and their text as readable as in an editable box.
    const struct {
        const char* window;
        // The names must be the object names the widgets carry, as the search below compares them
        // exactly.
        QStringList boxes; // empty: every read-only text box
    } cases[] = {
        {"attributes in report mode", {"txtCount", "txtYear1", "txtYear2"}},
        {"identification card", {}},
    };
    for (const auto& c : cases) {
        // Looked up by name, so renaming either case in the table stops this test at the ASSERT
        // below.
        const auto found = std::find_if(windowCases().begin(), windowCases().end(),
                                        [&](const WindowCase& w) { return QLatin1String(w.name) == c.window; });
        ASSERT_NE(found, windowCases().end()) << c.window;
        WiredWindow f;
        ASSERT_TRUE(f.start());
        // Opened directly rather than through eachWindowView, so the case's walker isn't run and
        // only the page first showing is examined.
        std::unique_ptr<QWidget> w = found->open(f);
        w->show();
        settle();
        // A copy of the palette that a newly made text box gets, as the measure of what an
        // editable one looks like; the box itself is gone after this statement.
        const QPalette editable = QLineEdit().palette();
        int checked = 0;
        for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
            // With a list, a box is chosen by name alone, so one that has become editable still
            // reaches the expectations and fails there. Without a list, the visible read-only
            // boxes are taken.
            if (c.boxes.isEmpty() ? !(e->isReadOnly() && e->isVisible()) : !c.boxes.contains(e->objectName()))
                continue;
            ++checked;
            const QPalette p = e->palette();
            EXPECT_TRUE(e->isReadOnly()) << c.window << " " << e->objectName().toStdString();
            EXPECT_NE(p.color(QPalette::Base), editable.color(QPalette::Base))
                << c.window << " " << e->objectName().toStdString() << " looks editable";
            // The text colour must stay that of an editable box: the background alone marks the
            // difference, and the text is not to be dimmed.
            EXPECT_EQ(p.color(QPalette::Text), editable.color(QPalette::Text)) << c.window;
            EXPECT_TRUE(e->isEnabled()) << c.window << ": a disabled box greys its text";
        }
        // Keeps the loop from passing with nothing examined. For the attribute editor it means
        // that all three named boxes were found; the card must show at least three read-only ones.
        EXPECT_GE(checked, 3) << c.window;
    }
}
