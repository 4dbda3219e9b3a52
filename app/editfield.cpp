#include "app/editfield.h"

#include "app/picturebox.h"
#include "app/runtime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace {

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// A click whose press opened a modal box (through the editing done of the
// field it took the focus from) reaches its control only after the box has
// closed, and the box took its release: the control would be left pressed
// down and never clicked. This swallows that stray press and clicks the
// control once, as the child meant.
class ClickAfterBox : public QObject
{
public:
    explicit ClickAfterBox(QWidget *target) : QObject(target), target_(target)
    {
        target->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { fire(); });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            return true;
        default:
            return false;
        }
    }

private:
    void fire()
    {
        target_->removeEventFilter(this);
        deleteLater();
        if (!target_->isEnabled() || !target_->isVisible())
            return;
        // A button that finishes the focused field's editing itself when
        // pressed (PushButton) is told that this press already did.
        if (target_->metaObject()->indexOfMethod("clickAfterEditing()") >= 0)
            QMetaObject::invokeMethod(target_, "clickAfterEditing");
        else if (auto *button = qobject_cast<QAbstractButton *>(target_))
            button->click();
        else if (auto *picture = qobject_cast<PictureBox *>(target_))
            picture->click();
    }

    QWidget *target_;
};

void clickAfterBox(QWidget *target)
{
    if (qobject_cast<QAbstractButton *>(target) || qobject_cast<PictureBox *>(target))
        new ClickAfterBox(target);
}

// Fields whose text may not have been checked yet: it came from outside, or
// the child typed in the field.
QList<QPointer<EditField>> &uncheckedFields()
{
    static QList<QPointer<EditField>> fields;
    return fields;
}

// How long a check of outside text waits while a box, a menu or another
// check is open.
constexpr int settleRetryMs = 50;

} // namespace

bool EditField::reporting_ = false;

EditField::EditField(const QString &text, QWidget *parent) : QLineEdit(text, parent), settledText_(text)
{
    connect(this, &QLineEdit::textChanged, this, [this] { textArrived(); });
}

void EditField::replaceText(const QString &text)
{
    programWrite_ = true;
    setText(text);
    programWrite_ = false;
    settledText_ = this->text();
    unsettled_ = false;
}

bool EditField::isBeingEdited() const
{
    return window()->focusWidget() == this;
}

void EditField::textArrived()
{
    if (programWrite_)
        return;
    if (!uncheckedFields().contains(this))
        uncheckedFields().append(this);
    if (isBeingEdited()) {
        // Typing, pasting or undoing in the field the child is in: checked
        // when the child is done with it.
        edited_ = true;
        return;
    }
    unsettled_ = true;
    // Checked once the change that brought the text (a drop, a menu action)
    // has finished.
    QTimer::singleShot(0, this, [this] { settle(false); });
}

void EditField::settle(bool now)
{
    if (!unsettled_)
        return;
    if (reporting_ || (!now && (messageBoxOpen() || QApplication::activePopupWidget()))) {
        QTimer::singleShot(settleRetryMs, this, [this] { settle(false); });
        return;
    }
    unsettled_ = false;
    // The child went into the field meanwhile: checked when done with it.
    if (isBeingEdited())
        return;
    // A field the child cannot edit now keeps what it had.
    if (!canTakeFocus(this)) {
        replaceText(settledText_);
        return;
    }
    // Text arriving here is the child turning to this field: the field the
    // child was typing in is finished first, as a click here would do, so that
    // no focus move of this field's check can leave it unchecked.
    auto *current = qobject_cast<EditField *>(window()->focusWidget());
    if (current && current->edited_)
        current->reportEditingDone();
    reportEditingDone();
}

void EditField::settleUncheckedText()
{
    const QList<QPointer<EditField>> fields = uncheckedFields();
    for (const QPointer<EditField> &field : fields) {
        if (!field)
            continue;
        if (field->unsettled_) {
            field->settle(true);
        } else if (field->edited_ && !field->isBeingEdited()) {
            // Typed in, and the focus left without the field hearing of it
            // (the window was not active when a click moved it): finished
            // now, or, where the child can no longer edit it, back to its
            // checked text.
            if (canTakeFocus(field))
                field->reportEditingDone();
            else
                field->replaceText(field->settledText_);
        }
    }
    uncheckedFields().removeIf(
        [](const QPointer<EditField> &field) { return !field || !(field->unsettled_ || field->edited_); });
}

bool EditField::reportEditingDone()
{
    if (reporting_)
        return false;
    reporting_ = true;
    edited_ = false;
    beginFocusBatch();
    struct EndOfReport
    {
        bool &requested;
        ~EndOfReport()
        {
            // Made while still reporting: the field the focus leaves now
            // reports nothing.
            requested = endFocusBatch();
            reporting_ = false;
        }
    };
    bool requested = false;
    {
        const EndOfReport end{requested};
        emit editingDone();
    }
    settledText_ = text();
    return requested;
}

bool EditField::event(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QLineEdit::event(event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    const bool wasTab = std::exchange(tabKey_, tab);
    const bool handled = QLineEdit::event(event);
    tabKey_ = wasTab;
    return handled;
}

bool EditField::focusNextPrevChild(bool next)
{
    // Qt also moves on from a field that the program disables; only Tab and
    // Shift+Tab are the child leaving it.
    if (!std::exchange(tabKey_, false) || reporting_ || !hasFocus())
        return QLineEdit::focusNextPrevChild(next);
    // Tab and Shift+Tab: the field is finished before the focus moves, so
    // that a check that keeps the child here (an empty or rejected answer)
    // never lets the focus step to the next control and back.
    const QPointer<EditField> self = this;
    if (reportEditingDone() || !self)
        return true;
    // A message box took the window's activation: the field stays the
    // window's focus, and the Tab moves on from it.
    if (window()->focusWidget() != this)
        return true;
    reportedForTab_ = true;
    const bool moved = QLineEdit::focusNextPrevChild(next);
    reportedForTab_ = false;
    return moved;
}

void EditField::commitEditing()
{
    reportEditingDone();
}

void EditField::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event) && !event->isAutoRepeat())
        enterDown_ = true;
    QLineEdit::keyPressEvent(event);
}

void EditField::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
    if (isEnterKey(event) && !event->isAutoRepeat() && enterDown_) {
        enterDown_ = false;
        reportEditingDone();
    }
}

void EditField::focusInEvent(QFocusEvent *event)
{
    hadFocusIn_ = true;
    QLineEdit::focusInEvent(event);
}

void EditField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);

    const Qt::FocusReason reason = event->reason();
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        break;
    case Qt::NoFocusReason:
        hadFocusIn_ = false;
        enterDown_ = false;
        return;
    default:
        return; // the window went inactive or a menu opened: the field keeps the focus
    }

    enterDown_ = false;
    const bool hadFocus = std::exchange(hadFocusIn_, false);
    if (reportedForTab_)
        return;
    // A field the focus only passed through reports nothing, unless the child
    // typed in it (its focus-in came while the window was not active).
    if ((!hadFocus && !edited_) || reporting_ || !isEnabled() || !isVisible())
        return;
    // Qt already points at the control that takes the focus.
    QWidget *next = QApplication::focusWidget();
    if (!next || next == this || next->window() != window())
        return;

    const QPointer<QWidget> clicked = next;
    const int boxesBefore = modalBoxesShown();
    reportEditingDone();
    if (reason == Qt::MouseFocusReason && modalBoxesShown() != boxesBefore && clicked)
        clickAfterBox(clicked);
}

void focusControlQuietly(QWidget *control)
{
    if (auto *field = qobject_cast<EditField *>(QApplication::focusWidget()))
        field->forgetFocus();
    focusControl(control);
}

bool EditingCommitter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    auto *field = qobject_cast<EditField *>(QApplication::focusWidget());
    if (!field)
        return false;
    const int boxesBefore = modalBoxesShown();
    field->commitEditing();
    if (modalBoxesShown() == boxesBefore)
        return false;
    // A box took the release of this press: click the picture once and drop the press.
    if (auto *picture = qobject_cast<PictureBox *>(watched))
        picture->click();
    return true;
}
