#pragma once

#include <QPoint>
#include <QRect>

// Where a window of the given size opens: at its designed place where it fits
// within the screen's available area, otherwise moved just enough to fit, or
// at the area's top-left corner where the screen is smaller than the window.
QPoint placeWithin(QPoint designed, QSize size, const QRect &available);
