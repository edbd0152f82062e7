#include "widget_tools.h"

#include "twips.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

namespace ui {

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

FileOpener& opener()
{
    static FileOpener o = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    return o;
}

bool takesFocus(const QWidget* w)
{
    return w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}
} // namespace

// One conversion rule for the whole program: the grid layer's.
int twipsToPixels(int twips, const QWidget* reference) { return grid::twipsToPixels(twips, dpi(reference)); }
int pixelsToTwips(int pixels, const QWidget* reference) { return grid::pixelsToTwips(pixels, dpi(reference)); }

void moveFocus(QWidget* from, bool forward)
{
    if (!from)
        return;
    QWidget* window = from->window();
    QWidget* w = from;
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
bool openWithDefaultProgram(const QString& path) { return opener() && opener()(path); }

void keepRepainting() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace ui
