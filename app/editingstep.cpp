// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/editingstep.h"

#include <QtGlobal>

#include <algorithm>
#include <concepts>
#include <utility>

namespace editing {
namespace {

template <class M>
concept Ready = std::same_as<M, Idle> || std::same_as<M, Editing>;
template <class T, class... Of>
concept OneOf = (std::same_as<T, Of> || ...);

// Back to the state under a box or a menu.
Mode uncover(const Base &under)
{
    return std::visit([](const auto &base) { return Mode(base); }, under);
}

// Lets go of field where the child is in it (or was, when a check began),
// and says whether the child had changed it and no check of it runs.
template <class Variant>
bool letGo(Variant &where, Control field)
{
    auto *checking = std::get_if<Checking>(&where);
    if (checking && checking->resume && checking->resume->field == field)
        return std::exchange(checking->resume, std::nullopt)->progress == Progress::Changed && checking->field != field;
    const Editing *e = std::get_if<Editing>(&where);
    return e && e->field == field && std::exchange(where, Idle{}) == Variant(Editing{field, Progress::Changed});
}

// The field waits for its check, on the next turn at the latest; a field
// queued twice is checked once.
Waiting &enqueue(Step &out, Control field)
{
    out.effects << NextTurn{};
    QList<Waiting> &queue = out.next.queue;
    const auto w = std::find_if(queue.begin(), queue.end(), [field](const Waiting &w) { return w.field == field; });
    return w != queue.end() ? *w : queue.emplaceBack(Waiting{field, std::nullopt, true, false});
}

// The child is now in field. A changed field the child was in lost the
// focus without hearing of it.
void enter(Step &out, Control field)
{
    const Editing *e = std::get_if<Editing>(&out.next.mode);
    if (e && e->field != field && e->progress == Progress::Changed)
        enqueue(out, e->field);
    if (!e || e->field != field)
        out.next.mode = field == none ? Mode(Idle{}) : Mode(Editing{field, Progress::Untouched});
}

// The control of a press that only a watch hears: a button. Fields, labels
// and pictures are heard all the time.
Control heardApart(Press press) { return press.kind == Kind::Button ? press.control : none; }

void beginCheck(Step &out, Control field, Cause cause, Press press = {})
{
    const Editing *e = std::get_if<Editing>(&out.next.mode);
    out.next.queue.removeIf([field](const Waiting &w) { return w.field == field; });
    out.next.enterDown = none;
    out.next.mode = Checking{field, cause, e ? std::optional(*e) : std::nullopt, std::nullopt, false, press};
    out.effects << RunHandler{field};
}

// Empties the queue from a Ready state, one check at a time: each check's
// end comes back here. Then a waiting button acts.
void drain(Step &out)
{
    State &s = out.next;
    while (!s.queue.isEmpty() && !s.queue.constFirst().usable)
        out.effects << Show{s.queue.takeFirst().field, std::nullopt};
    if (s.queue.isEmpty()) {
        if (s.waitingButton != none)
            out.effects << Activate{std::exchange(s.waitingButton, none)};
        return;
    }
    Waiting &w = s.queue.first(); // clazy:exclude=detaching-member (w is changed below, in the queue itself)
    Control field = w.field;
    // Text arriving in another field is the child turning to it: the field
    // the child was typing in is finished first, judged with what the other
    // field showed before.
    if (const Editing *e = std::get_if<Editing>(&s.mode);
        w.arrived && e && e->field != w.field && e->progress == Progress::Changed) {
        w.aside = true;
        out.effects << Show{w.field, std::nullopt};
        field = e->field;
    } else if (w.aside) {
        out.effects << Show{w.field, w.arrived};
    }
    beginCheck(out, field, Cause::Queue);
}

void rule(Step &out, const Ready auto &, FocusIn e) { enter(out, e.field); }

void rule(Step &out, Editing m, const FocusOut &e)
{
    // For any other reason the window went inactive: the child is still in
    // the field.
    const auto left = {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::MouseFocusReason, Qt::ShortcutFocusReason,
                       Qt::OtherFocusReason};
    // Qt moves the focus on from a field that is disabled: that is no
    // child leaving it (see Unusable).
    if (m.field != e.field || !e.usable || std::find(left.begin(), left.end(), e.reason) == left.end())
        return;
    // The press that took the focus, if a mouse button is down: its
    // lowest, the left one first.
    const int down = int(e.buttons.toInt());
    const bool pressed = e.reason == Qt::MouseFocusReason && down != 0;
    beginCheck(out, e.field, Cause::Other, pressed ? Press{e.to, Qt::MouseButton(down & -down), e.toKind} : Press{});
}

// Text that reached a field the child is not typing in waits for its check.
// While a check runs no handler may read it: it is set aside (hidden) until
// its own check, and in the field being checked, which its check writes, it
// is shown again after it. A field set aside stays hidden.
void arrive(Step &out, const Checking *checking, const TextChanged &e)
{
    Waiting &w = enqueue(out, e.field);
    w.arrived = e.text;
    w.usable = e.usable;
    if (!checking && !w.aside)
        return;
    if (!checking || checking->field != e.field)
        out.effects << Show{e.field, std::nullopt};
    w.aside = true;
}

void rule(Step &out, const Ready auto &, const TextChanged &e)
{
    if (!e.focused) {
        arrive(out, nullptr, e);
        return;
    }
    enter(out, e.field);
    out.next.mode = Editing{e.field, Progress::Changed};
}

void rule(Step &out, const Checking &m, const TextChanged &e) { arrive(out, &m, e); }

template <class Cover>
    requires std::same_as<Cover, Message> || std::same_as<Cover, Popup>
void rule(Step &out, Cover m, const TextChanged &e)
{
    // Typed, pasted or undone in the field under the box or menu.
    if (const Editing *typed = std::get_if<Editing>(&m.under); e.focused && typed && typed->field == e.field) {
        m.under = Editing{e.field, Progress::Changed};
        out.next.mode = m;
    } else {
        arrive(out, std::get_if<Checking>(&m.under), e);
    }
}

// A field that can no longer take input (disabled, whether or not the
// window is active and whatever disabled it): the child is let go of it, and
// what the child typed in it and nobody checked yet is checked from the
// queue, before any handler can read it. Its check may still keep or change
// the text, as for any field: only the focus cannot go back into it.
void rule(Step &out, const auto &, Unusable e)
{
    Mode &mode = out.next.mode;
    Message *box = std::get_if<Message>(&mode);
    Popup *menu = std::get_if<Popup>(&mode);
    if (box ? letGo(box->under, e.field) : menu ? letGo(menu->under, e.field) : letGo(mode, e.field))
        enqueue(out, e.field);
}

// The keys that count: Tab and Shift+Tab going down in a field (not with
// Ctrl or Alt, which leave the focus where it is), and Return and Enter
// (the keypad's too), each press and release once, not as it repeats.
bool isTab(const Key &e)
{
    return e.kind == Kind::Field && e.down && (e.key == Qt::Key_Tab || e.key == Qt::Key_Backtab)
           && !(e.modifiers & (Qt::ControlModifier | Qt::AltModifier));
}
bool isReturn(const Key &e) { return e.key == Qt::Key_Return || e.key == Qt::Key_Enter; }
bool isEnter(const Key &e) { return isReturn(e) && !e.repeated; }
// Qt's buttons outside a dialog ignore Return and Enter: on a button they
// are the session's, each of them, and go no further.
bool returnOnButton(const Key &e) { return e.kind == Kind::Button && isReturn(e); }

void rule(Step &out, const Ready auto &, const Key &e)
{
    if (isTab(e)) {
        enter(out, e.control);
        beginCheck(out, e.control, Cause::Tab);
    }
    out.stop = returnOnButton(e);
    if (!isEnter(e))
        return;
    // The press is noted; a release without it (the press went elsewhere)
    // goes no further. A field is finished, a button clicked.
    const Control down = std::exchange(out.next.enterDown, e.down ? e.control : none);
    const bool pressed = !e.down && down == e.control;
    if (!e.down && !pressed)
        out.stop = true;
    if (pressed && e.kind == Kind::Field) {
        enter(out, e.control);
        beginCheck(out, e.control, Cause::Other);
    } else if (pressed && e.kind == Kind::Button) {
        out.effects << Click{e.control};
    }
}

// While a check runs or a box or a menu is open, the window is not the
// child's to use: a release of Return or Enter goes no further, and (in the
// list of pairs dropped, below) a press that still reaches a button, as an
// assistive technology's action does, and a menu asked for are dropped.
template <class M>
void rule(Step &out, const M &, const Key &e) { out.stop = returnOnButton(e) || (isEnter(e) && !e.down); }

void rule(Step &out, const Ready auto &, const Mouse &e)
{
    if (e.control != none && e.control == out.next.interrupted.control) {
        out.stop = true;
        return;
    }
    if (e.press && (e.kind == Kind::Label || e.kind == Kind::Picture) && e.focusedField != none) {
        enter(out, e.focusedField);
        beginCheck(out, e.focusedField, Cause::Other, Press{e.control, e.button, e.kind});
    }
}

void rule(Step &out, const Ready auto &m, MenuAsked e)
{
    if (e.control == out.next.interrupted.control)
        return;
    out.next.mode = Popup{m};
    out.effects << OpenMenu{e.control, e.at};
}

// A menu hides by itself, or because a box opened over it (an assistive
// technology's toggle under the menu): either way the keyboard is owed.
template <class M>
void rule(Step &out, const M &m, MenuHidden)
{
    if constexpr (std::same_as<M, Popup>)
        out.next.mode = uncover(m.under);
    out.next.keyboardOwed = true;
    out.effects << NextTurn{};
}

void rule(Step &out, const Ready auto &, ButtonPressed e)
{
    // The field that has the focus is finished unless it is; a changed one
    // the child left unheard waits in the queue.
    out.next.waitingButton = e.button;
    enter(out, e.focusedField);
    if (e.focusedField != none && out.next.mode != Mode(Editing{e.focusedField, Progress::Finished}))
        beginCheck(out, e.focusedField, Cause::Other);
    else
        drain(out);
}

void rule(Step &out, const Ready auto &, FocusAsked e)
{
    if (e.quiet)
        out.next.mode = Idle{};
    out.effects << Focus{e.target, false};
}

void rule(Step &out, Checking m, FocusAsked e)
{
    m.focusTarget = e.target;
    out.next.mode = m;
}

void rule(Step &out, const Ready auto &, Focused e) { enter(out, e.field); }

void rule(Step &out, const Checking &m, HandlerReturned)
{
    out.effects << Focus{m.focusTarget.value_or(none), m.boxShown && m.focusTarget};
}

void rule(Step &out, const Checking &m, Focused e)
{
    // Back where the child was, unless in the field checked; another changed
    // field the check did not end in waits for its own.
    State &s = out.next;
    const bool waited = !s.queue.isEmpty();
    s.mode = m.resume && m.resume->field != m.field ? Mode(*m.resume) : Mode(Idle{});
    enter(out, e.field);
    if (e.field == m.field)
        s.mode = Editing{e.field, Progress::Finished};
    if (m.cause == Cause::Tab) {
        if (m.focusTarget || e.field != m.field)
            out.stop = true;
        else
            s.mode = Idle{}; // the focus-out that follows the Tab finishes nothing
    }
    // A box took the release of the press that began the check, or the
    // check kept the child in the field while a right or middle press went
    // elsewhere (its menu or paste would act where the keyboard is not):
    // the rest of the press is dropped, and a left one clicks once when it
    // is over.
    const bool kept = e.field == m.field && m.press.button != Qt::LeftButton;
    if (m.press.control != none && (m.boxShown || kept)) {
        if (s.interrupted.control != none)
            out.effects << Watch{heardApart(s.interrupted), false};
        s.interrupted = m.press;
        out.effects << Watch{heardApart(m.press), true} << NextTurn{};
        out.stop = true;
    }
    // Otherwise a queue that waited goes on on the next turn: a turn that
    // came during the check found it busy.
    if (m.cause == Cause::Queue || s.waitingButton != none)
        drain(out);
    else if (waited)
        out.effects << NextTurn{};
}

template <class M>
    requires Ready<M> || std::same_as<M, Checking>
void rule(Step &out, M m, BoxOpened e)
{
    if constexpr (std::same_as<M, Checking>)
        m.boxShown = true;
    out.next.mode = Message{m, e.focused, 0};
}

// A box opened while a menu is open takes over from the menu.
void rule(Step &out, const Popup &m, BoxOpened e) { out.next.mode = Message{m.under, e.focused, 0}; }

void rule(Step &out, const Message &m, BoxOpened)
{
    out.next.mode = Message{m.under, m.focusBefore, m.nested + 1};
}

void rule(Step &out, const Message &m, BoxClosed)
{
    if (m.nested > 0) {
        out.next.mode = Message{m.under, m.focusBefore, m.nested - 1};
        return;
    }
    out.next.mode = uncover(m.under);
    out.effects << GiveBack{m.focusBefore} << NextTurn{};
}

// The interrupted press is over once its button is up: a left click still
// clicks once, as the child meant; a right or middle press is dropped: the
// check kept the child in the field, or a box took the press, and a menu or
// a paste would act where the child was not let go. Says whether it ended.
bool pressOver(Step &out, Qt::MouseButtons buttons)
{
    State &s = out.next;
    if (s.interrupted.control == none || (buttons & s.interrupted.button))
        return false;
    const Press over = std::exchange(s.interrupted, Press{});
    out.effects << Watch{heardApart(over), false};
    if (over.button == Qt::LeftButton && (over.kind == Kind::Button || over.kind == Kind::Picture))
        out.effects << Click{over.control};
    out.effects << NextTurn{};
    return true;
}

void rule(Step &out, const Ready auto &, Turn e)
{
    // The keyboard first: where the focus lands decides what the queue does.
    if (std::exchange(out.next.keyboardOwed, false))
        out.effects << GiveBack{none} << NextTurn{};
    else if (!pressOver(out, e.buttons))
        drain(out);
}

void rule(Step &out, const Ready auto &, Released e) { pressOver(out, e.buttons); }

// The pairs dropped on purpose, that no rule above hears. While a check runs
// or a box or a menu is open, the window is not the child's to use; under a
// box or a menu a program focus move and its answer wait for the cover's
// closing, which gives the focus back; and an event of one state (a focus
// leaving the field the child is in, a handler returning, a box closing)
// means nothing in another.
template <class M, class E>
constexpr bool dropped =
    (!Ready<M> && OneOf<E, FocusIn, Mouse, MenuAsked, ButtonPressed, Turn, Released>)
    || (OneOf<M, Message, Popup> && OneOf<E, FocusAsked, Focused>) || (!std::same_as<M, Editing> && std::same_as<E, FocusOut>)
    || (!std::same_as<M, Checking> && std::same_as<E, HandlerReturned>)
    || (!std::same_as<M, Message> && std::same_as<E, BoxClosed>);

template <class M, class E>
concept Heard = requires(Step &out, const M &m, const E &e) { rule(out, m, e); };

} // namespace

Step step(const State &state, const Event &event)
{
    Step out{state, {}, false};
    std::visit(
        [&out](const auto &mode, const auto &e) {
            using M = std::remove_cvref_t<decltype(mode)>;
            using E = std::remove_cvref_t<decltype(e)>;
            // Every pair is heard by a rule or dropped on purpose, never both.
            static_assert(Heard<M, E> != dropped<M, E>, "a pair neither heard nor dropped, or both");
            if constexpr (Heard<M, E>)
                rule(out, mode, e);
        },
        state.mode, event);
    return out;
}

QList<Effect> toDo(const QList<Effect> &effects)
{
    QList<Effect> done;
    bool ran = false;
    for (qsizetype i = 0; i < effects.size(); ++i) {
        const Effect &effect = effects.at(i);
        if (ran && !std::holds_alternative<NextTurn>(effect)) {
            qWarning("editing session: effect %lld of %lld comes after a deed that runs program code; left out",
                     qlonglong(i + 1), qlonglong(effects.size()));
            continue;
        }
        ran = ran || runsProgramCode(effect);
        done << effect;
    }
    return done;
}

} // namespace editing
