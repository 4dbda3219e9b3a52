// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editfield.h"

#include <QFocusEvent>
#include <QPointer>
#include <QSignalBlocker>

EditField::EditField(const QString &text, QWidget *parent) : QLineEdit(text, parent), checkedText_(text)
{
    // A line edit reports its cursor as moved the first time it places it,
    // which without this is on its first focus, just before the focus event:
    // a screen reader (Orca) takes that caret move as the child arriving,
    // silently, and then does not announce the row. Placing the cursor now,
    // while nobody listens, leaves the first focus like every later one.
    setCursorPosition(cursorPosition());
}

void EditField::replaceText(const QString &text)
{
    // The program's own write is no text arriving from outside.
    showTextQuietly(text);
    checkedText_ = this->text();
}

void EditField::showTextQuietly(const QString &text)
{
    const QSignalBlocker quiet(this);
    setText(text);
}

void EditField::finishEditing()
{
    // A handler may end the program, and with it the field.
    const QPointer<EditField> alive(this);
    Q_EMIT editingDone();
    if (alive)
        checkedText_ = text();
}

void EditField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT focusedIn();
}

void EditField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    // A field the child has left keeps its cursor at the start. When Start
    // empties it, the cursor then stays where it is: a screen reader told of
    // a cursor move in the field that is about to take the focus (the first
    // row) takes it as the child arriving there, silently, and then does not
    // announce the row.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason)
        setCursorPosition(0);
    Q_EMIT focusedOut(reason);
}
