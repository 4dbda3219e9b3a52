#include "app/runtime.h"

#include "app/conversions.h"
#include "app/editingsession.h"
#include "app/texts.h"

#include <QTimer>
#include <QWidget>

bool canTakeFocus(const QWidget *control)
{
    return control->isEnabled() && control->isVisibleTo(control->window());
}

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
