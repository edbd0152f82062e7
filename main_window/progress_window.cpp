/*
 * Shows the progress of long work that does not return to the event loop. Each change of caption
 * or value goes through to the widgets, and Refresh then paints at once instead of waiting for a
 * paint event. A timer shared by setValue and Refresh limits how often the bar's steps are
 * painted. Closing is left to the calling code, so Esc and close requests from the window system
 * have no effect.
 */
#include "progress_window.h"

#include "widget_tools.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScreen>

namespace mainwin {

namespace {
// Repainting on every step of a long export would cost more than the
// export; a few times a second is enough for the eye.
constexpr int kRepaintIntervalMs = 50;
} // namespace

frmProgress::frmProgress(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmProgress"));
    setModal(false);
    ui::setDrawnSize(this, 6120, 1065);
    // The layout is given in twips and converted for this window's screen scale.
    const auto px = [this](int twips) { return ui::twipsToPixels(twips, this); };
    setFixedSize(px(6120), px(1065));

    fraProgress = new QGroupBox(QStringLiteral("Индикатор"), this);
    fraProgress->setObjectName(QStringLiteral("fraProgress"));
    fraProgress->setGeometry(px(120), px(60), px(5892), px(852));

    pBar = new QProgressBar(fraProgress);
    pBar->setObjectName(QStringLiteral("pBar"));
    pBar->setGeometry(px(120), px(300), px(5652), px(372));
    pBar->setTextVisible(false);
    setStyleSheet(QStringLiteral("#frmProgress { border: 1px solid palette(dark); }"));
}

void frmProgress::setCaption(const QString& caption)
{
    fraProgress->setTitle(caption);
    Refresh();
}

QString frmProgress::caption() const { return fraProgress->title(); }

void frmProgress::setMin(int value) { pBar->setMinimum(value); }
void frmProgress::setMax(int value) { pBar->setMaximum(value); }

void frmProgress::setValue(int value)
{
    pBar->setValue(value);
    // Paints on the first step, after the interval, or at the maximum. With a maximum of 1000, a
    // step 20 ms after the last paint only stores its value, while 1000 is painted at once, so the
    // bar is seen to finish.
    if (!sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= kRepaintIntervalMs || value >= pBar->maximum())
        Refresh();
}

int frmProgress::Min() const { return pBar->minimum(); }
int frmProgress::Max() const { return pBar->maximum(); }
int frmProgress::Value() const { return pBar->value(); }

void frmProgress::showModeless()
{
    // Subtracting half the window's size from the screen's centre gives the top left corner.
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    show();
    raise();
    Refresh();
}

void frmProgress::Refresh()
{
    // Restarted before the visibility test, so a hidden window also counts as just refreshed.
    sinceRepaint_.start();
    if (!isVisible())
        return;
    repaint();
    ui::keepRepainting();
}

void frmProgress::keyPressEvent(QKeyEvent* event)
{
    // No control box: Esc does not take the window away from its caller.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// A spontaneous event comes from the window system and is ignored; a close() from the program is
// carried out.
void frmProgress::closeEvent(QCloseEvent* event)
{
    // Only its caller hides it.
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

} // namespace mainwin
