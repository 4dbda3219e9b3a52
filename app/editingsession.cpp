// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editingsession.h"

#include "app/focusable.h"
#include "app/picturebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

template <class... Branches>
struct Overloaded : Branches...
{
    using Branches::operator()...;
};
template <class... Branches>
Overloaded(Branches...) -> Overloaded<Branches...>;

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The one button of a press, the left one first.
Qt::MouseButton buttonOf(Qt::MouseButtons buttons)
{
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (buttons & b)
            return b;
    }
    return Qt::LeftButton;
}

} // namespace

EditingSession::EditingSession(QWidget *window) : QObject(window), window_(window)
{
    setObjectName(QStringLiteral("editingSession"));
    window->installEventFilter(this);
}

void EditingSession::listenTo(EditField *field)
{
    if (field->property("editingSession").value<QObject *>() == this)
        return;
    field->setProperty("editingSession", QVariant::fromValue<QObject *>(this));
    connect(field, &EditField::focusedIn, this, [this, field] { hear(FocusIn{field}); });
    connect(field, &EditField::focusedOut, this,
            [this, field](Qt::FocusReason reason) { hear(FocusOut{field, reason}); });
    connect(field, &QLineEdit::textChanged, this, [this, field] { hear(TextChanged{field}); });
    field->installEventFilter(this);
}

EditingSession *EditingSession::of(const QWidget *control)
{
    return control->window()->findChild<EditingSession *>(QString(), Qt::FindDirectChildrenOnly);
}

QString EditingSession::stateName() const
{
    static const char *const names[] = {"Idle", "Editing", "Checking", "Message", "Popup"};
    return QString::fromLatin1(names[state_.index()]);
}

void EditingSession::finishOnPress(QWidget *control)
{
    control->installEventFilter(this);
}

void EditingSession::ownContextMenu(QPlainTextEdit *textBox)
{
    // A text box's menu is asked for on its viewport, past a filter on the
    // box itself; asked for as the box's own menu, it comes here.
    textBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(textBox, &QWidget::customContextMenuRequested, this, [this, textBox](QPoint at) {
        popUp(textBox->createStandardContextMenu(at), textBox->viewport()->mapToGlobal(at));
    });
}

EditField *EditingSession::focusedField() const
{
    return qobject_cast<EditField *>(window_->focusWidget());
}

EditingSession::Held *EditingSession::held()
{
    if (auto *idle = std::get_if<Idle>(&state_))
        return &idle->held;
    if (auto *editing = std::get_if<Editing>(&state_))
        return &editing->held;
    return nullptr;
}

// The reports, as the fields, buttons, boxes and menus make them.

void EditingSession::moveFocus(QWidget *control)
{
    hear(MoveFocus{control});
}

void EditingSession::releaseField()
{
    hear(Release{});
}

void EditingSession::press(QWidget *button, std::function<void()> activate)
{
    // While a box or a menu is open, the window is not the child's to use:
    // a press that still reaches a button (an assistive technology's action)
    // is dropped, and the box or menu keeps its state.
    if (std::holds_alternative<Message>(state_) || std::holds_alternative<Popup>(state_))
        return;
    if (std::holds_alternative<Checking>(state_)) {
        // Only a handler can press a button while a check runs; the press
        // comes once the check has ended.
        const QPointer<QWidget> guarded = button;
        QMetaObject::invokeMethod(
            this,
            [this, guarded, activate = std::move(activate)] {
                if (guarded)
                    press(guarded, activate);
            },
            Qt::QueuedConnection);
        return;
    }
    hear(ButtonPressed{button});
    activate();
}

void EditingSession::buttonEnterPressed(QWidget *button)
{
    hear(EnterDown{button});
}

bool EditingSession::buttonEnterReleased(QWidget *button)
{
    return !hear(EnterUp{button});
}

bool EditingSession::buttonLeft(QWidget *button)
{
    return hear(ControlLeft{button});
}

void EditingSession::messageOpened()
{
    hear(MessageOpened{});
}

void EditingSession::messageClosed()
{
    hear(MessageClosed{});
}

void EditingSession::popUp(QMenu *menu, QPoint globalPos)
{
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    connect(menu, &QMenu::aboutToHide, this, [this] { hear(PopupHidden{}); });
    hear(PopupOpened{});
    menu->popup(globalPos);
}

bool EditingSession::eventFilter(QObject *watched, QEvent *event)
{
    // A field of the window, polished before it is first shown.
    if (watched == window_) {
        if (event->type() == QEvent::ChildPolished) {
            if (auto *field = qobject_cast<EditField *>(static_cast<QChildEvent *>(event)->child()))
                listenTo(field);
        }
        return false;
    }
    // The rest of a press being spent: its press reaching the control only
    // now, its release, a double click, the menu of a right press.
    if (const Held *h = held(); h && h->spent.target == watched) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == h->spent.button)
                QMetaObject::invokeMethod(this, [this] { hear(SpentPressOver{}); }, Qt::QueuedConnection);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
            return true;
        default:
            break;
        }
    }
    if (auto *field = qobject_cast<EditField *>(watched))
        return fieldEvent(field, event);
    // A press on a label or picture.
    if (event->type() == QEvent::MouseButtonPress && !qobject_cast<QAbstractButton *>(watched)) {
        return hear(PressOnLabel{static_cast<QWidget *>(watched), static_cast<QMouseEvent *>(event)->button()});
    }
    return false;
}

bool EditingSession::fieldEvent(EditField *field, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Tab and Shift+Tab finish the field before the focus moves on; Qt
        // moves it when the key goes on to the field.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return hear(Tabbed{field});
        if (isEnterKey(key) && !key->isAutoRepeat())
            hear(EnterDown{field});
        return false;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (isEnterKey(key) && !key->isAutoRepeat())
            hear(EnterUp{field});
        return false;
    }
    case QEvent::ContextMenu: {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        popUp(field->createStandardContextMenu(), menuEvent->globalPos());
        return true;
    }
    default:
        return false;
    }
}

// The transition function.

bool EditingSession::hear(const Report &report)
{
    return std::visit(
        Overloaded{
            [this](const FocusIn &r) {
                // A box or a menu gives the focus back: nothing new. During a
                // check the check itself decides where the child is.
                Held *h = held();
                if (!h)
                    return false;
                auto *editing = std::get_if<Editing>(&state_);
                if (editing && editing->field == r.field)
                    return false;
                // The field the child typed in lost the focus without hearing
                // of it.
                if (editing && editing->field && editing->progress == Progress::Changed)
                    enqueue(editing->field, false);
                state_ = Editing{r.field, Progress::Untouched, Held{{}, h->spent}};
                return false;
            },
            [this](const FocusOut &r) {
                if (Held *h = held(); h && h->enterDown == r.field)
                    h->enterDown = nullptr;
                auto *editing = std::get_if<Editing>(&state_);
                switch (r.reason) {
                case Qt::TabFocusReason:
                case Qt::BacktabFocusReason:
                case Qt::MouseFocusReason:
                case Qt::ShortcutFocusReason:
                case Qt::OtherFocusReason:
                    break;
                case Qt::NoFocusReason:
                    if (editing && editing->field == r.field)
                        state_ = Idle{editing->held};
                    return false;
                default:
                    return false; // the window went inactive or a menu opened: the child is still in the field
                }
                // A box or a menu took the focus; during a check the focus is
                // the check's; a field the focus only passed through, or whose
                // Tab already finished it, reports nothing.
                if (!editing || editing->field != r.field)
                    return false;
                state_ = Idle{editing->held};
                // Qt also moves the focus on from a field that the program
                // hides or disables; that is not the child leaving it.
                EditField *field = r.field;
                if (!field->isEnabled() || !field->isVisible())
                    return false;
                // Qt already points at the control that takes the focus.
                QWidget *next = QApplication::focusWidget();
                if (!next || next == field || next->window() != field->window())
                    return false;
                Press press;
                if (r.reason == Qt::MouseFocusReason)
                    press = Press{next, buttonOf(QGuiApplication::mouseButtons())};
                check(field, press);
                return false;
            },
            [this](const TextChanged &r) {
                if (r.field != focusedField()) {
                    // Checked once the change that brought the text (a drop, a
                    // menu action) has finished.
                    enqueue(r.field, true);
                    return false;
                }
                // Typing, pasting or undoing in the field the child is in:
                // checked when the child is done with it.
                Editing *editing = std::get_if<Editing>(&state_);
                if (held() && (!editing || editing->field != r.field)) {
                    hear(FocusIn{r.field});
                    editing = std::get_if<Editing>(&state_);
                }
                // A box or a menu is open over the field the child is in.
                if (auto *message = std::get_if<Message>(&state_))
                    editing = std::get_if<Editing>(message->resume.get());
                if (auto *popup = std::get_if<Popup>(&state_))
                    editing = std::get_if<Editing>(popup->resume.get());
                if (editing && editing->field == r.field)
                    editing->progress = Progress::Changed;
                return false;
            },
            [this](const Tabbed &r) {
                // Tab and Shift+Tab: the field is finished before the focus
                // moves, so that a check that keeps the child here (an empty
                // or rejected answer) never lets the focus step to the next
                // control and back.
                if (std::holds_alternative<Checking>(state_) || !r.field->hasFocus())
                    return false;
                const QPointer<EditField> self = r.field;
                if (check(r.field).focusAsked || !self)
                    return true;
                // The check left the child elsewhere.
                if (r.field->window()->focusWidget() != r.field)
                    return true;
                // Finished: the focus-out that follows reports nothing.
                if (Held *h = held())
                    state_ = Idle{*h};
                return false;
            },
            [this](const EnterDown &r) {
                if (Held *h = held())
                    h->enterDown = r.control;
                return false;
            },
            [this](const EnterUp &r) {
                // A release without its press: the press went elsewhere.
                Held *h = held();
                if (!h || !r.control || h->enterDown != r.control)
                    return true;
                h->enterDown = nullptr;
                if (auto *field = qobject_cast<EditField *>(r.control))
                    check(field);
                return false;
            },
            [this](const ControlLeft &r) {
                Held *h = held();
                if (!h || h->enterDown != r.control)
                    return false;
                h->enterDown = nullptr;
                return true;
            },
            [this](const PressOnLabel &r) {
                // A press on a label or picture finishes the editing of the
                // focused field, which keeps the focus, and then goes on.
                EditField *field = focusedField();
                if (!field || !held())
                    return false;
                if (!check(field).messageShown)
                    return false;
                // A box took the release of this press: a left click on a
                // picture is clicked once, as the child meant; any other press
                // is dropped.
                if (r.button == Qt::LeftButton) {
                    if (auto *picture = qobject_cast<PictureBox *>(r.control))
                        picture->click();
                }
                return true;
            },
            [this](const ButtonPressed &) {
                // Pressed without the focus leaving the field (the
                // accessibility action, a key on a button the program focused
                // while the child typed): the field is finished first, as a
                // click would do.
                if (EditField *field = focusedField()) {
                    const auto *editing = std::get_if<Editing>(&state_);
                    if (!editing || editing->field != field || editing->progress != Progress::Finished)
                        check(field);
                }
                emptyQueue(true);
                return false;
            },
            [this](const MoveFocus &r) {
                if (auto *checking = std::get_if<Checking>(&state_)) {
                    checking->focusTarget = r.control;
                    checking->focusAsked = true;
                    return false;
                }
                r.control->setFocus(Qt::OtherFocusReason);
                return false;
            },
            [this](const Release &) {
                if (auto *editing = std::get_if<Editing>(&state_))
                    state_ = Idle{editing->held};
                return false;
            },
            [this](const MessageOpened &) {
                if (auto *checking = std::get_if<Checking>(&state_))
                    checking->messageShown = true;
                state_ = Message{std::make_shared<State>(state_), window_->focusWidget()};
                return false;
            },
            [this](const MessageClosed &) {
                auto *message = std::get_if<Message>(&state_);
                if (!message)
                    return false;
                const QPointer<QWidget> focusBefore = message->focusBefore;
                state_ = State(*message->resume);
                giveBackKeyboard(focusBefore);
                if (held() && !queue_.isEmpty())
                    emptyQueueLater();
                return false;
            },
            [this](const PopupOpened &) {
                state_ = Popup{std::make_shared<State>(state_)};
                return false;
            },
            [this](const PopupHidden &) {
                if (auto *popup = std::get_if<Popup>(&state_))
                    state_ = State(*popup->resume);
                // Once the menu is gone and its chosen entry has acted.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        giveBackKeyboard(nullptr);
                        emptyQueue(false);
                    },
                    Qt::QueuedConnection);
                return false;
            },
            [this](const SpentPressOver &) {
                endSpending();
                return false;
            },
            [this](const QueueTurn &) {
                emptyQueue(false);
                return false;
            },
        },
        report);
}

EditingSession::CheckResult EditingSession::check(EditField *field, Press press)
{
    if (std::holds_alternative<Checking>(state_) || std::holds_alternative<Message>(state_))
        return {false, false}; // one check at a time
    const QPointer<EditField> checked = field;
    std::shared_ptr<const Editing> resume;
    Held before;
    if (const auto *editing = std::get_if<Editing>(&state_))
        resume = std::make_shared<const Editing>(*editing);
    if (const Held *h = held())
        before = *h;
    for (qsizetype i = queue_.size() - 1; i >= 0; --i) {
        if (queue_[i].field == field)
            queue_.removeAt(i);
    }
    state_ = Checking{field, resume, {}, false, false, press};

    emit field->editingDone();
    if (checked)
        checked->setCheckedText(checked->text());

    Checking done;
    if (const auto *checking = std::get_if<Checking>(&state_))
        done = *checking;
    // The focus move the handler asked for, made now that it is over. A
    // field given the focus back after a message has its text selected, as
    // when tabbed into, so that what the child types next replaces it.
    if (done.focusTarget && canTakeFocus(done.focusTarget)) {
        done.focusTarget->setFocus(Qt::OtherFocusReason);
        if (auto *lineEdit = qobject_cast<QLineEdit *>(done.focusTarget.data()); lineEdit && done.messageShown)
            lineEdit->selectAll();
    }

    // The child is now in the field that has the focus. It is finished if it
    // is the one just checked; the field the child was in keeps what it was.
    before.enterDown = nullptr;
    EditField *now = focusedField();
    if (!now) {
        state_ = Idle{before};
    } else if (now == checked) {
        state_ = Editing{now, Progress::Finished, before};
    } else if (done.resume && done.resume->field == now) {
        state_ = Editing{now, done.resume->progress, before};
    } else {
        state_ = Editing{now, Progress::Untouched, before};
    }
    // A field the child had changed and is no longer in waits for its check.
    if (done.resume && done.resume->field && done.resume->field != now && done.resume->field != checked
        && done.resume->progress == Progress::Changed)
        enqueue(done.resume->field, false);
    if (done.messageShown && done.press.target)
        spend(done.press);
    if (!queue_.isEmpty())
        emptyQueueLater();
    return {done.focusAsked, done.messageShown};
}

void EditingSession::checkBefore(EditField *current, EditField *arrived)
{
    const QString arrivedText = arrived->text();
    arrived->showTextQuietly(arrived->checkedText());
    const QPointer<EditField> guarded = arrived;
    check(current);
    if (guarded)
        guarded->showTextQuietly(arrivedText);
}

void EditingSession::enqueue(EditField *field, bool arrived)
{
    for (const Waiting &waiting : std::as_const(queue_)) {
        if (waiting.field == field)
            return;
    }
    queue_.append(Waiting{field, arrived});
    emptyQueueLater();
}

void EditingSession::emptyQueueLater()
{
    QMetaObject::invokeMethod(this, [this] { hear(QueueTurn{}); }, Qt::QueuedConnection);
}

void EditingSession::emptyQueue(bool now)
{
    // Not while a check runs; not while a box or a menu is open, unless a
    // button is pressed now. Back in Idle or Editing, the queue is emptied.
    if (std::holds_alternative<Checking>(state_) || (!now && !held()))
        return;
    while (!queue_.isEmpty()) {
        const Waiting waiting = queue_.takeFirst();
        EditField *field = waiting.field;
        if (!field)
            continue;
        // The child went into the field meanwhile: checked when done with it.
        if (field == focusedField()) {
            if (auto *editing = std::get_if<Editing>(&state_); editing && editing->field == field)
                editing->progress = Progress::Changed;
            else
                hear(TextChanged{field});
            continue;
        }
        // A field the child cannot edit now keeps what it had.
        if (!canTakeFocus(field)) {
            field->replaceText(field->checkedText());
            continue;
        }
        // Text arriving here is the child turning to this field: the field
        // the child was typing in is finished first, as a click here would
        // do.
        if (waiting.arrived) {
            const auto *editing = std::get_if<Editing>(&state_);
            if (editing && editing->field && editing->field == focusedField()
                && editing->progress == Progress::Changed)
                checkBefore(editing->field, field);
        }
        check(field);
    }
}

void EditingSession::spend(Press press)
{
    Held *h = held();
    if (!h || !press.target)
        return;
    h->spent = press;
    press.target->installEventFilter(this);
    // The usual case: the box took the release. Where the child still holds
    // the button (the box was answered by a key), its release ends it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const Held *h = held();
            if (h && h->spent.target && !(QGuiApplication::mouseButtons() & h->spent.button))
                hear(SpentPressOver{});
        },
        Qt::QueuedConnection);
}

void EditingSession::endSpending()
{
    Held *h = held();
    if (!h || !h->spent.target)
        return;
    const Press spent = std::exchange(h->spent, Press{});
    // A left click still clicks its button once, as the child meant. A right
    // or middle press is spent: the child was sent back to the rejected
    // field, and a menu or a paste for the field they left would act on the
    // wrong one.
    if (spent.button != Qt::LeftButton || !canTakeFocus(spent.target))
        return;
    if (auto *clickable = qobject_cast<QAbstractButton *>(spent.target.data()))
        clickable->click();
}

void EditingSession::giveBackKeyboard(QWidget *focusBefore)
{
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget() || !window_->isVisible())
        return;
    // Not every platform gives the window back its activation when a box or
    // a menu closes (X11 without a window manager never, nor after a box
    // closed just before a menu): without it no control has the keyboard. A
    // window system gives the keyboard back and then tells Qt; only then may
    // a screen reader announce the field, or keys typed at once after the
    // announcement could still go elsewhere.
    if (!window_->isActiveWindow())
        window_->activateWindow();
    // A box drawn inside the window took the focus with it.
    QWidget *focus = focusBefore && focusBefore->window() == window_ ? focusBefore : window_->focusWidget();
    if (focus && !focus->hasFocus() && canTakeFocus(focus))
        focus->setFocus(Qt::PopupFocusReason);
    // The click that closed a menu may have moved the child on.
    if (EditField *field = focusedField(); field && held()) {
        const auto *editing = std::get_if<Editing>(&state_);
        if (!editing || editing->field != field)
            hear(FocusIn{field});
    }
}
