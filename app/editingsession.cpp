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
// Clang before 17 deduces no template arguments of an aggregate by itself.
template <class... Branches>
Overloaded(Branches...) -> Overloaded<Branches...>;

Kind kindOf(const QWidget *control)
{
    return qobject_cast<const EditField *>(control)         ? Kind::Field
           : qobject_cast<const QLabel *>(control)          ? Kind::Label
           : qobject_cast<const PictureBox *>(control)      ? Kind::Picture
           : qobject_cast<const QAbstractButton *>(control) ? Kind::Button
                                                            : Kind::Other;
}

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
    return idOf(qobject_cast<EditField *>(window_->focusWidget()));
}

// Where the events come from.

void EditingSession::adopt(EditField *field)
{
    const Control id = idOf(field);
    connect(field, &EditField::focusedIn, this, [this, id] { report(FocusIn{id}); });
    connect(field, &EditField::focusedOut, this, [this, id, field](Qt::FocusReason reason) {
        // The press that took the focus, if a mouse button is down: its
        // lowest, the left one first.
        const int down = QGuiApplication::mouseButtons().toInt();
        QWidget *to = QApplication::focusWidget();
        const Press press = down ? Press{idOf(to), Qt::MouseButton(down & -down), kindOf(to)} : Press{};
        report(FocusOut{id, reason, canTakeFocus(field), press});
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

void EditingSession::ownContextMenu(QPlainTextEdit *textBox)
{
    // A text box's menu is asked for on its viewport, past a filter on the
    // box itself; asked for as the box's own menu, it comes here.
    const Control id = idOf(textBox);
    textBox->setContextMenuPolicy(Qt::CustomContextMenu);
    menus_.insert(id, [textBox](QPoint at) {
        return textBox->createStandardContextMenu(textBox->viewport()->mapFromGlobal(at));
    });
    connect(textBox, &QWidget::customContextMenuRequested, this,
            [this, id, textBox](QPoint at) { report(MenuAsked{id, textBox->viewport()->mapToGlobal(at)}); });
}

void EditingSession::press(QWidget *button, std::function<void()> activate)
{
    const Control id = idOf(button);
    activations_.insert(id, std::move(activate));
    report(ButtonPressed{id, focusedField()});
}

bool EditingSession::eventFilter(QObject *watched, QEvent *event)
{
    // The window itself, while a press is interrupted: Qt gives no control
    // the release of a press that a box interrupted. The release goes where
    // Qt sends it first.
    if (!watched->isWidgetType()) {
        if (event->type() == QEvent::MouseButtonRelease)
            nextTurn();
        return false;
    }
    auto *control = static_cast<QWidget *>(watched);
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)
        return report(Mouse{idOf(control), kindOf(control), type == QEvent::MouseButtonPress,
                            static_cast<QMouseEvent *>(event)->button(), focusedField()});
    if (kindOf(control) != Kind::Field)
        return false;
    if ((type == QEvent::EnabledChange || type == QEvent::Hide) && !canTakeFocus(control))
        report(Unusable{idOf(control)});
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Tab and Shift+Tab finish the field before Qt moves the focus on.
    if (type == QEvent::KeyPress && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return report(TabKey{idOf(control)});
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat())
        return report(EnterKey{idOf(control), type == QEvent::KeyPress, Kind::Field});
    return false;
}

// Stepping and doing.

bool EditingSession::report(const Event &event)
{
    // An effect that Qt answers reports again from inside perform(); the
    // step puts such an effect last in its list (or before a NextTurn
    // only), so no effect is done on a decision that the nested report has
    // made stale.
    Q_EMIT reported(event);
    Step decided = editing::step(state_, event);
    state_ = std::move(decided.next);
    bool stop = decided.stop;
    for (const Effect &effect : std::as_const(decided.effects))
        stop = perform(effect) || stop;
    return stop;
}

bool EditingSession::perform(const Effect &effect)
{
    // What Qt answers to a deed, reported once it is done.
    std::optional<Event> answer;
    std::visit(
        Overloaded{
            [this, &answer](const RunHandler &e) {
                if (auto *field = qobject_cast<EditField *>(control(e.field)))
                    field->finishEditing();
                answer = HandlerReturned{};
            },
            [this, &answer](const Focus &e) {
                if (QWidget *target = control(e.target); target && canTakeFocus(target)) {
                    target->setFocus(Qt::OtherFocusReason);
                    if (auto *lineEdit = qobject_cast<QLineEdit *>(target); lineEdit && e.selectAll)
                        lineEdit->selectAll();
                }
                answer = Focused{focusedField()};
            },
            [this](const Activate &e) {
                if (const auto activate = activations_.value(e.button))
                    activate();
            },
            [this](const Click &e) {
                if (auto *button = qobject_cast<QAbstractButton *>(control(e.control)))
                    button->click();
                else if (auto *picture = qobject_cast<PictureBox *>(control(e.control)))
                    picture->click();
            },
            [this](const Show &e) {
                if (auto *field = qobject_cast<EditField *>(control(e.field)))
                    field->showTextQuietly(e.text.value_or(field->checkedText()));
            },
            [this](const Watch &e) {
                // Fields, labels and pictures are heard all the time.
                QObject *watched[] = {qobject_cast<QAbstractButton *>(control(e.control)), window_->windowHandle()};
                for (QObject *object : watched) {
                    if (object && e.on)
                        object->installEventFilter(this);
                    else if (object)
                        object->removeEventFilter(this);
                }
            },
            [this](const OpenMenu &e) {
                QMenu *menu = menus_.value(e.control)(e.at);
                menu->setAttribute(Qt::WA_DeleteOnClose);
                connect(menu, &QMenu::aboutToHide, this, [this] { report(MenuHidden{}); });
                menu->popup(e.at);
            },
            [this](const GiveBack &e) {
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
                // A box drawn inside the window took the focus with it.
                QWidget *before = control(e.focusBefore);
                QWidget *focus = before && before->window() == window_ ? before : window_->focusWidget();
                if (focus && !focus->hasFocus() && canTakeFocus(focus))
                    focus->setFocus(Qt::PopupFocusReason);
            },
            [this](const NextTurn &) {
                nextTurn();
            },
        },
        effect);
    return answer && report(*answer);
}

void EditingSession::nextTurn()
{
    QMetaObject::invokeMethod(this, [this] { report(Turn{QGuiApplication::mouseButtons()}); }, Qt::QueuedConnection);
}
