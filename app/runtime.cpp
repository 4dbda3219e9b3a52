// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/runtime.h"

#include "app/conversions.h"
#include "app/editingsession.h"
#include "app/focusable.h"
#include "app/texts.h"

#include <QTimer>
#include <QWidget>

namespace {

// A control that cannot take the focus raises an error before anything moves; otherwise its
// window's session makes the move, or Qt directly where there is no session.
void moveFocus(QWidget *control, bool quietly)
{
    if (!canTakeFocus(control))
        throw AppError(texts::cannotFocus);
    if (EditingSession *session = EditingSession::of(control))
        session->moveFocus(control, quietly);
    else
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace

void focusControl(QWidget *control)
{
    moveFocus(control, false);
}

void focusControlQuietly(QWidget *control)
{
    moveFocus(control, true);
}

void setTimerEnabled(QTimer &timer, bool enabled)
{
    // start() on a running QTimer would begin its interval again from zero.
    if (!enabled)
        timer.stop();
    else if (!timer.isActive())
        timer.start();
}
