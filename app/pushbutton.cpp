// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/pushbutton.h"

#include "app/editingsession.h"

#include <QKeyEvent>

namespace {

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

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

void PushButton::keyPressEvent(QKeyEvent *event)
{
    if (!isEnterKey(event)) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // Outside a dialog Qt's buttons ignore Return and Enter; here they press
    // the button as Space does.
    event->accept();
    if (event->isAutoRepeat() || !session_)
        return;
    session_->buttonEnterPressed(this);
    setDown(true);
}

void PushButton::keyReleaseEvent(QKeyEvent *event)
{
    if (!isEnterKey(event)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || !session_ || !session_->buttonEnterReleased(this))
        return;
    setDown(false);
    click();
}
