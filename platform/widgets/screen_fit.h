#pragma once

// Every window fits the screen it opens on. A window names the size it was
// drawn with, in twips, before it converts any twips; from then on its
// twips become pixels at the font scale bounded so that this size, frame
// included, fits the screen's available room (never below the drawn size
// itself, ×1). Each time the window shows, its frame is kept on the screen,
// a window larger than the room shrinks to it, and where even its smallest
// size does not fit, its content scrolls, so that every button stays
// reachable.

#include <QSize>

class QWidget;

namespace ui {

void setDrawnSize(QWidget* window, int widthTwips, int heightTwips);

// The scale twips take in `reference`'s window: the font scale, bounded by
// the screen in a window with a drawn size. Chosen once per window and
// font, so all of its parts agree.
double windowScale(const QWidget* reference);

// What a window may take on the screen it opens on: the available
// geometry less the window manager's frame.
QSize roomOnScreen(const QWidget* window);

// Gives `part` the minimum width `wanted`, as far as its window then still
// fits the room on its screen.
void widenWithinScreen(QWidget* part, int wanted);

} // namespace ui
