#include "app/editfield.h"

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

// A window without an editing session: nobody decides, Tab moves on, the
// context menu is Qt's own.
class NoListener final : public EditFieldListener
{
public:
    void fieldFocusedIn(EditField *) override {}
    void fieldFocusedOut(EditField *, Qt::FocusReason) override {}
    void fieldTextChanged(EditField *) override {}
    bool fieldTabbed(EditField *) override { return true; }
    void fieldEnterPressed(EditField *) override {}
    void fieldEnterReleased(EditField *) override {}
    void fieldMenuRequested(EditField *, QMenu *menu, QPoint globalPos) override
    {
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(globalPos);
    }
};

} // namespace

EditField::EditField(const QString &text, QWidget *parent) : QLineEdit(text, parent), checkedText_(text)
{
    // A line edit reports its cursor as moved the first time it places it,
    // which without this is on its first focus, just before the focus event:
    // a screen reader (Orca) takes that caret move as the child arriving,
    // silently, and then does not announce the row. Placing the cursor now,
    // while nobody listens, leaves the first focus like every later one.
    setCursorPosition(cursorPosition());
    findListener();
    connect(this, &QLineEdit::textChanged, this, [this] { listener().fieldTextChanged(this); });
}

void EditField::findListener()
{
    QObject *found = nullptr;
    for (QObject *child : window()->children()) {
        if (qobject_cast<EditFieldListener *>(child)) {
            found = child;
            break;
        }
    }
    listenerObject_ = found;
    listener_ = found ? qobject_cast<EditFieldListener *>(found) : nullptr;
}

EditFieldListener &EditField::listener() const
{
    static NoListener none;
    return listenerObject_ ? *listener_ : none;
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

bool EditField::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        findListener();
    // Tab and Shift+Tab finish the field before the focus moves on. Qt also
    // moves on from a field that the program disables; only these keys are
    // the child leaving it.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            if (listener().fieldTabbed(this))
                QLineEdit::focusNextPrevChild(next);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void EditField::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event) && !event->isAutoRepeat())
        listener().fieldEnterPressed(this);
    QLineEdit::keyPressEvent(event);
}

void EditField::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (isEnterKey(event) && !event->isAutoRepeat())
        listener().fieldEnterReleased(this);
}

void EditField::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    listener().fieldFocusedIn(this);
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
    listener().fieldFocusedOut(this, reason);
}

void EditField::contextMenuEvent(QContextMenuEvent *event)
{
    listener().fieldMenuRequested(this, createStandardContextMenu(), event->globalPos());
    event->accept();
}
