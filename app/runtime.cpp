// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/runtime.h"

#include "app/conversions.h"
#include "app/editingsession.h"
#include "app/focusable.h"
#include "app/texts.h"

#include <QTimer>
#include <QWidget>

void focusControl(QWidget *control)
{
    if (!canTakeFocus(control))
        throw AppError(texts::cannotFocus);
    if (EditingSession *session = EditingSession::of(control))
        session->moveFocus(control);
    else
        control->setFocus(Qt::OtherFocusReason);
}

void focusControlQuietly(QWidget *control)
{
    if (EditingSession *session = EditingSession::of(control))
        session->releaseField();
    focusControl(control);
}

void setTimerEnabled(QTimer &timer, bool enabled)
{
    if (!enabled)
        timer.stop();
    else if (!timer.isActive())
        timer.start();
}
