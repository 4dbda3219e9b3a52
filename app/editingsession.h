// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editing session of a window: which answer or range field the child is
// in, when the child's editing of it is done, where the focus goes while its
// check runs, what becomes of a press that brought a message box, and where
// the keyboard goes when a box or a popup menu closes. It listens to the
// window's fields (their focus, keys, text and context menus); buttons,
// message boxes and popup menus report to it; every report goes through
// hear(), and it decides in that one place.
//
// The states and what each holds:
//
//   Idle      no field has the focus. Holds what the keyboard and mouse
//             hold (a Return or Enter down on a button, a press being spent).
//   Editing   the child is in a field: the field; untouched, changed or
//             finished since the child entered or changed it; what the
//             keyboard and mouse hold.
//   Checking  a field's editingDone handler runs: the field; the Editing to
//             go back to if the child stays in that field; the focus move
//             the handler asked for; whether a box was shown; the mouse press
//             that started the check.
//   Message   a modal box is open: the state to go back to; the control that
//             had the focus.
//   Popup     a context menu is open: the state to go back to.
//
// Every edge (from -- report --> to, and what is done on the way):
//
//   Idle     -- focus into a field -----------------> Editing (untouched)
//   Editing  -- focus into another field ------------> Editing (untouched); a
//                  changed field left without a focus-out joins the queue
//   Idle     -- text typed in the focused field -----> Editing (changed)
//   Editing  -- text typed, pasted or undone --------> Editing (changed)
//   Editing  -- Tab or Shift+Tab --------------------> Checking, then Idle while
//                  Qt moves the focus on (or Editing where the check keeps it)
//   Editing  -- Enter released after its press ------> Checking
//   Editing  -- the focus leaves it for a control ---> Checking
//                  (Tab, Backtab, mouse, shortcut, the program)
//   Editing  -- a press on a label or picture -------> Checking; if it brought
//                  a message, a left press on a picture clicks it once and any
//                  other press is dropped
//   Idle or Editing -- a button pressed -------------> Checking of the focused
//                  field unless finished, then of the queue, then the handler
//                  (a press while a box or a menu is open is dropped)
//   Idle     -- Return or Enter released on the button where it went down
//                  -----------------------------------> the button pressed;
//                  the focus leaving the button first presses nothing
//   Editing  -- the program moves the child on ------> Idle (no check)
//   Editing  -- the field hidden or disabled --------> Idle (no check)
//   Checking -- the handler shows a box ------------> Message
//   Checking -- the handler ends, focus in a field --> Editing: finished if
//                  it is the field checked, as before if the child was in it,
//                  else untouched; a field the child had changed and is no
//                  longer in joins the queue
//   Checking -- the handler ends, focus elsewhere ---> Idle
//   Checking -- ended with a box, started by a press -> the press is spent
//                  (held by Idle or Editing until its button is up): a left
//                  press clicks its button or check box once, a right or
//                  middle press is dropped, no menu, no paste (endSpending)
//   Idle or Editing -- a handler shows a box -------> Message
//   Message  -- the box closed ----------------------> the state before it;
//                  the keyboard given back
//   Idle or Editing -- a context menu opens ---------> Popup
//   Popup    -- the menu hides ----------------------> the state before it;
//                  the keyboard given back
//   Idle or Editing -- the queue is emptied ---------> Checking of each field
//                  waiting: text from outside first finishes the field the
//                  child is typing in, judged with what was there before
//
// While Checking, the focus moves that the handler asks for are made once, at
// its end, and only the last: the focus never visibly passes through a
// control it does not stay on, so a screen reader announces only where the
// child really is. While a message or a popup is open, focus changes are the
// window going inactive, not the child leaving a field.
//
// The queue holds fields whose text nobody has checked: text that reached a
// field the child is not in (a drop, the X11 selection pasted by a middle
// click, a context menu's entry, an assistive technology), checked as if the
// child had typed it there and finished, and a field the child typed in and
// that lost the focus without hearing of it. It is emptied on the turn after
// the machine comes back to Idle or Editing, and before a button's handler
// reads the fields. A field that is disabled or hidden by then takes back its
// last checked text.

#include "app/editfield.h"

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>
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
struct Checking
{
    QPointer<EditField> field;
    // Where the child was when the check began, if in a field.
    std::shared_ptr<const Editing> resume;
    QPointer<QWidget> focusTarget;
    bool focusAsked = false;
    bool messageShown = false;
    Press press;
};
struct Message;
struct Popup;
using State = std::variant<Idle, Editing, Checking, Message, Popup>;
struct Message
{
    std::shared_ptr<State> resume;
    QPointer<QWidget> focusBefore;
};
struct Popup
{
    std::shared_ptr<State> resume;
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
    using Message = editing::Message;
    using Popup = editing::Popup;
    using State = editing::State;

    // Owned by window; one per window, made before its controls. It hears
    // of every edit field of the window by itself.
    explicit EditingSession(QWidget *window);

    // The session of the window that control is in.
    static EditingSession *of(const QWidget *control);

    // The name of the state, for tests and diagnostics: "Idle", "Editing",
    // "Checking", "Message" or "Popup".
    QString stateName() const;
    const State &state() const { return state_; }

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
    // and then activate runs. While a box is open the press is dropped (only
    // the box takes input; an assistive technology can still reach the window
    // behind it); while a check runs it waits for the check's end.
    void press(QWidget *button, std::function<void()> activate);

    // Return or Enter on a button (Qt's buttons outside a dialog take only
    // Space): the press counts when it is released on the same button.
    void buttonEnterPressed(QWidget *button);
    bool buttonEnterReleased(QWidget *button);
    // The focus leaves the button: returns whether Return or Enter was down
    // on it, which then presses nothing.
    bool buttonLeft(QWidget *button);

    // What the message boxes report: one opens, and the one last opened
    // has closed.
    void messageOpened();
    void messageClosed();

    // Shows a context menu; once it hides, the window gets the keyboard back.
    void popUp(QMenu *menu, QPoint globalPos);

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
    struct ControlLeft { QWidget *control; };
    struct PressOnLabel { QWidget *control; Qt::MouseButton button; };
    struct ButtonPressed { QWidget *button; };
    struct MoveFocus { QWidget *control; };
    struct Release {};
    struct MessageOpened {};
    struct MessageClosed {};
    struct PopupOpened {};
    struct PopupHidden {};
    struct SpentPressOver {};
    struct QueueTurn {};
    using Report = std::variant<FocusIn, FocusOut, TextChanged, Tabbed, EnterDown, EnterUp, ControlLeft,
                                PressOnLabel, ButtonPressed, MoveFocus, Release, MessageOpened, MessageClosed,
                                PopupOpened, PopupHidden, SpentPressOver, QueueTurn>;
    // The transition function: looks at the state and the report, picks the
    // next state and does what the edge does. Returns whether the report is
    // to go no further (a press dropped, a Tab that must not move the focus,
    // an Enter that does not press).
    bool hear(const Report &report);

    struct CheckResult
    {
        bool focusAsked;
        bool messageShown;
    };
    // Runs the field's editingDone handler with the focus moves it asks for
    // kept until its end.
    CheckResult check(EditField *field, Press press = Press());
    // Checks current, the field the child is typing in, while arrived, where
    // text came from outside, still shows its last checked text: the child
    // turned to arrived only after finishing current.
    void checkBefore(EditField *current, EditField *arrived);
    // Listens to a field of the window, once Qt has polished it (before it
    // is first shown or focused): its focus, keys, text and context menu.
    void listenTo(EditField *field);
    bool fieldEvent(EditField *field, QEvent *event);
    // Checks the fields waiting in the queue.
    void emptyQueue(bool now);
    void enqueue(EditField *field, bool arrived);
    void emptyQueueLater();
    // Gives the window the keyboard back after a box or a menu: active again
    // where the platform left it inactive, and the focus on focusBefore, or
    // on the control the window last focused.
    void giveBackKeyboard(QWidget *focusBefore);
    void spend(Press press);
    void endSpending();

    Held *held();
    EditField *focusedField() const;

    QWidget *window_;
    State state_ = Idle{};
    // Fields waiting for their check, in the order their text came.
    struct Waiting
    {
        QPointer<EditField> field;
        // Text from outside, not the child's own typing.
        bool arrived = false;
    };
    QList<Waiting> queue_;
};
