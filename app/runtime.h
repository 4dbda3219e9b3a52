// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The run-time operations that the window's handlers use besides the boxes
// (app/messagebox.h) and the guard (app/guard.h): focus moves that refuse a
// hidden or disabled control, and the one-second timer.

class QTimer;
class QWidget;

// Moves the keyboard focus; a hidden or disabled control raises the error
// "Cannot focus a disabled or invisible window". While a field's editing done
// is being handled, the move waits until it ends, and only the last one asked
// for is made (see EditingSession).
void focusControl(QWidget *control);

// As focusControl, but the answer or range field that loses the focus does not
// report editing done: used when the program itself moves the child on.
void focusControlQuietly(QWidget *control);

// Switching a running timer on again keeps its current interval going.
void setTimerEnabled(QTimer &timer, bool enabled);
