#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// Where a window of the given size opens: at its designed place where it fits
// within the screen's available area, otherwise moved just enough to fit, or
// at the area's top-left corner where the screen is smaller than the window.
QPoint placeWithin(QPoint designed, QSize size, const QRect &available);

// Opens a top-level window with the top-left corner of its frame at its
// designed place, on the screen there, and keeps its whole frame on that
// screen's available area. Where the window cannot place itself (offscreen,
// Wayland), its own top-left corner is put at the designed place. The frame's size is known only once the window
// manager has framed the window: until then the window is placed by its own
// size, and once framed it is moved just enough where the frame would stick
// out. A window that fits at once is not moved again. The offscreen
// platform's stand-in screen is nobody's screen and moves nothing; under
// Wayland the compositor places the window.
void placeOnScreen(QWidget *window, QPoint designed);
