// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

#include <functional>

class QScreen;
class QWidget;

// Where a window of the given size opens: at its designed place where it fits
// within the screen's available area, otherwise moved just enough to fit, or
// at the area's top-left corner where the screen is smaller than the window.
QPoint placeWithin(QPoint designed, QSize size, QRect available);

// How much smaller than the desktop's scale a window designed at the given
// size is drawn so that it and a frame of the given margins lie within the
// available area: 1 where it fits at the desktop's scale, otherwise the
// largest factor that fits, but never smaller than the design's own size in
// device pixels (1 / desktopScale) and never larger than 1.
qreal fittingFactor(QSize designed, QMargins frame, QSize available, qreal desktopScale);

// The screen's available area in the coordinates Qt gives widgets, shrunk to
// whole device pixels: at a desktop scale such as 125 %, Qt rounds the area
// up, and a window placed against its edge would stick out by a pixel.
QRect wholePixelArea(const QScreen &screen);

// Told the frame's margins (none until the window manager has framed the
// window), the screen's available area and the desktop's scale there, a
// window resizes itself to fit before it is placed.
using FitToArea = std::function<void(QMargins frame, QRect available, qreal desktopScale)>;

// Opens a top-level window with the top-left corner of its frame at its
// designed place, on the screen there, and keeps its whole frame on that
// screen's available area. Where the window cannot place itself (offscreen,
// Wayland), its own top-left corner is put at the designed place. The frame's
// size is known only once the window manager has framed the window: until
// then the window is placed and fitted by its own size, and once framed it is
// fitted again and moved just enough where the frame would stick out. A
// window that fits at once is not moved again. The offscreen platform's
// stand-in screen is nobody's screen and moves nothing; under Wayland the
// compositor places the window, which still fits itself to the screen.
void placeOnScreen(QWidget *window, QPoint designed, const FitToArea &fit = {});
