#pragma once

// Small widget helpers shared by the windows.

#include "screen_fit.h"

#include <QString>
#include <QUrl>

#include <functional>

class QColor;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace ui {

// Shows the wait cursor for its lifetime, so every early return restores it.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Geometry is given in twips: pixels = twips * logical dpi / 1440 * the
// scale. The windows were drawn for a narrower font than desktops give; the
// font scale says how much wider the application's font is (never below 1),
// so that every window, its minimum size and the grids grow with the texts
// they hold, as far as the screen lets the reference's window grow
// (screen_fit.h). The one place where twips become pixels.
int twipsToPixels(int twips, const QWidget* reference = nullptr);
int pixelsToTwips(int pixels, const QWidget* reference = nullptr);
double fontScale();

// The width a text box needs to show `text` whole in its own font, with its
// frame and margins.
int lineEditWidthFor(const QLineEdit* box, const QString& text);

// A box that shows a computed value: read only and outside the focus
// chain, but enabled, so that its text keeps the normal colour on
// `background`.
void showAsComputed(QLineEdit* box, const QColor& background);

// A box the user reads but cannot type into: read only, on the window's
// background instead of the white of an editable box, its text in the
// normal colour. A QLineEdit or a QPlainTextEdit.
void showAsReadOnly(QWidget* box);

// A push button that Enter never presses: neither the dialog's default nor
// made default by taking the focus, since Enter moves between the fields.
QPushButton* plainButton(const QString& text, QWidget* parent);

// Field navigation: Enter and Down move to the next field along the focus
// chain, Up to the previous. Returns true when it moved; the event is not
// swallowed, so the field still sees the key where it needs it.
bool KeyDownNavigate(QWidget* field, QKeyEvent* event);
// Moves the focus to the next (or previous) widget that takes focus.
void moveFocus(QWidget* from, bool forward);

// Opens a document with the desktop's default program. Replaceable, so that
// tests never start one.
using FileOpener = std::function<bool(const QString& path)>;
void setFileOpener(FileOpener opener);
bool openWithDefaultProgram(const QString& path);

// Repaints windows while long work runs, without taking user input.
void keepRepainting();

} // namespace ui
