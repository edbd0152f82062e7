/*
 * Turns twips into pixels and back, and gives form fields their shared look and keyboard
 * behaviour. Both conversions go through one factor, made of the screen's dpi and windowScale,
 * which in turn starts from the fontScale measured here. Field navigation walks Qt's focus chain
 * with moveFocus and skips what takesFocus rejects, including the boxes that showAsComputed
 * removes from tabbing. The measured scale and the file opener live in function statics, so they
 * are shared by the whole process.
 */
#include "widget_tools.h"

#include "screen_fit.h"
#include "twips.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui {

// Qt stacks override cursors, so nested instances each undo only their own.
WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { QApplication::restoreOverrideCursor(); }

namespace {
int dpi(const QWidget* reference)
{
    if (reference)
        return reference->logicalDpiX();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return int(s->logicalDotsPerInchX());
    return 96;
}

// The layouts were drawn for MS Sans Serif 8 pt, in which these letters
// take 5700 twips.
constexpr double kSampleDesignTwips = 5700;
const QString& scaleSample()
{
    static const QString sample =
        QStringLiteral("абвгдежзийклмнопрстуфхцчшщъьюяАБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЬЮЯ");
    return sample;
}

double pixelsPerTwip(const QWidget* reference)
{
    return dpi(reference) * windowScale(reference) / grid::kTwipsPerInch;
}

FileOpener& opener()
{
    static FileOpener o = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return o;
}

bool takesFocus(const QWidget* w)
{
    // A widget with a focus proxy would hand the focus on to another widget, so it is passed over.
    return w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}
} // namespace

double fontScale()
{
    // Measured once per font: the conversions run in every layout pass.
    static QString measuredKey;
    // The key starts empty, so the first call measures.
    static double scale = 1.0;
    const QFont font = QApplication::font();
    if (font.key() != measuredKey) {
        measuredKey = font.key();
        const double sampleTwips =
            QFontMetricsF(font).horizontalAdvance(scaleSample()) * grid::kTwipsPerInch / dpi(nullptr);
        // A sample 7125 twips wide gives 7125 / 5700 = 1.25; one of 5000 twips would give 0.88 and
        // is raised to 1.
        scale = std::max(1.0, sampleTwips / kSampleDesignTwips);
    }
    return scale;
}

int twipsToPixels(int twips, const QWidget* reference)
{
    // At 96 dpi and scale 1.25 a twip is 96 * 1.25 / 1440 = 0.083 pixels, so 1500 twips become
    // 125.
    return static_cast<int>(std::lround(twips * pixelsPerTwip(reference)));
}

int pixelsToTwips(int pixels, const QWidget* reference)
{
    // Rounding makes the round trip inexact: at that same scale 100 twips become 8 pixels, which
    // come back as 96 twips.
    return static_cast<int>(std::lround(pixels / pixelsPerTwip(reference)));
}

int lineEditWidthFor(const QLineEdit* box, const QString& text)
{
    const QFontMetrics fm(box->font());
    const QMargins margins = box->textMargins();
    // A text box keeps two pixels beside its text and one for the cursor.
    const int inner = fm.horizontalAdvance(text) + 2 * 2 + 1 + margins.left() + margins.right();
    // The style adds its own frame and padding around the inner size, so the width follows the
    // style in use; a frameless box passes a line width of 0.
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, fm.height()), box).width();
}

void showAsComputed(QLineEdit* box, const QColor& background)
{
    box->setEnabled(true);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    // Each colour group is set, or the background would change when the window loses activation.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, background);
    box->setPalette(p);
}

void showAsReadOnly(QWidget* box)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setReadOnly(true);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        text->setReadOnly(true);
    QPalette p = box->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, p.color(group, QPalette::Window));
    box->setPalette(p);
}

QPushButton* plainButton(const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

void moveFocus(QWidget* from, bool forward)
{
    if (!from)
        return;
    QWidget* window = from->window();
    QWidget* w = from;
    // The focus chain is a ring: coming back to the start means no other widget qualifies, and the
    // focus stays put. The guard bounds the walk should the start never come round again.
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return;
        if (w->window() == window && takesFocus(w)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool KeyDownNavigate(QWidget* field, QKeyEvent* event)
{
    // Shift does not stop navigation; Ctrl and Alt combinations are left to the field.
    if (!event || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: moveFocus(field, true); return true;
    case Qt::Key_Up: moveFocus(field, false); return true;
    default: return false;
    }
}

void setFileOpener(FileOpener o) { opener() = std::move(o); }
// An empty opener gives false here, since calling an empty std::function would throw.
bool openWithDefaultProgram(const QString& path) { return opener() && opener()(path); }

// Timers and posted events still run inside this call, so the caller's state must be consistent
// before it. User input stays queued until later.
void keepRepainting() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace ui
