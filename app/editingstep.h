// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the editing session decides, as one pure function: step() takes the
// state and one event and gives the next state and what is to be done. It
// reads nothing but its arguments and touches no widget: every fact it needs
// (where the focus went and why, whether a field can still take input, which
// mouse buttons are down, which key with which modifiers, what kind of
// control a press is on) comes in the event, and every control is known by a
// number the session gives it. It decides which of these count: the keys,
// the button of a press, the control a watch hears. EditingSession
// (app/editingsession.h) turns Qt's events into these, does what step()
// says in order, and tells the answer of a deed back as an event.
//
// States. Ready means Idle or Editing: the child is free to use the window.
//
//   Idle      no field has the focus.
//   Editing   the child is in a field: untouched, changed or finished (its
//             check ran and the child stayed) since the child entered it.
//   Checking  a field's check (its editingDone handler) runs.
//   Message   a modal box is open over Idle, Editing or Checking.
//   Popup     a context menu is open over Idle or Editing.
//
// Besides, the state holds the queue of fields whose text nobody has checked
// yet, the control where Return or Enter went down, a press whose rest is
// dropped (it brought a box, or it was a right or middle one while the check
// kept the child in the field), a button pressed and waiting for the checks
// to end, and whether the keyboard is owed to the window after a menu.
//
// The map: each line is an overload of rule() in editingstep.cpp (where a
// line says what other states do, one more) and rows of tst_editingstep.
// Every other pair is dropped on purpose, in the list `dropped` there: a
// pair that no rule hears and the list leaves out, or one in both, does not
// compile.
//
//   Ready    -- focus into a field -----------> Editing it, untouched; a
//                  changed field left unheard joins the queue
//   Editing  -- the focus leaves it -----------> Checking it (Tab, Backtab,
//                  mouse, shortcut, the program); not where Qt moves
//                  the focus on from a field it disabled (see below). The
//                  window going inactive leaves the child in it. Left by
//                  the mouse, the check has its press: the lowest button
//                  down, on the control the focus went to.
//   Ready    -- text typed in the focused field -> Editing it, changed
//   Message or Popup -- text typed in the field under it -> it is changed
//   any      -- text from outside (not the focused field), or any text
//                  while a check runs -> the field joins the queue; a
//                  field set aside stays hidden
//   any      -- the field the child is in, or comes back to after a
//                  check, can no longer take input -> the child is let go
//                  of it; changed, it joins the queue, to be checked
//   Ready    -- Tab or Shift+Tab down in a field (not with Ctrl or Alt)
//                  -> Checking it; as for Return and a press below, a
//                  changed field the child left unheard joins the queue
//                  first
//   Ready    -- Return or Enter (the keypad's too) down -> noted; a key
//                  repeating, or any other key, changes nothing
//   Ready    -- Return or Enter released where it went down -> Checking a
//                  field; a button clicked; elsewhere, or not Ready, the
//                  release goes no further
//   any      -- Return or Enter on a button, down or up, repeating or not
//                  -> it goes no further (Qt's buttons outside a dialog
//                  ignore it); any other key on a button goes on to it
//   Ready    -- a press on a label or picture --> Checking the focused field
//   Ready    -- a press or release on the control of the interrupted
//                  press, until that press is over -> dropped
//   Ready    -- a context menu asked for -------> Popup, the menu opened,
//                  unless on the control of the interrupted press; not
//                  Ready: dropped
//   Popup    -- the menu hides -----------------> the state under it; the
//                  keyboard owed, given back on the next turn (owed too
//                  where a box took over from the menu)
//   Ready    -- a button pressed ---------------> the focused field checked
//                  unless finished, then the queue, then the button's deed;
//                  not Ready: dropped
//   Ready    -- the program moves the focus ----> the focus moved; moved
//                  quietly, the field left is let go unchecked
//   Checking -- the program moves the focus ----> noted; made when the
//                  check's handler has returned, only the last; under a
//                  box or a menu, dropped (its closing gives the focus back)
//   Ready    -- the focus moved by the program lands -> Editing the field it
//                  is in (untouched if new), or Idle
//   Checking -- its handler returns ------------> the noted focus move made;
//                  after a box, a field given the focus has its text selected
//   Checking -- the focus lands ----------------> Editing the field it is in
//                  (finished if the one checked, as before if the child was
//                  in it, else untouched) or Idle, a changed field the
//                  child was in and left joining the queue; a Tab goes no
//                  further where the check moved the focus or kept it, else
//                  goes on from Idle; a press that began it is interrupted
//                  where it brought a box, or where it is a right or middle
//                  one and the check kept the child in the field; the queue
//                  goes on if it began the check or a button waits
//   Ready, Checking -- a box opens ------------> Message over it; over a
//                  menu, Message over the state under the menu
//   Message  -- another box opens over it ------> counted: the state under
//                  them comes back when the last has closed
//   Message  -- the box closes -----------------> the state under it; the
//                  keyboard given back, the queue on the next turn
//   Ready    -- the next turn ------------------> the keyboard given back if
//                  owed (the window active again); else the interrupted
//                  press over once its button is up, a left one clicking its
//                  button, check box or picture once; else the queue emptied
//   Ready    -- a mouse button released --------> the interrupted press over
//                  once its button is up, as on the next turn; nothing else
//
// A watch hears the window's releases, and the mouse on the control of the
// interrupted press where nothing else does: a button's. Fields, labels and
// pictures are heard all the time.
//
// Emptying the queue, each field in turn: a field whose text from outside
// came while it could take no input takes back its checked text; text from
// outside first finishes the field the child is typing in, judged while the
// arrived text is set aside (hidden, shown again for its own check); every
// other field is checked as if the child had typed in it and finished. Then
// a waiting button acts.

#include <QList>
#include <QPoint>
#include <QString>
#include <qnamespace.h>

#include <optional>
#include <variant>

namespace editing {

// A control of the window, numbered by the session; 0 is none.
using Control = int;
inline constexpr Control none = 0;

// What a press is on: a label or picture finishes the focused field, and a
// button, check box or picture is clicked once when a left press on it that
// a box interrupted is over.
enum class Kind { Field, Label, Picture, Button, Other };

struct Press
{
    Control control = none;
    Qt::MouseButton button = Qt::NoButton;
    Kind kind = Kind::Other;
    friend bool operator==(Press, Press) = default;
};

// The states.
enum class Progress { Untouched, Changed, Finished };
struct Idle { friend bool operator==(Idle, Idle) = default; };
struct Editing
{
    Control field = none;
    Progress progress = Progress::Untouched;
    friend bool operator==(Editing, Editing) = default;
};
// What began a check decides how it ends: a Tab may go on, and a check of
// the queue goes on with the queue.
enum class Cause { Tab, Queue, Other };
struct Checking
{
    Control field = none;
    Cause cause = Cause::Other;
    // Where the child was when the check began.
    std::optional<Editing> resume;
    // The focus move the handler asked for.
    std::optional<Control> focusTarget;
    bool boxShown = false;
    // The press that began the check, if one did.
    Press press;
    bool operator==(const Checking &) const = default;
};
using Base = std::variant<Idle, Editing, Checking>;
struct Message
{
    Base under;
    // The control that had the focus, given it back when the box closes.
    Control focusBefore = none;
    // Boxes open over this one (a handler run while it is open may show one).
    int nested = 0;
    bool operator==(const Message &) const = default;
};
struct Popup { Base under; bool operator==(const Popup &) const = default; };
using Mode = std::variant<Idle, Editing, Checking, Message, Popup>;

// A field whose text nobody has checked.
struct Waiting
{
    Control field = none;
    // Text from outside, not the child's own typing.
    std::optional<QString> arrived;
    bool usable = true;
    // Its arrived text is hidden (or overwritten) and shown again first.
    bool aside = false;
    bool operator==(const Waiting &) const = default;
};

struct State
{
    Mode mode;
    QList<Waiting> queue;
    Control enterDown = none;
    // The press whose start brought a box, or a right or middle one while
    // the check kept the child in the field: the rest of it is dropped.
    Press interrupted;
    // A button pressed, acting once the checks before it have ended.
    Control waitingButton = none;
    bool keyboardOwed = false;
    bool operator==(const State &) const = default;
};

// The events, each with the facts it needs.
struct FocusIn { Control field; };
// Where the focus went, and the mouse buttons down as it went.
struct FocusOut { Control field; Qt::FocusReason reason; bool usable; Control to; Kind toKind; Qt::MouseButtons buttons; };
struct TextChanged { Control field; bool focused; bool usable; QString text; };
struct Unusable { Control field; };
// A key going down or up in a field or on a button, as Qt reports it.
struct Key { Control control; Kind kind; Qt::Key key; Qt::KeyboardModifiers modifiers; bool down; bool repeated; };
struct Mouse { Control control; Kind kind; bool press; Qt::MouseButton button; Control focusedField; };
struct MenuAsked { Control control; QPoint at; };
struct MenuHidden {};
struct ButtonPressed { Control button; Control focusedField; };
struct FocusAsked { Control target; bool quiet; };
// The answer to Focus: the field that has the focus now, if any.
struct Focused { Control field; };
struct HandlerReturned {};
struct BoxOpened { Control focused; };
struct BoxClosed {};
// The next turn of the event loop: the mouse buttons down.
struct Turn { Qt::MouseButtons buttons; };
// A mouse button released in the window while a press is interrupted, told
// on the next turn, once the release has reached its control: the buttons
// still down.
struct Released { Qt::MouseButtons buttons; };
using Event = std::variant<FocusIn, FocusOut, TextChanged, Unusable, Key, Mouse, MenuAsked, MenuHidden, ButtonPressed,
                           FocusAsked, Focused, HandlerReturned, BoxOpened, BoxClosed, Turn, Released>;

// The effects, done in order. Answered: RunHandler by HandlerReturned, Focus
// by Focused.
struct RunHandler { Control field; friend bool operator==(RunHandler, RunHandler) = default; };
struct Focus { Control target; bool selectAll; friend bool operator==(Focus, Focus) = default; };
struct Activate { Control button; friend bool operator==(Activate, Activate) = default; };
struct Click { Control control; friend bool operator==(Click, Click) = default; };
// Shows text in a field without anyone hearing of it: the text given, or
// the field's last checked text.
struct Show { Control field; std::optional<QString> text; bool operator==(const Show &) const = default; };
// Hears the releases in the window and the mouse on control (none where
// the control is heard all the time: a field, label or picture), or stops.
struct Watch { Control control; bool on; friend bool operator==(Watch, Watch) = default; };
struct OpenMenu { Control control; QPoint at; friend bool operator==(OpenMenu, OpenMenu) = default; };
// The window active again and the focus on the control, where a box left it
// without. None (after a menu): the window active again is enough, for Qt
// gives the keyboard back to the control the window last focused.
struct GiveBack { Control focusBefore; friend bool operator==(GiveBack, GiveBack) = default; };
struct NextTurn { friend bool operator==(NextTurn, NextTurn) = default; };
using Effect = std::variant<RunHandler, Focus, Activate, Click, Show, Watch, OpenMenu, GiveBack, NextTurn>;

// The shell does the effects in order. A deed that runs program code or
// moves the focus (RunHandler, Focus, Activate, Click, GiveBack) may report
// further events from inside it, stepping the machine on; so such a deed
// comes last, followed by nothing but NextTurn. Where an answer (to
// RunHandler or Focus) stops, the key, press or event that began the step
// stops too.
inline bool runsProgramCode(const Effect &effect)
{
    return !std::holds_alternative<Show>(effect) && !std::holds_alternative<Watch>(effect)
           && !std::holds_alternative<OpenMenu>(effect) && !std::holds_alternative<NextTurn>(effect);
}
// The effects the shell does of those step() gives. Any effect but NextTurn
// after a deed that runs program code would be done on a decision the
// nested events may have made stale: it is left out, with a warning, for
// step() never puts one there. The window goes on without it.
QList<Effect> toDo(const QList<Effect> &effects);
struct Step
{
    State next;
    QList<Effect> effects;
    // The key, press or event goes no further.
    bool stop = false;
};

Step step(const State &state, const Event &event);

} // namespace editing
