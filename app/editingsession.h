// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editing session of a window: which answer or range field the child is
// in, when the child's editing of it is done, where the focus goes while its
// check runs, what becomes of a press that brought a message box, and where
// the keyboard goes when a box or a popup menu closes. It listens to the
// fields it adopts (their focus, keys, text and context menus) and to the
// presses on labels and pictures; buttons, message boxes and popup menus
// report to it. Every report goes through hear(), which alone picks the next
// state and says what is to be done; report() then does it, in order, and a
// deed that Qt answers (a handler run, a focus move) comes back as a report
// of its own.
//
// The state is a base state, with any boxes and menus open over it:
//
//   Idle      no field has the focus. Holds what the keyboard and mouse
//             hold (a Return or Enter down on a button, a press being spent).
//   Editing   the child is in a field: the field; untouched, changed or
//             finished since the child entered or changed it; what the
//             keyboard and mouse hold.
//   Checking  a field's editingDone handler runs: the field; what began the
//             check; where the child was; what the keyboard and mouse held;
//             the focus move the handler asked for; whether a box was shown;
//             the mouse press that started the check.
//   Message   a modal box is open over the base state: the control that had
//             the focus.
//   Popup     a context menu is open over the base state.
//
// Every edge (from -- report --> to, and what is done on the way); the
// tst_session row that walks it with real input is named after the line.
//
//   Idle     -- focus into a field -----------------> Editing (untouched)
//   Editing  -- focus into another field unheard ----> Editing (untouched); the
//                  changed field left joins the queue
//   Editing  -- text typed, pasted or undone --------> Editing (changed)
//   Idle     -- text typed in the field the program focused -> Editing (changed)
//   Editing  -- Tab or Shift+Tab --------------------> Checking; where the
//                  check keeps the focus in the field, Idle while Qt moves
//                  the focus on; else the Tab goes no further
//   Editing  -- Enter released after its press ------> Checking
//   Editing  -- the focus leaves it for a control ---> Checking (Tab, Backtab,
//                  mouse, shortcut, the program)
//   Editing  -- a press on a label or picture -------> Checking; if it brought
//                  a message, a left press on a picture clicks it once
//   Idle or Editing -- a button pressed -------------> Checking of the focused
//                  field unless finished, then of the queue, then the handler
//   Message or Popup -- a button pressed ------------> dropped; the box or menu
//                  stays (so while Checking, where only its box takes input)
//   Idle     -- Return or Enter released on the button where it went down
//                  -----------------------------------> the button pressed
//   Idle     -- Return or Enter released elsewhere -> nothing pressed
//   Editing  -- the program moves the child on ------> Idle (no check)
//   Editing  -- the field hidden or disabled --------> Idle (no check)
//   Checking -- the handler moves the focus ---------> Checking; the move is
//                  made once the handler has returned, the last one only
//   Checking -- the handler shows a box ------------> Message over Checking
//   Checking -- the handler ends, focus in a field --> Editing: finished if
//                  it is the field checked, as before if the child was in it,
//                  else untouched
//   Checking -- the handler ends, focus elsewhere ---> Idle
//   Checking -- ended with a box, started by a press -> the press is spent
//                  (held by Idle or Editing until its button is up, wherever
//                  Qt sends the release): a left press clicks its button or
//                  check box once, a right or middle press is dropped, its
//                  menu with it, and no paste
//   Idle or Editing -- a handler shows a box -------> Message
//   Message  -- the box closed ----------------------> the state under it; the
//                  keyboard given back, and on the next turn the queue emptied
//   Idle or Editing -- a context menu opens ---------> Popup
//   Popup    -- the menu hides ----------------------> the state under it; on
//                  the next turn the keyboard given back and the queue emptied
//   Message or Popup -- text put into the field under it -> that field changed
//   Idle or Editing -- text from outside ------------> the field joins the queue
//   Idle or Editing -- the queue's turn -------------> Checking of each field
//                  waiting: text from outside first finishes the field the
//                  child is typing in, judged with what was there before; a
//                  field the child cannot edit takes back its checked text
//
// While Checking, the focus moves that the handler asks for are made once, at
// its end, and only the last: the focus never visibly passes through a
// control it does not stay on, so a screen reader announces only where the
// child really is. Every other report while Checking changes nothing: focus
// changes are the check's own, and one check runs at a time. While a message
// or a popup is open, focus changes are the window going inactive, not the
// child leaving a field.
//
// The queue holds fields whose text nobody has checked: text that reached a
// field the child is not in (a drop, the X11 selection pasted by a middle
// click, a context menu's entry, an assistive technology), checked as if the
// child had typed it there and finished, and a field the child typed in and
// that lost the focus without hearing of it. It is emptied on the turn after
// the machine comes back to Idle or Editing, and before a button's handler
// reads the fields.

#include "app/editfield.h"

#include <QEvent>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <optional>
#include <variant>

class QMenu;
class QPlainTextEdit;
class QWidget;

// The states of an editing session (see the map above) and what they hold.
namespace editing {

// A mouse press, kept while its check runs and spent after a message.
struct Press
{
    QPointer<QWidget> target;
    Qt::MouseButton button = Qt::NoButton;
};
// What the keyboard and mouse hold while the child is idle or editing.
struct Held
{
    // The control where Return or Enter went down.
    QPointer<QWidget> enterDown;
    // The rest of a press whose start brought a message: the box took its
    // release, or the child still holds the button.
    Press spent;
};
enum class Progress { Untouched, Changed, Finished };

struct Idle
{
    Held held;
};
struct Editing
{
    QPointer<EditField> field;
    Progress progress = Progress::Untouched;
    Held held;
};
// What began a check: it decides what becomes of the key or press at its end.
enum class Cause { Tab, Enter, FocusLeft, PressOnLabel, Button, Queue };
struct Checking
{
    QPointer<EditField> field;
    Cause cause = Cause::Queue;
    // Where the child was when the check began, if in a field.
    std::optional<Editing> resume;
    // What the keyboard and mouse held then; theirs again at the end.
    Held held;
    // The focus move the handler asked for, made at its end.
    std::optional<QPointer<QWidget>> focusTarget;
    bool messageShown = false;
    // The mouse press that began the check, on the control it went to.
    Press press;
};
using Base = std::variant<Idle, Editing, Checking>;
// A message box or a context menu, open over the base state.
struct Cover
{
    enum class Kind { Message, Popup } kind;
    // The control that had the focus when a box opened.
    QPointer<QWidget> focusBefore;
};
struct State
{
    Base base;
    // Innermost last: a box can open over a menu's action, and so on.
    QList<Cover> covers;
};

} // namespace editing

class EditingSession : public QObject
{
    Q_OBJECT

public:
    using Press = editing::Press;
    using Held = editing::Held;
    using Progress = editing::Progress;
    using Idle = editing::Idle;
    using Editing = editing::Editing;
    using Checking = editing::Checking;
    using Cause = editing::Cause;
    using Cover = editing::Cover;
    using State = editing::State;

    // Owned by window; one per window, made before its controls.
    explicit EditingSession(QWidget *window);

    // The session of the window that control is in.
    static EditingSession *of(const QWidget *control);

    // The name of the state, for tests and diagnostics: "Idle", "Editing",
    // "Checking", "Message" or "Popup".
    QString stateName() const;
    const State &state() const { return state_; }

    // Listens to a field of the window, wherever it sits in it: its focus,
    // keys, text and context menu.
    void adopt(EditField *field);
    // A mouse press on one of these finishes the editing of the field that
    // has the focus, which keeps it (labels and pictures).
    void finishOnPress(QWidget *control);
    // Routes the context menu of a text box (other than a field) through the
    // session, so that the keyboard comes back when it closes.
    void ownContextMenu(QPlainTextEdit *textBox);

    // Moves the keyboard focus, or, while a check runs, notes it for its end.
    void moveFocus(QWidget *control);
    // The program itself moves the child on: the field the child is in is
    // let go, and the focus leaving it finishes nothing.
    void releaseField();

    // A button pressed by any means: the field the child is in is finished
    // unless it already is, the fields waiting for their check are checked,
    // and then activate runs. While a box or a menu is open the press is
    // dropped (only the box or menu takes input; an assistive technology can
    // still reach the window behind it); while a check runs it comes again
    // once the check has ended.
    void press(QWidget *button, std::function<void()> activate);

    // Return or Enter on a button (Qt's buttons outside a dialog take only
    // Space): the press counts when it is released on the same button.
    void buttonEnterPressed(QWidget *button);
    bool buttonEnterReleased(QWidget *button);

    // What the message boxes report: one opens, and the one last opened
    // has closed.
    void messageOpened();
    void messageClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The reports, each a small record; hear() takes every one of them.
    struct FocusIn { EditField *field; };
    struct FocusOut { EditField *field; Qt::FocusReason reason; };
    struct TextChanged { EditField *field; };
    struct Tabbed { EditField *field; };
    struct EnterDown { QWidget *control; };
    struct EnterUp { QWidget *control; };
    // A mouse event or a menu asked for on a field, label or picture.
    struct Pointer { QWidget *control; QEvent::Type type; Qt::MouseButton button; };
    // A context menu asked for on a field or a text box; make makes it.
    struct MenuAsked { QWidget *control; QPoint globalPos; std::function<QMenu *()> make; };
    struct ButtonPressed { QPointer<QWidget> button; std::function<void()> activate; };
    struct MoveFocus { QWidget *control; };
    struct Release {};
    struct MessageOpened {};
    struct MessageClosed {};
    struct PopupOpened {};
    struct PopupHidden {};
    // The turn after a menu hid, once its chosen entry has acted.
    struct MenuTurn {};
    // The turn after a press began to be spent, or its release.
    struct SpentPressTurn {};
    struct SpentPressOver {};
    // A mouse button released anywhere in the window, the control under it
    // told or not.
    struct ButtonUp { Qt::MouseButton button; };
    struct QueueTurn {};
    // The handler of the field being checked has returned.
    struct HandlerReturned {};
    struct CheckEnded {};
    using Report = std::variant<FocusIn, FocusOut, TextChanged, Tabbed, EnterDown, EnterUp, Pointer,
                                MenuAsked, ButtonPressed, MoveFocus, Release, MessageOpened, MessageClosed, PopupOpened,
                                PopupHidden, MenuTurn, SpentPressTurn, SpentPressOver, QueueTurn, HandlerReturned,
                                CheckEnded, ButtonUp>;

    // What hear() says is to be done, in order.
    struct RunHandler { QPointer<EditField> field; };
    struct Now { Report report; };
    struct Later { Report report; };
    struct Activate { std::function<void()> activate; };
    struct Focus { QPointer<QWidget> control; bool selectAll; };
    struct Click { QPointer<QWidget> control; };
    struct ShowText { QPointer<EditField> field; QString text; bool asChecked; };
    // Hears the mouse on control and the releases on the window.
    struct Watch { QPointer<QWidget> control; };
    struct OpenMenu { QPoint globalPos; std::function<QMenu *()> make; };
    // Gives the window the keyboard back after a box or a menu: active again
    // where the platform left it inactive, and the focus on focusBefore, or
    // on the control the window last focused.
    struct GiveBackKeyboard { QPointer<QWidget> focusBefore; };
    using Deed =
        std::variant<RunHandler, Now, Later, Activate, Focus, Click, ShowText, Watch, OpenMenu, GiveBackKeyboard>;
    struct Decision
    {
        // The key, press or event goes no further.
        bool stop = false;
        QList<Deed> deeds;
    };

    // The transition function: looks at the state and the report, picks the
    // next state and says what is to be done.
    Decision hear(const Report &report);
    // Hears a report and does what hear() decided. Returns whether the
    // report's key, press or event is to go no further.
    bool report(const Report &report);
    bool carryOut(const Deed &deed);

    // Parts of hear(): each picks the next state for one report.
    Decision heardFocusOut(const FocusOut &r);
    Decision heardTextChanged(const TextChanged &r);
    Decision heardPointer(const Pointer &r);
    Decision heardButtonPressed(const ButtonPressed &r);
    Decision heardQueueTurn();
    Decision heardCheckEnded();
    // The press being spent is over: a left press clicks its button once.
    Decision endSpending();
    // Begins the check of field: Checking, and its handler to run.
    Decision beginCheck(EditField *field, Cause cause, Press press = Press());
    // The child is now in field: Editing it, untouched; a changed field the
    // child was in joins the queue.
    void enterField(EditField *field, Decision &d);
    // field waits for its check, on the next turn or earlier.
    void enqueue(EditField *field, bool arrived, Decision &d);
    // The innermost box or menu of that kind has closed.
    std::optional<Cover> uncover(Cover::Kind kind);

    Held *held();
    Editing *editing();
    EditField *focusedField() const;

    QWidget *window_;
    State state_{editing::Idle{}, {}};
    // Fields waiting for their check, in the order their text came.
    struct Waiting
    {
        QPointer<EditField> field;
        // Text from outside, not the child's own typing.
        bool arrived = false;
    };
    QList<Waiting> queue_;
};
