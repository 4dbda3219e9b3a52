#include "app/pushbutton.h"

#include "app/editingsession.h"
#include "app/guard.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

namespace {

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

PushButton::PushButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    // Connected first, so it runs before anyone else hears of the click.
    connect(this, &QAbstractButton::clicked, this, [this] { press(); });
}

void PushButton::press()
{
    EditingSession *session = EditingSession::of(this);
    // While a message box is open only the box takes input; an assistive
    // technology can still reach the window behind it.
    if (session && session->state() == EditingSession::State::Message)
        return;
    // A delayed press (the accessibility action lands a moment later) that
    // arrives while another handler is still at work waits for it to end.
    if (handlerRunning()) {
        QTimer::singleShot(0, this, [this] { press(); });
        return;
    }
    if (session)
        session->finishBeforePress();
    if (isEnabled() && isVisible())
        emit activated();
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
    if (event->isAutoRepeat())
        return;
    if (EditingSession *session = EditingSession::of(this))
        session->buttonEnterPressed(this);
    setDown(true);
}

void PushButton::keyReleaseEvent(QKeyEvent *event)
{
    if (!isEnterKey(event)) {
        QPushButton::keyReleaseEvent(event);
        return;
    }
    event->accept();
    EditingSession *session = EditingSession::of(this);
    if (event->isAutoRepeat() || !session || !session->buttonEnterReleased(this))
        return;
    setDown(false);
    click();
}

void PushButton::focusOutEvent(QFocusEvent *event)
{
    // Return or Enter held down on a button the focus leaves presses nothing.
    EditingSession *session = EditingSession::of(this);
    if (session && event->reason() != Qt::PopupFocusReason && session->enterDownOn(this)) {
        session->forgetEnter(this);
        setDown(false);
    }
    QPushButton::focusOutEvent(event);
}
