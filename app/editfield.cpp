#include "app/editfield.h"

#include "app/editingsession.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>

namespace {

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

EditField::EditField(const QString &text, QWidget *parent) : QLineEdit(text, parent), checkedText_(text)
{
    // A line edit reports its cursor as moved the first time it places it,
    // which without this is on its first focus, just before the focus event:
    // a screen reader (Orca) takes that caret move as the child arriving,
    // silently, and then does not announce the row. Placing the cursor now,
    // while nobody listens, leaves the first focus like every later one.
    setCursorPosition(cursorPosition());
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (EditingSession *s = session())
            s->fieldTextChanged(this);
    });
}

EditingSession *EditField::session() const
{
    return EditingSession::of(this);
}

void EditField::replaceText(const QString &text)
{
    // The program's own write is no text arriving from outside.
    const QSignalBlocker quiet(this);
    setText(text);
    checkedText_ = this->text();
}

bool EditField::event(QEvent *event)
{
    // Tab and Shift+Tab finish the field before the focus moves on. Qt also
    // moves on from a field that the program disables; only these keys are
    // the child leaving it.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            EditingSession *s = session();
            if (!s || s->finishForTab(this))
                QLineEdit::focusNextPrevChild(next);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void EditField::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event) && !event->isAutoRepeat()) {
        if (EditingSession *s = session())
            s->fieldEnterPressed(this);
    }
    QLineEdit::keyPressEvent(event);
}

void EditField::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (isEnterKey(event) && !event->isAutoRepeat()) {
        if (EditingSession *s = session())
            s->fieldEnterReleased(this);
    }
}

void EditField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (EditingSession *s = session())
        s->fieldFocusedIn(this);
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
    if (EditingSession *s = session())
        s->fieldFocusedOut(this, reason);
}

void EditField::contextMenuEvent(QContextMenuEvent *event)
{
    EditingSession *s = session();
    if (!s) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    s->popUp(createStandardContextMenu(), event->globalPos());
    event->accept();
}
