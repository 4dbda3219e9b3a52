// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

class QScrollArea;
class QWidget;

// Where a screen is too small even for the window's design at its own size
// (a netbook of 1024 x 600 with a panel), the window's controls move into a
// QScrollArea that fills the window: scroll bars where the whole does not
// fit, the mouse wheel, and the view following the keyboard focus, so that
// every control stays reachable and the one the child is in stays in view.
// On every other screen no area is made and the controls stay the window's
// own.

// Moves the window's controls into a new scroll area, keeping their places,
// their stacking, whether they are shown and which one has the focus.
// The focus stays only because this runs before the window is active.
QScrollArea *scrollControls(QWidget *window);

// Shows `visible` of the controls, which take `whole`; back at the top-left
// corner.
void showPart(QScrollArea *area, QSize visible, QSize whole);

// Scrolls just enough to bring the control wholly into view, where it fits
// there.
void keepInView(QScrollArea *area, const QWidget *control);
