#include "app/pushbutton.h"

#include "app/editfield.h"
#include "app/runtime.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <utility>

namespace {

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

PushButton::PushButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    // Connected first, so it runs before anyone else hears of the click.
    connect(this, &QAbstractButton::clicked, this,
            [this] { press(std::exchange(editingDoneByFocus_, false)); });
}

void PushButton::clickAfterEditing()
{
    editingDoneByFocus_ = true;
    click();
    editingDoneByFocus_ = false;
}

void PushButton::press(bool editingDone)
{
    // While a message box is open only the box takes input; an assistive
    // technology can still reach the window behind it.
    if (messageBoxOpen())
        return;
    // A delayed press (the accessibility action lands a moment later) that
    // arrives while another handler is still at work waits for it to end.
    if (handlerRunning()) {
        QTimer::singleShot(0, this, [this, editingDone] { press(editingDone); });
        return;
    }
    if (!editingDone) {
        // Pressed without the focus moving (the accessibility action): the
        // field the child was in is finished first, as a click would do.
        if (auto *field = qobject_cast<EditField *>(window()->focusWidget()))
            field->commitEditing();
    }
    EditField::settleUncheckedText();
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
    if (!event->isAutoRepeat()) {
        enterDown_ = true;
        setDown(true);
    }
}

void PushButton::keyReleaseEvent(QKeyEvent *event)
{
    if (!isEnterKey(event)) {
        editingDoneByFocus_ = true;
        QPushButton::keyReleaseEvent(event);
        editingDoneByFocus_ = false;
        return;
    }
    event->accept();
    if (event->isAutoRepeat() || !std::exchange(enterDown_, false))
        return;
    setDown(false);
    clickAfterEditing();
}

void PushButton::mouseReleaseEvent(QMouseEvent *event)
{
    editingDoneByFocus_ = true;
    QPushButton::mouseReleaseEvent(event);
    editingDoneByFocus_ = false;
}

void PushButton::focusOutEvent(QFocusEvent *event)
{
    if (enterDown_ && event->reason() != Qt::PopupFocusReason) {
        enterDown_ = false;
        setDown(false);
    }
    QPushButton::focusOutEvent(event);
}
