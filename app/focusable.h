// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// Whether a control can take the focus and input now: enabled, and shown
// within its window.
inline bool canTakeFocus(const QWidget *control)
{
    return control->isEnabled() && control->isVisibleTo(control->window());
}
