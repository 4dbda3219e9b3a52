#include "app/editingsession.h"

#include "app/editfield.h"
#include "app/picturebox.h"
#include "app/runtime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <functional>

namespace {

// How long a check of outside text waits while a box, a menu or another
// check is open.
constexpr int arrivedRetryMs = 50;

// Catches the rest of a press whose start brought a message box: the box ran
// inside the press, so the press reaches its control only after the box has
// closed, and the box took its release. Everything of that press is dropped
// (press, release, double click, the context menu of a right press, the
// paste of a middle one) until its button is up again; then `done` runs.
class PressCatcher : public QObject
{
public:
    PressCatcher(QWidget *target, Qt::MouseButton button, std::function<void()> done)
        : QObject(target), target_(target), button_(button), done_(std::move(done))
    {
        target->installEventFilter(this);
        QTimer::singleShot(0, this, [this] { finishIfReleased(); });
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == button_)
                QTimer::singleShot(0, this, [this] { finish(); });
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

private:
    void finishIfReleased()
    {
        // The usual case: the box took the release. Where the child still
        // holds the button (the box was answered by a key), the release that
        // comes later is caught too.
        if (!(QGuiApplication::mouseButtons() & button_))
            finish();
    }

    void finish()
    {
        if (finished_)
            return;
        finished_ = true;
        target_->removeEventFilter(this);
        deleteLater();
        done_();
    }

    QWidget *target_;
    Qt::MouseButton button_;
    std::function<void()> done_;
    bool finished_ = false;
};

} // namespace

EditingSession::EditingSession(QWidget *window) : QObject(window), window_(window)
{
    setObjectName(QStringLiteral("editingSession"));
}

EditingSession *EditingSession::of(const QWidget *control)
{
    return control->window()->findChild<EditingSession *>(QString(), Qt::FindDirectChildrenOnly);
}

void EditingSession::finishOnPress(QWidget *control)
{
    control->installEventFilter(this);
}

void EditingSession::ownContextMenu(QWidget *textBox)
{
    textBox->installEventFilter(this);
}

EditField *EditingSession::focusedField() const
{
    return qobject_cast<EditField *>(window_->focusWidget());
}

bool EditingSession::eventFilter(QObject *watched, QEvent *event)
{
    // A text box whose context menu the session shows.
    if (auto *textBox = qobject_cast<QPlainTextEdit *>(watched)) {
        if (event->type() != QEvent::ContextMenu)
            return false;
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        popUp(textBox->createStandardContextMenu(menuEvent->pos()), menuEvent->globalPos());
        return true;
    }
    // A press on a label or picture finishes the editing of the focused
    // field, which keeps the focus, and then goes on.
    if (event->type() != QEvent::MouseButtonPress)
        return false;
    EditField *field = focusedField();
    if (!field)
        return false;
    messageDuringCheck_ = false;
    check(field);
    if (!messageDuringCheck_)
        return false;
    // A box took the release of this press: a left click on a picture is
    // clicked once, as the child meant; any other press is dropped.
    if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (auto *picture = qobject_cast<PictureBox *>(watched))
            picture->click();
    }
    return true;
}

bool EditingSession::check(EditField *field)
{
    if (state_ == State::Checking)
        return false; // one check at a time
    const QPointer<EditField> checked = field;
    const QPointer<EditField> current = field_;
    const bool currentFinished = fieldFinished_, currentChanged = fieldChanged_;
    state_ = State::Checking;
    field_ = field;
    messageDuringCheck_ = false;
    focusTarget_ = nullptr;
    focusRequested_ = false;
    leftUnchecked_.removeAll(field);

    emit field->editingDone();
    if (checked)
        checked->setCheckedText(checked->text());

    // The focus move the handler asked for, made now that it is over. A
    // field given the focus back after a message has its text selected, as
    // when tabbed into, so that what the child types next replaces it.
    const bool requested = std::exchange(focusRequested_, false);
    const QPointer<QWidget> target = std::exchange(focusTarget_, nullptr);
    if (target && canTakeFocus(target)) {
        target->setFocus(Qt::OtherFocusReason);
        if (auto *lineEdit = qobject_cast<QLineEdit *>(target.data()); lineEdit && messageDuringCheck_)
            lineEdit->selectAll();
    }

    // The child is now in the field that has the focus. It is finished if it
    // is the one just checked; another field keeps what it was.
    field_ = focusedField();
    if (field_ && field_ == checked) {
        fieldFinished_ = true;
        fieldChanged_ = false;
    } else if (field_ && field_ == current) {
        fieldFinished_ = currentFinished;
        fieldChanged_ = currentChanged;
    } else {
        fieldFinished_ = false;
        fieldChanged_ = false;
    }
    state_ = field_ ? State::Editing : State::Idle;
    return requested;
}

void EditingSession::moveFocus(QWidget *control)
{
    if (state_ == State::Checking) {
        focusTarget_ = control;
        focusRequested_ = true;
        return;
    }
    control->setFocus(Qt::OtherFocusReason);
}

void EditingSession::releaseField()
{
    if (state_ != State::Editing)
        return;
    field_ = nullptr;
    state_ = State::Idle;
}

void EditingSession::finishBeforePress()
{
    // Pressed without the focus leaving the field (the accessibility
    // action): the field is finished first, as a click would do.
    EditField *field = focusedField();
    if (field && (field != field_ || !fieldFinished_))
        check(field);
    const QList<QPointer<EditField>> left = std::exchange(leftUnchecked_, {});
    for (const QPointer<EditField> &typedIn : left) {
        if (!typedIn || typedIn->hasFocus())
            continue;
        // Typed in, and the focus left without the field hearing of it (the
        // window was not active when a click moved it): finished now, or,
        // where the child can no longer edit it, back to its checked text.
        if (canTakeFocus(typedIn))
            check(typedIn);
        else
            typedIn->replaceText(typedIn->checkedText());
    }
    const QList<QPointer<EditField>> arrived = arrived_;
    for (const QPointer<EditField> &outside : arrived)
        finishArrived(outside, true);
}

void EditingSession::fieldFocusedIn(EditField *field)
{
    // A box or a menu gives the focus back: nothing new. During a check the
    // check itself decides where the child is.
    if (state_ == State::Message || state_ == State::Popup || state_ == State::Checking || field == field_)
        return;
    // The field the child typed in lost the focus without hearing of it.
    if (field_ && fieldChanged_ && !leftUnchecked_.contains(field_))
        leftUnchecked_ << field_;
    field_ = field;
    fieldFinished_ = false;
    fieldChanged_ = false;
    state_ = State::Editing;
}

void EditingSession::fieldFocusedOut(EditField *field, Qt::FocusReason reason)
{
    if (enterDown_ == field)
        enterDown_ = nullptr;
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        break;
    case Qt::NoFocusReason:
        if (field == field_)
            releaseField();
        return;
    default:
        return; // the window went inactive or a menu opened: the child is still in the field
    }
    // A box or a menu took the focus; during a check the focus is the
    // check's; a field the focus only passed through, or whose Tab already
    // finished it, reports nothing.
    if (state_ != State::Editing || field != field_)
        return;
    releaseField();
    // Qt also moves the focus on from a field that the program hides or
    // disables; that is not the child leaving it.
    if (!field->isEnabled() || !field->isVisible())
        return;
    // Qt already points at the control that takes the focus.
    QWidget *next = QApplication::focusWidget();
    if (!next || next == field || next->window() != field->window())
        return;
    const QPointer<QWidget> pressed = next;
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    check(field);
    if (reason == Qt::MouseFocusReason && messageDuringCheck_ && pressed)
        handlePressAfterCheck(pressed, buttons);
}

void EditingSession::handlePressAfterCheck(QWidget *target, Qt::MouseButtons buttons)
{
    // The press that moved the focus brought a message. A left click still
    // clicks its button once, as the child meant. A right or middle press is
    // spent: the child was sent back to the rejected field, and a menu or a
    // paste for the field they left would act on the wrong one.
    const Qt::MouseButton button = (buttons & Qt::LeftButton) ? Qt::LeftButton
        : (buttons & Qt::RightButton)                           ? Qt::RightButton
        : (buttons & Qt::MiddleButton)                          ? Qt::MiddleButton
                                                                : Qt::LeftButton;
    const QPointer<QWidget> guardedTarget = target;
    new PressCatcher(target, button, [guardedTarget, button] {
        if (button != Qt::LeftButton || !guardedTarget || !canTakeFocus(guardedTarget))
            return;
        if (auto *clickable = qobject_cast<QAbstractButton *>(guardedTarget.data()))
            clickable->click();
    });
}

void EditingSession::fieldTextChanged(EditField *field)
{
    if (field == focusedField()) {
        // Typing, pasting or undoing in the field the child is in: checked
        // when the child is done with it.
        if (field != field_ && state_ != State::Checking)
            fieldFocusedIn(field);
        if (field == field_) {
            fieldChanged_ = true;
            fieldFinished_ = false;
        }
        return;
    }
    // Checked once the change that brought the text (a drop, a menu action)
    // has finished.
    if (!arrived_.contains(field))
        arrived_ << field;
    QTimer::singleShot(0, field, [this, field] { finishArrived(field, false); });
}

void EditingSession::finishArrived(EditField *field, bool now)
{
    if (!field || !arrived_.contains(field))
        return;
    const bool busy = state_ == State::Message || state_ == State::Popup || QApplication::activePopupWidget()
        || QApplication::activeModalWidget();
    if (state_ == State::Checking || (!now && busy)) {
        QTimer::singleShot(arrivedRetryMs, field, [this, field] { finishArrived(field, false); });
        return;
    }
    arrived_.removeAll(field);
    // The child went into the field meanwhile: checked when done with it.
    if (field == focusedField()) {
        fieldTextChanged(field);
        return;
    }
    // A field the child cannot edit now keeps what it had.
    if (!canTakeFocus(field)) {
        field->replaceText(field->checkedText());
        return;
    }
    // Text arriving here is the child turning to this field: the field the
    // child was typing in is finished first, as a click here would do, so
    // that no focus move of this field's check can leave it unchecked.
    if (EditField *current = focusedField(); current && current == field_ && fieldChanged_)
        check(current);
    check(field);
}

bool EditingSession::finishForTab(EditField *field)
{
    if (state_ == State::Checking || !field->hasFocus())
        return true;
    // Tab and Shift+Tab: the field is finished before the focus moves, so
    // that a check that keeps the child here (an empty or rejected answer)
    // never lets the focus step to the next control and back.
    const QPointer<EditField> self = field;
    if (check(field) || !self)
        return false;
    // The check left the child elsewhere.
    if (field->window()->focusWidget() != field)
        return false;
    // Finished: the focus-out that follows reports nothing.
    field_ = nullptr;
    state_ = State::Idle;
    return true;
}

void EditingSession::fieldEnterPressed(EditField *field)
{
    enterDown_ = field;
}

void EditingSession::fieldEnterReleased(EditField *field)
{
    if (enterDown_ != field)
        return; // a release without its press: the press went elsewhere
    enterDown_ = nullptr;
    check(field);
}

void EditingSession::buttonEnterPressed(QWidget *button)
{
    enterDown_ = button;
}

bool EditingSession::buttonEnterReleased(QWidget *button)
{
    if (enterDown_ != button)
        return false;
    enterDown_ = nullptr;
    return true;
}

bool EditingSession::enterDownOn(const QWidget *control) const
{
    return enterDown_ == control;
}

void EditingSession::forgetEnter(const QWidget *control)
{
    if (enterDown_ == control)
        enterDown_ = nullptr;
}

EditingSession::State EditingSession::messageOpened()
{
    const State before = state_;
    if (before == State::Checking)
        messageDuringCheck_ = true;
    state_ = State::Message;
    return before;
}

void EditingSession::messageClosed(State before)
{
    state_ = before;
}

void EditingSession::popUp(QMenu *menu, QPoint globalPos)
{
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    beforePopup_ = state_;
    state_ = State::Popup;
    // Gone once it has closed and its chosen entry has acted.
    connect(menu, &QObject::destroyed, this, [this] { restoreAfterPopup(); });
    menu->popup(globalPos);
}

void EditingSession::reactivate(QWidget *window)
{
    window->activateWindow();
    // A window system gives the keyboard back and then tells Qt; only then
    // may a screen reader announce the field, or keys typed at once after the
    // announcement could still go elsewhere. The offscreen platform has no
    // keyboard of its own and would tell Qt only on a later turn, so there Qt
    // is told at once.
    if (QGuiApplication::platformName() == u"offscreen")
        QApplication::setActiveWindow(window);
}

void EditingSession::restoreAfterPopup()
{
    if (state_ == State::Popup)
        state_ = beforePopup_;
    // The click that closed the menu may have moved the child on.
    if (EditField *field = focusedField(); field && field != field_ && state_ != State::Checking)
        fieldFocusedIn(field);
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget() || !window_->isVisible())
        return;
    // Not every platform gives the window back its activation when a menu
    // closes (the offscreen one never; X11 not after a box closed just
    // before): without it no control has the keyboard.
    if (!window_->isActiveWindow())
        reactivate(window_);
    if (QWidget *focus = window_->focusWidget(); focus && !focus->hasFocus() && canTakeFocus(focus))
        focus->setFocus(Qt::PopupFocusReason);
}
