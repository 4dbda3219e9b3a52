// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pushbutton.h"

#include "app/editingsession.h"

#include <QKeyEvent>

PushButton::PushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent), session_(EditingSession::of(this))
{
    // Connected first, so it runs before anyone else hears of the click.
    connect(this, &QAbstractButton::clicked, this, [this] { press(); });
}

bool PushButton::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        session_ = EditingSession::of(this);
    return QPushButton::event(event);
}

void PushButton::press()
{
    const auto activate = [guarded = QPointer<PushButton>(this)] {
        if (guarded && guarded->isEnabled() && guarded->isVisible())
            Q_EMIT guarded->activated();
    };
    if (session_)
        session_->press(this, activate);
    else
        activate();
}

bool PushButton::takenBySession(QKeyEvent *event)
{
    // The session may click the button on a release, and the handler the
    // click runs may take the button away.
    const QPointer<PushButton> alive(this);
    if (!session_ || !session_->buttonKey(this, event))
        return false;
    // A key the session takes presses the button as Space does: shown down
    // while it is held, clicked by the session on its release.
    event->accept();
    if (alive)
        setDown(event->type() == QEvent::KeyPress);
    return true;
}

void PushButton::keyPressEvent(QKeyEvent *event)
{
    if (!takenBySession(event))
        QPushButton::keyPressEvent(event);
}

void PushButton::keyReleaseEvent(QKeyEvent *event)
{
    if (!takenBySession(event))
        QPushButton::keyReleaseEvent(event);
}
