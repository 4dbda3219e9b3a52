// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editingsession.h"

#include "app/editfield.h"
#include "app/focusable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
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
// Clang before 17 deduces no template arguments of an aggregate by itself.
template <class... Branches>
Overloaded(Branches...) -> Overloaded<Branches...>;

const auto turnType = QEvent::Type(QEvent::registerEventType());
const auto releasedType = QEvent::Type(QEvent::registerEventType());

} // namespace

EditingSession::EditingSession(QWidget *window) : QObject(window), window_(window) {}

EditingSession *EditingSession::of(const QWidget *control)
{
    return control->window()->findChild<EditingSession *>(QString(), Qt::FindDirectChildrenOnly);
}

Control EditingSession::idOf(QWidget *control)
{
    // A control that is gone no longer matches: its number is not reused.
    if (control && !controls_.contains(control))
        controls_ << control;
    return control ? Control(controls_.indexOf(control) + 1) : none;
}

Control EditingSession::focusedField()
{
    QWidget *focus = window_->focusWidget();
    return kindOf(focus) == Kind::Field ? idOf(focus) : none;
}

Kind EditingSession::kindOf(QWidget *control)
{
    // Fields, labels and pictures are told to the session; any of Qt's
    // buttons and check boxes is a button.
    return kinds_.value(idOf(control), qobject_cast<QAbstractButton *>(control) ? Kind::Button : Kind::Other);
}

Key EditingSession::keyOf(QWidget *control, const QKeyEvent *key)
{
    return Key{idOf(control), kindOf(control), Qt::Key(key->key()), key->modifiers(), key->type() == QEvent::KeyPress,
               key->isAutoRepeat()};
}

// Where the events come from.

void EditingSession::adopt(EditField *field)
{
    const Control id = idOf(field);
    kinds_.insert(id, Kind::Field);
    connect(field, &EditField::focusedIn, this, [this, id] { report(FocusIn{id}); });
    connect(field, &EditField::focusedOut, this, [this, id, field](Qt::FocusReason reason) {
        QWidget *to = QApplication::focusWidget();
        report(FocusOut{id, reason, canTakeFocus(field), to ? idOf(to) : none, kindOf(to),
                        QGuiApplication::mouseButtons()});
    });
    connect(field, &QLineEdit::textChanged, this, [this, id, field](const QString &text) {
        report(TextChanged{id, window_->focusWidget() == field, canTakeFocus(field), text});
    });
    field->setContextMenuPolicy(Qt::CustomContextMenu);
    menus_.emplace(id, [field](QPoint) { return field->createStandardContextMenu(); });
    connect(field, &QWidget::customContextMenuRequested, this,
            [this, id, field](QPoint at) { report(MenuAsked{id, field->mapToGlobal(at)}); });
    field->installEventFilter(this);
}

void EditingSession::ownContextMenu(QPlainTextEdit *textBox)
{
    // A text box's menu is asked for on its viewport, past a filter on the
    // box itself; asked for as the box's own menu, it comes here.
    const Control id = idOf(textBox);
    textBox->setContextMenuPolicy(Qt::CustomContextMenu);
    menus_.emplace(id, [textBox](QPoint at) {
        return textBox->createStandardContextMenu(textBox->viewport()->mapFromGlobal(at));
    });
    connect(textBox, &QWidget::customContextMenuRequested, this,
            [this, id, textBox](QPoint at) { report(MenuAsked{id, textBox->viewport()->mapToGlobal(at)}); });
}

void EditingSession::finishOnPress(QWidget *control, std::function<void()> click)
{
    const Control id = idOf(control);
    kinds_.insert(id, click ? Kind::Picture : Kind::Label);
    if (click)
        clicks_.emplace(id, std::move(click));
    control->installEventFilter(this);
}

void EditingSession::press(QWidget *button, std::function<void()> activate)
{
    const Control id = idOf(button);
    activations_.emplace(id, std::move(activate));
    report(ButtonPressed{id, focusedField()});
}

bool EditingSession::eventFilter(QObject *watched, QEvent *event)
{
    // The window itself, while a press is interrupted: Qt gives no control
    // the release of a press that a box interrupted. The release goes where
    // Qt sends it first, and is told once it has been there.
    const QEvent::Type type = event->type();
    if (!watched->isWidgetType()) {
        if (type == QEvent::MouseButtonRelease)
            later(true);
        return false;
    }
    // Of the many events a control has (paints, hovers, moves), only these
    // are told.
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease
                       || type == QEvent::MouseButtonDblClick;
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    if (!mouse && !key && type != QEvent::EnabledChange && type != QEvent::Hide)
        return false;
    auto *control = static_cast<QWidget *>(watched);
    const Control id = idOf(control);
    if (mouse)
        return report(Mouse{id, kindOf(control), type == QEvent::MouseButtonPress,
                            static_cast<QMouseEvent *>(event)->button(), focusedField()});
    if (kindOf(control) != Kind::Field)
        return false;
    // Keys in a field are told before the field has them: Tab and Shift+Tab
    // finish it before Qt moves the focus on.
    if (key)
        return report(keyOf(control, static_cast<QKeyEvent *>(event)));
    if (!canTakeFocus(control))
        report(Unusable{id});
    return false;
}

// Stepping and doing.

bool EditingSession::report(const Event &event)
{
    // A deed that runs program code may report again from inside perform();
    // the step puts such a deed last in its list (or before a NextTurn
    // only), and toDo() leaves out, loudly, any effect after it.
    Q_EMIT reported(event);
    Step decided = editing::step(state_, event);
    state_ = std::move(decided.next);
    bool stop = decided.stop;
    const QList<Effect> effects = toDo(decided.effects);
    for (const Effect &effect : effects)
        stop = perform(effect) || stop;
    return stop;
}

bool EditingSession::perform(const Effect &effect)
{
    // What Qt answers to a deed, reported once it is done.
    std::optional<Event> answer;
    std::visit(
        Overloaded{
            [this, &answer](RunHandler e) {
                // The step checks only what it heard of as a field; a field
                // gone is no longer checked.
                QWidget *checked = control(e.field);
                if (auto *field = qobject_cast<EditField *>(checked))
                    field->finishEditing();
                else if (checked)
                    qWarning("editing session: control %d, asked to be checked, is no field", e.field);
                answer = HandlerReturned{};
            },
            [this, &answer](Focus e) {
                if (QWidget *target = control(e.target); target && canTakeFocus(target)) {
                    target->setFocus(Qt::OtherFocusReason);
                    if (auto *lineEdit = qobject_cast<QLineEdit *>(target); lineEdit && e.selectAll)
                        lineEdit->selectAll();
                }
                answer = Focused{focusedField()};
            },
            [this](Activate e) {
                if (const auto activate = activations_.value(e.button))
                    activate();
            },
            [this](Click e) {
                if (const auto click = clicks_.value(e.control))
                    click();
                else if (auto *button = qobject_cast<QAbstractButton *>(control(e.control)))
                    button->click();
            },
            [this](const Show &e) {
                if (auto *field = qobject_cast<EditField *>(control(e.field)))
                    field->showTextQuietly(e.text.value_or(field->checkedText()));
            },
            [this](Watch e) {
                QObject *watched[] = {control(e.control), window_->windowHandle()};
                for (QObject *object : watched) {
                    if (object && e.on)
                        object->installEventFilter(this);
                    else if (object)
                        object->removeEventFilter(this);
                }
            },
            [this](OpenMenu e) {
                QMenu *menu = menus_.value(e.control)(e.at);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                connect(menu, &QMenu::aboutToHide, this, [this] { report(MenuHidden{}); });
                menu->popup(e.at);
            },
            [this](GiveBack e) {
                // No box or menu is open here: every box tells the session it
                // has closed once it is gone, and showing a box closes any
                // menu, which tells the session too.
                if (!window_->isVisible())
                    return;
                // Not every platform gives the window back its activation
                // when a box or a menu closes (X11 without a window manager
                // never, nor after a box closed just before a menu): without
                // it no control has the keyboard. A window system gives the
                // keyboard back and then tells Qt; only then may a screen
                // reader announce the field, or keys typed at once after the
                // announcement could still go elsewhere.
                if (!window_->isActiveWindow())
                    window_->activateWindow();
                // A box drawn inside the window took the focus with it: the
                // control the step names has it back, for the reason of a
                // popup: a field it comes from was not left by the child (no
                // check begins) and keeps its cursor where it was.
                if (QWidget *focus = control(e.focusBefore); focus && !focus->hasFocus() && canTakeFocus(focus))
                    focus->setFocus(Qt::PopupFocusReason);
            },
            [this](NextTurn) {
                later(false);
            },
        },
        effect);
    return answer && report(*answer);
}

void EditingSession::later(bool released)
{
    // Posted, it comes after every event already queued.
    QCoreApplication::postEvent(this, new QEvent(released ? releasedType : turnType));
}

void EditingSession::customEvent(QEvent *event)
{
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    if (event->type() == turnType || event->type() == releasedType)
        report(event->type() == releasedType ? Event(Released{buttons}) : Event(Turn{buttons}));
}
