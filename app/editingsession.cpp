// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editingsession.h"

#include "app/focusable.h"
#include "app/picturebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWindow>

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
}

EditingSession *EditingSession::of(const QWidget *control)
{
    return control->window()->findChild<EditingSession *>(QString(), Qt::FindDirectChildrenOnly);
}

QString EditingSession::stateName() const
{
    if (!state_.covers.isEmpty())
        return state_.covers.last().kind == Cover::Kind::Message ? QStringLiteral("Message") : QStringLiteral("Popup");
    static const char *const names[] = {"Idle", "Editing", "Checking"};
    return QString::fromLatin1(names[state_.base.index()]);
}

// Where the reports come from.

void EditingSession::adopt(EditField *field)
{
    connect(field, &EditField::focusedIn, this, [this, field] { report(FocusIn{field}); });
    connect(field, &EditField::focusedOut, this,
            [this, field](Qt::FocusReason reason) { report(FocusOut{field, reason}); });
    connect(field, &QLineEdit::textChanged, this, [this, field] { report(TextChanged{field}); });
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(field, &QWidget::customContextMenuRequested, this, [this, field](QPoint at) {
        report(MenuAsked{field, field->mapToGlobal(at), [field] { return field->createStandardContextMenu(); }});
    });
    field->installEventFilter(this);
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
        report(MenuAsked{textBox, textBox->viewport()->mapToGlobal(at),
                         [textBox, at] { return textBox->createStandardContextMenu(at); }});
    });
}

void EditingSession::moveFocus(QWidget *control)
{
    report(MoveFocus{control});
}

void EditingSession::releaseField()
{
    report(Release{});
}

void EditingSession::press(QWidget *button, std::function<void()> activate)
{
    report(ButtonPressed{button, std::move(activate)});
}

void EditingSession::buttonEnterPressed(QWidget *button)
{
    report(EnterDown{button});
}

bool EditingSession::buttonEnterReleased(QWidget *button)
{
    return !report(EnterUp{button});
}

void EditingSession::messageOpened()
{
    report(MessageOpened{});
}

void EditingSession::messageClosed()
{
    report(MessageClosed{});
}

bool EditingSession::eventFilter(QObject *watched, QEvent *event)
{
    // The window itself: Qt gives no control the release of a press that a
    // box interrupted.
    if (!watched->isWidgetType()) {
        if (event->type() == QEvent::MouseButtonRelease)
            report(ButtonUp{static_cast<QMouseEvent *>(event)->button()});
        return false;
    }
    auto *control = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return report(Pointer{control, event->type(), static_cast<QMouseEvent *>(event)->button()});
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    auto *field = qobject_cast<EditField *>(watched);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!field)
        return false;
    // Tab and Shift+Tab finish the field before the focus moves on; Qt moves
    // it when the key goes on to the field.
    if (event->type() == QEvent::KeyPress && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return report(Tabbed{field});
    if (!isEnterKey(key) || key->isAutoRepeat())
        return false;
    if (event->type() == QEvent::KeyPress)
        report(EnterDown{field});
    else
        report(EnterUp{field});
    return false;
}

// Hearing and doing.

bool EditingSession::report(const Report &report)
{
    const Decision decision = hear(report);
    bool stop = decision.stop;
    for (const Deed &deed : decision.deeds)
        stop = carryOut(deed) || stop;
    return stop;
}

bool EditingSession::carryOut(const Deed &deed)
{
    return std::visit(
        Overloaded{
            [this](const RunHandler &d) {
                if (d.field) {
                    d.field->finishEditing();
                    if (d.field)
                        d.field->setCheckedText(d.field->text());
                }
                return report(HandlerReturned{});
            },
            [this](const Now &d) { return report(d.report); },
            [this](const Later &d) {
                QMetaObject::invokeMethod(this, [this, r = d.report] { report(r); }, Qt::QueuedConnection);
                return false;
            },
            [](const Activate &d) {
                d.activate();
                return false;
            },
            [](const Focus &d) {
                if (!d.control)
                    return false;
                d.control->setFocus(Qt::OtherFocusReason);
                if (auto *lineEdit = qobject_cast<QLineEdit *>(d.control.data()); lineEdit && d.selectAll)
                    lineEdit->selectAll();
                return false;
            },
            [](const Click &d) {
                if (auto *button = qobject_cast<QAbstractButton *>(d.control.data()))
                    button->click();
                else if (auto *picture = qobject_cast<PictureBox *>(d.control.data()))
                    picture->click();
                return false;
            },
            [](const ShowText &d) {
                if (d.field && d.asChecked)
                    d.field->replaceText(d.text);
                else if (d.field)
                    d.field->showTextQuietly(d.text);
                return false;
            },
            [this](const Watch &d) {
                if (d.control)
                    d.control->installEventFilter(this);
                if (QWindow *window = window_->windowHandle())
                    window->installEventFilter(this);
                return false;
            },
            [this](const OpenMenu &d) {
                QMenu *menu = d.make();
                menu->setAttribute(Qt::WA_DeleteOnClose);
                connect(menu, &QMenu::aboutToHide, this, [this] { report(PopupHidden{}); });
                report(PopupOpened{});
                menu->popup(d.globalPos);
                return false;
            },
            [this](const GiveBackKeyboard &d) {
                if (QApplication::activePopupWidget() || QApplication::activeModalWidget() || !window_->isVisible())
                    return false;
                // Not every platform gives the window back its activation
                // when a box or a menu closes (X11 without a window manager
                // never, nor after a box closed just before a menu): without
                // it no control has the keyboard. A window system gives the
                // keyboard back and then tells Qt; only then may a screen
                // reader announce the field, or keys typed at once after the
                // announcement could still go elsewhere.
                if (!window_->isActiveWindow())
                    window_->activateWindow();
                // A box drawn inside the window took the focus with it.
                QWidget *focus =
                    d.focusBefore && d.focusBefore->window() == window_ ? d.focusBefore.data() : window_->focusWidget();
                if (focus && !focus->hasFocus() && canTakeFocus(focus))
                    focus->setFocus(Qt::PopupFocusReason);
                // The click that closed a menu may have moved the child on.
                if (EditField *field = focusedField())
                    report(FocusIn{field});
                return false;
            },
        },
        deed);
}

// The transition function.

EditingSession::Decision EditingSession::hear(const Report &report)
{
    return std::visit(
        Overloaded{
            [this](const FocusIn &r) {
                // A box or a menu gives the focus back: nothing new. During a
                // check the check itself decides where the child is.
                Decision d;
                if (held() && !(editing() && editing()->field == r.field))
                    enterField(r.field, d);
                return d;
            },
            [this](const FocusOut &r) { return heardFocusOut(r); },
            [this](const TextChanged &r) { return heardTextChanged(r); },
            [this](const Tabbed &r) {
                // Tab and Shift+Tab: the field is finished before the focus
                // moves, so that a check that keeps the child here (an empty
                // or rejected answer) never lets the focus step to the next
                // control and back.
                if (!held())
                    return Decision();
                return beginCheck(r.field, Cause::Tab);
            },
            [this](const EnterDown &r) {
                if (Held *h = held())
                    h->enterDown = r.control;
                return Decision();
            },
            [this](const EnterUp &r) {
                // A release without its press: the press went elsewhere.
                Held *h = held();
                if (!h || h->enterDown != r.control)
                    return Decision{true, {}};
                h->enterDown = nullptr;
                if (auto *field = qobject_cast<EditField *>(r.control))
                    return beginCheck(field, Cause::Enter);
                return Decision();
            },
            [this](const Pointer &r) { return heardPointer(r); },
            [this](const MenuAsked &r) {
                // The menu of a right press being spent is dropped.
                if (const Held *h = held(); h && h->spent.target == r.control)
                    return Decision{true, {}};
                return Decision{true, {OpenMenu{r.globalPos, r.make}}};
            },
            [this](const ButtonPressed &r) { return heardButtonPressed(r); },
            [this](const MoveFocus &r) {
                if (auto *checking = std::get_if<Checking>(&state_.base)) {
                    checking->focusTarget = QPointer<QWidget>(r.control);
                    return Decision();
                }
                return Decision{false, {Focus{r.control, false}}};
            },
            [this](const Release &) {
                if (Editing *e = editing())
                    state_.base = Idle{e->held};
                return Decision();
            },
            [this](const MessageOpened &) {
                if (auto *checking = std::get_if<Checking>(&state_.base))
                    checking->messageShown = true;
                state_.covers.append(Cover{Cover::Kind::Message, window_->focusWidget()});
                return Decision();
            },
            [this](const MessageClosed &) {
                const std::optional<Cover> box = uncover(Cover::Kind::Message);
                Decision d;
                if (box && state_.covers.isEmpty())
                    d.deeds << GiveBackKeyboard{box->focusBefore};
                // Text that came while the box was open.
                d.deeds << Later{QueueTurn{}};
                return d;
            },
            [this](const PopupOpened &) {
                state_.covers.append(Cover{Cover::Kind::Popup, {}});
                return Decision();
            },
            [this](const PopupHidden &) {
                uncover(Cover::Kind::Popup);
                // Once the menu is gone and its chosen entry has acted.
                return Decision{false, {Later{MenuTurn{}}}};
            },
            [this](const MenuTurn &) {
                if (!state_.covers.isEmpty())
                    return Decision();
                return Decision{false, {GiveBackKeyboard{}, Now{QueueTurn{}}}};
            },
            [this](const SpentPressTurn &) {
                // The usual case: the box took the release. Where the child
                // still holds the button (the box was answered by a key), its
                // release ends it.
                const Held *h = held();
                if (!h || !h->spent.target || (QGuiApplication::mouseButtons() & h->spent.button))
                    return Decision();
                return endSpending();
            },
            [this](const SpentPressOver &) { return endSpending(); },
            [this](const ButtonUp &r) {
                // The button of the press being spent is up: the press is
                // over once the release has gone where Qt sends it.
                const Held *h = held();
                if (!h || !h->spent.target || r.button != h->spent.button)
                    return Decision();
                return Decision{false, {Later{SpentPressOver{}}}};
            },
            [this](const QueueTurn &) { return heardQueueTurn(); },
            [this](const HandlerReturned &) {
                // The focus move the handler asked for, made now that it is
                // over. A field given the focus back after a message has its
                // text selected, as when tabbed into, so that what the child
                // types next replaces it.
                Decision d;
                const auto &checking = std::get<Checking>(state_.base);
                if (checking.focusTarget && *checking.focusTarget && canTakeFocus(*checking.focusTarget))
                    d.deeds << Focus{*checking.focusTarget, checking.messageShown};
                d.deeds << Now{CheckEnded{}};
                return d;
            },
            [this](const CheckEnded &) { return heardCheckEnded(); },
        },
        report);
}

EditingSession::Decision EditingSession::heardFocusOut(const FocusOut &r)
{
    // A box or a menu took the focus, or a check runs and the focus is the
    // check's; a field the focus only passed through, or whose Tab already
    // finished it, reports nothing.
    Editing *e = editing();
    if (!e || e->field != r.field)
        return {};
    switch (r.reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        break;
    default:
        return {}; // the window went inactive: the child is still in the field
    }
    state_.base = Idle{e->held};
    // Qt also moves the focus on from a field that the program hides or
    // disables; that is not the child leaving it.
    EditField *field = r.field;
    if (!field->isEnabled() || !field->isVisible())
        return {};
    // Qt already points at the control that takes the focus.
    Press press;
    if (r.reason == Qt::MouseFocusReason)
        press = Press{QApplication::focusWidget(), buttonOf(QGuiApplication::mouseButtons())};
    return beginCheck(field, Cause::FocusLeft, press);
}

EditingSession::Decision EditingSession::heardTextChanged(const TextChanged &r)
{
    Decision d;
    if (r.field != focusedField()) {
        // Checked once the change that brought the text (a drop, a menu
        // action) has finished.
        enqueue(r.field, true, d);
        return d;
    }
    // Typing, pasting or undoing in the field the child is in, or text put
    // into it while a box or a menu is open over it: checked when the child
    // is done with it. Where the program sent the child to the field that
    // already had the focus (Start disables the range field the child was
    // in, Qt hands the focus on to the first row, and then Start sends the
    // child there), Qt told of no focus-in: the child is in it now.
    if (held() && !(editing() && editing()->field == r.field))
        enterField(r.field, d);
    auto *e = std::get_if<Editing>(&state_.base);
    if (e && e->field == r.field)
        e->progress = Progress::Changed;
    return d;
}

EditingSession::Decision EditingSession::heardPointer(const Pointer &r)
{
    Held *h = held();
    // The rest of a press being spent: its press reaching the control only
    // now, its release, a double click.
    if (h && h->spent.target == r.control)
        return {true, {}};
    // A press on a label or picture finishes the editing of the focused
    // field, which keeps the focus, and then goes on.
    if (r.type != QEvent::MouseButtonPress || !h || !focusedField()
        || !(qobject_cast<QLabel *>(r.control) || qobject_cast<PictureBox *>(r.control)))
        return {};
    return beginCheck(focusedField(), Cause::PressOnLabel, Press{r.control, r.button});
}

EditingSession::Decision EditingSession::heardButtonPressed(const ButtonPressed &r)
{
    // While a box or a menu is open, the window is not the child's to use: a
    // press that still reaches a button (an assistive technology's action) is
    // dropped, and the box or menu keeps its state. So is a press while a
    // check runs: only the box it shows takes input.
    if (!held())
        return {true, {}};
    // Pressed without the focus leaving the field (the accessibility action,
    // a key on a button the program focused while the child typed): the field
    // is finished first, as a click would do.
    Decision d;
    EditField *field = focusedField();
    if (field && !(editing() && editing()->field == field && editing()->progress == Progress::Finished))
        d = beginCheck(field, Cause::Button);
    d.deeds << Now{QueueTurn{}} << Activate{r.activate};
    return d;
}

EditingSession::Decision EditingSession::heardQueueTurn()
{
    // Not while a check runs or a box or a menu is open: back in Idle or
    // Editing, the queue is emptied.
    if (!held())
        return {};
    while (!queue_.isEmpty()) {
        const Waiting waiting = queue_.takeFirst();
        EditField *field = waiting.field;
        if (!field)
            continue;
        // A field the child cannot edit now keeps what it had.
        if (!canTakeFocus(field))
            return {false, {ShowText{field, field->checkedText(), true}, Now{QueueTurn{}}}};
        // Text arriving here is the child turning to this field: the field
        // the child was typing in is finished first, as a click here would
        // do, judged with what this field showed before.
        if (const Editing *e = editing();
            waiting.arrived && e && e->field && e->progress == Progress::Changed) {
            queue_.prepend(Waiting{field, false});
            Decision d = beginCheck(e->field, Cause::Queue);
            d.deeds.prepend(ShowText{field, field->checkedText(), false});
            d.deeds << ShowText{field, field->text(), false} << Now{QueueTurn{}};
            return d;
        }
        Decision d = beginCheck(field, Cause::Queue);
        d.deeds << Now{QueueTurn{}};
        return d;
    }
    return {};
}

EditingSession::Decision EditingSession::heardCheckEnded()
{
    const Checking done = std::get<Checking>(state_.base);
    // The child is now in the field that has the focus. It is finished if it
    // is the one just checked; the field the child was in keeps what it was.
    Held before = done.held;
    before.enterDown = nullptr;
    EditField *now = focusedField();
    if (!now)
        state_.base = Idle{before};
    else if (now == done.field)
        state_.base = Editing{now, Progress::Finished, before};
    else if (done.resume && done.resume->field == now)
        state_.base = Editing{now, done.resume->progress, before};
    else
        state_.base = Editing{now, Progress::Untouched, before};
    Decision d;
    switch (done.cause) {
    case Cause::Tab:
        // The check moved the child, or kept the child here: the Tab goes no
        // further. Else the field is finished, and the focus-out that
        // follows the Tab reports nothing.
        if (done.focusTarget || !done.field || now != done.field)
            d.stop = true;
        else
            state_.base = Idle{before};
        break;
    case Cause::PressOnLabel:
        // A box took the release of this press: a left press on a picture
        // clicks it once, as the child meant.
        if (done.messageShown && done.press.button == Qt::LeftButton
            && qobject_cast<PictureBox *>(done.press.target.data()))
            d.deeds << Click{done.press.target};
        break;
    case Cause::FocusLeft:
        // A box took the release of the press that moved the focus: the rest
        // of that press is spent.
        if (done.messageShown && done.press.target) {
            held()->spent = done.press;
            d.deeds << Watch{done.press.target} << Later{SpentPressTurn{}};
        }
        break;
    case Cause::Enter:
    case Cause::Button:
    case Cause::Queue:
        break;
    }
    return d;
}

EditingSession::Decision EditingSession::endSpending()
{
    Held *h = held();
    if (!h || !h->spent.target)
        return {};
    const Press spent = std::exchange(h->spent, Press{});
    // A left click still clicks its button once, as the child meant. A right
    // or middle press is spent: the child was sent back to the rejected
    // field, and a menu or a paste for the field they left would act on the
    // wrong one.
    if (spent.button != Qt::LeftButton || !canTakeFocus(spent.target) || !qobject_cast<QAbstractButton *>(spent.target))
        return {};
    return {false, {Click{spent.target}}};
}

EditingSession::Decision EditingSession::beginCheck(EditField *field, Cause cause, Press press)
{
    std::optional<Editing> resume;
    if (const Editing *e = editing())
        resume = *e;
    const Held before = *held();
    // Checked now, the field no longer waits.
    for (qsizetype i = queue_.size() - 1; i >= 0; --i) {
        if (queue_[i].field == field)
            queue_.removeAt(i);
    }
    state_.base = Checking{field, cause, resume, before, std::nullopt, false, press};
    return {false, {RunHandler{field}}};
}

void EditingSession::enterField(EditField *field, Decision &d)
{
    // The field the child typed in lost the focus without hearing of it.
    if (const Editing *e = editing(); e && e->field && e->progress == Progress::Changed)
        enqueue(e->field, false, d);
    state_.base = Editing{field, Progress::Untouched, Held{{}, held()->spent}};
}

void EditingSession::enqueue(EditField *field, bool arrived, Decision &d)
{
    // A field queued twice is checked once: its check takes it out.
    d.deeds << Later{QueueTurn{}};
    queue_.append(Waiting{field, arrived});
}

std::optional<EditingSession::Cover> EditingSession::uncover(Cover::Kind kind)
{
    for (qsizetype i = state_.covers.size() - 1; i >= 0; --i) {
        if (state_.covers[i].kind == kind)
            return state_.covers.takeAt(i);
    }
    return std::nullopt;
}

EditField *EditingSession::focusedField() const
{
    return qobject_cast<EditField *>(window_->focusWidget());
}

EditingSession::Held *EditingSession::held()
{
    if (!state_.covers.isEmpty())
        return nullptr;
    if (auto *idle = std::get_if<Idle>(&state_.base))
        return &idle->held;
    if (auto *e = std::get_if<Editing>(&state_.base))
        return &e->held;
    return nullptr;
}

EditingSession::Editing *EditingSession::editing()
{
    return state_.covers.isEmpty() ? std::get_if<Editing>(&state_.base) : nullptr;
}
