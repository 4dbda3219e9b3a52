// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editingsession.h"

#include "app/editfield.h"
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

using namespace editing;

namespace {

template <class... Branches>
struct Overloaded : Branches...
{
    using Branches::operator()...;
};
template <class... Branches>
Overloaded(Branches...) -> Overloaded<Branches...>;

// An event filter that hands every event to a function.
class Forwarder : public QObject
{
public:
    Forwarder(QObject *parent, std::function<bool(QObject *, QEvent *)> filter)
        : QObject(parent), filter_(std::move(filter))
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override { return filter_(watched, event); }

private:
    std::function<bool(QObject *, QEvent *)> filter_;
};

Kind kindOf(const QWidget *control)
{
    if (qobject_cast<const EditField *>(control))
        return Kind::Field;
    if (qobject_cast<const QLabel *>(control))
        return Kind::Label;
    if (qobject_cast<const PictureBox *>(control))
        return Kind::Picture;
    if (qobject_cast<const QAbstractButton *>(control))
        return Kind::Button;
    return Kind::Other;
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

bool isEnterKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

EditingSession::EditingSession(QWidget *window)
    : QObject(window), window_(window),
      watcher_(new Forwarder(this, [this](QObject *watched, QEvent *event) { return eventFilter(watched, event); }))
{
    setObjectName(QStringLiteral("editingSession"));
}

EditingSession *EditingSession::of(const QWidget *control)
{
    return control->window()->findChild<EditingSession *>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget *EditingSession::control(Control id) const
{
    return id > 0 && id <= controls_.size() ? controls_[id - 1].data() : nullptr;
}

Control EditingSession::idOf(QWidget *control)
{
    if (!control)
        return none;
    if (const Control id = ids_.value(control, none))
        return id;
    controls_ << control;
    ids_.insert(control, Control(controls_.size()));
    connect(control, &QObject::destroyed, this, [this, control] { ids_.remove(control); });
    return Control(controls_.size());
}

Control EditingSession::focusedField() const
{
    auto *field = qobject_cast<EditField *>(window_->focusWidget());
    return field ? ids_.value(field, none) : none;
}

Press EditingSession::pressOn(QWidget *control)
{
    const Control id = idOf(control);
    return id == none ? Press{} : Press{id, buttonOf(QGuiApplication::mouseButtons()), kindOf(control)};
}

// Where the events come from.

void EditingSession::adopt(EditField *field)
{
    const Control id = idOf(field);
    connect(field, &EditField::focusedIn, this, [this, id] { report(FocusIn{id}); });
    connect(field, &EditField::focusedOut, this, [this, id, field](Qt::FocusReason reason) {
        report(FocusOut{id, reason, canTakeFocus(field), pressOn(QApplication::focusWidget())});
    });
    connect(field, &QLineEdit::textChanged, this, [this, id, field](const QString &text) {
        report(TextChanged{id, window_->focusWidget() == field, canTakeFocus(field), text});
    });
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    menus_.insert(id, [field](QPoint) { return field->createStandardContextMenu(); });
    connect(field, &QWidget::customContextMenuRequested, this,
            [this, id, field](QPoint at) { report(MenuAsked{id, field->mapToGlobal(at)}); });
    field->installEventFilter(this);
}

void EditingSession::finishOnPress(QWidget *control)
{
    idOf(control);
    control->installEventFilter(this);
}

void EditingSession::ownContextMenu(QPlainTextEdit *textBox)
{
    // A text box's menu is asked for on its viewport, past a filter on the
    // box itself; asked for as the box's own menu, it comes here.
    const Control id = idOf(textBox);
    textBox->setContextMenuPolicy(Qt::CustomContextMenu);
    menus_.insert(id, [textBox](QPoint at) { return textBox->createStandardContextMenu(textBox->mapFromGlobal(at)); });
    connect(textBox, &QWidget::customContextMenuRequested, this,
            [this, id, textBox](QPoint at) { report(MenuAsked{id, textBox->viewport()->mapToGlobal(at)}); });
}

void EditingSession::moveFocus(QWidget *control, bool quietly)
{
    report(FocusAsked{idOf(control), quietly});
}

void EditingSession::press(QWidget *button, std::function<void()> activate)
{
    const Control id = idOf(button);
    activations_.insert(id, std::move(activate));
    report(ButtonPressed{id, focusedField()});
}

void EditingSession::buttonEnterPressed(QWidget *button)
{
    report(EnterKey{idOf(button), true, Kind::Button});
}

bool EditingSession::buttonEnterReleased(QWidget *button)
{
    return !report(EnterKey{idOf(button), false, Kind::Button});
}

void EditingSession::messageOpened()
{
    report(BoxOpened{idOf(window_->focusWidget())});
}

void EditingSession::messageClosed()
{
    report(BoxClosed{});
}

bool EditingSession::eventFilter(QObject *watched, QEvent *event)
{
    // The window itself, while a press is interrupted: Qt gives no control
    // the release of a press that a box interrupted.
    if (!watched->isWidgetType()) {
        if (event->type() == QEvent::MouseButtonRelease)
            report(Released{static_cast<QMouseEvent *>(event)->button()});
        return false;
    }
    auto *control = static_cast<QWidget *>(watched);
    const Control id = ids_.value(control, none);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return report(Mouse{id, kindOf(control), event->type() == QEvent::MouseButtonPress,
                            static_cast<QMouseEvent *>(event)->button(), focusedField()});
    case QEvent::EnabledChange:
    case QEvent::Hide:
        if (kindOf(control) == Kind::Field && !canTakeFocus(control))
            report(Unusable{id});
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        break;
    default:
        return false;
    }
    const auto *key = static_cast<QKeyEvent *>(event);
    if (kindOf(control) != Kind::Field)
        return false;
    // Tab and Shift+Tab finish the field before Qt moves the focus on.
    if (event->type() == QEvent::KeyPress && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return report(TabKey{id});
    if (isEnterKey(key) && !key->isAutoRepeat())
        report(EnterKey{id, event->type() == QEvent::KeyPress, Kind::Field});
    return false;
}

// Stepping and doing.

bool EditingSession::report(const Event &event)
{
    Step step = editing::step(state_, event);
    state_ = std::move(step.next);
    bool stop = step.stop;
    for (const Effect &effect : std::as_const(step.effects))
        stop = perform(effect) || stop;
    return stop;
}

bool EditingSession::perform(const Effect &effect)
{
    return std::visit(
        Overloaded{
            [this](const RunHandler &e) {
                if (QPointer<EditField> field = qobject_cast<EditField *>(control(e.field))) {
                    field->finishEditing();
                    if (field)
                        field->setCheckedText(field->text());
                }
                return report(HandlerReturned{});
            },
            [this](const Focus &e) {
                if (QWidget *target = control(e.target); target && canTakeFocus(target)) {
                    target->setFocus(Qt::OtherFocusReason);
                    if (auto *lineEdit = qobject_cast<QLineEdit *>(target); lineEdit && e.selectAll)
                        lineEdit->selectAll();
                }
                return report(Focused{focusedField()});
            },
            [this](const Activate &e) {
                if (const auto activate = activations_.value(e.button))
                    activate();
                return false;
            },
            [this](const Click &e) {
                if (auto *button = qobject_cast<QAbstractButton *>(control(e.control)))
                    button->click();
                else if (auto *picture = qobject_cast<PictureBox *>(control(e.control)))
                    picture->click();
                return false;
            },
            [this](const Show &e) {
                if (auto *field = qobject_cast<EditField *>(control(e.field)))
                    field->showTextQuietly(e.text.value_or(field->checkedText()));
                return false;
            },
            [this](const Watch &e) {
                if (QWidget *watched = control(e.control))
                    watched->installEventFilter(watcher_);
                if (QWindow *window = window_->windowHandle())
                    window->installEventFilter(watcher_);
                return false;
            },
            [this](const Unwatch &e) {
                if (QWidget *watched = control(e.control))
                    watched->removeEventFilter(watcher_);
                if (QWindow *window = window_->windowHandle())
                    window->removeEventFilter(watcher_);
                return false;
            },
            [this](const OpenMenu &e) {
                QMenu *menu = menus_.value(e.control)(e.at);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                connect(menu, &QMenu::aboutToHide, this, [this] { report(MenuHidden{}); });
                report(MenuOpened{});
                menu->popup(e.at);
                return false;
            },
            [this](const GiveBack &e) {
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
                QWidget *before = control(e.focusBefore);
                QWidget *focus = before && before->window() == window_ ? before : window_->focusWidget();
                if (focus && !focus->hasFocus() && canTakeFocus(focus))
                    focus->setFocus(Qt::PopupFocusReason);
                // The click that closed a menu may have moved the child on.
                const Control field = focusedField();
                return field != none && report(FocusIn{field});
            },
            [this](const NextTurn &) {
                QMetaObject::invokeMethod(
                    this, [this] { report(Turn{QGuiApplication::mouseButtons()}); }, Qt::QueuedConnection);
                return false;
            },
        },
        effect);
}
