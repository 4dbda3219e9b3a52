#pragma once

// The editing session of a window: which answer or range field the child is
// in, when the child's editing of it is done, where the focus goes while its
// check runs, and what becomes of a press that brought a message box or of
// the focus when a popup menu closes. Fields, buttons, message boxes and
// popup menus report to it, and it decides in this one place.
//
// States:
//
//   Idle ------ focus into a field ------> Editing
//     ^                                     |  leaving it (Tab, Shift+Tab, a
//     |                                     |  click elsewhere), Enter's
//     |  the focus stays on no field        |  release, a press on a label or
//     |                                     v  picture, a button pressed
//     +---------------------------------- Checking  (its editingDone handler)
//                                           |  ^
//                         the handler shows |  | the box is closed: a left
//                         a message box     v  | click that brought it is
//                                         Message  clicked once; a right or
//                                                  middle press is spent
//
//   Idle or Editing -- a context menu opens --> Popup -- it closes --> back,
//   with the window active again and the focus where it was or where the
//   click that closed the menu put it.
//
// While Checking, the focus moves that the handler asks for are made once, at
// its end, and only the last: the focus never visibly passes through a
// control it does not stay on, so a screen reader announces only where the
// child really is. While a message or a popup is open, focus changes are the
// window going inactive, not the child leaving a field.
//
// Text can reach a field the child is not in: a drop, the X11 selection
// pasted by a middle click, a context menu's entry, an assistive technology.
// Such text is checked as if the child had typed it there and finished, as
// soon as the change that brought it is over, and at the latest before a
// button's handler reads the fields. A field that is disabled or hidden by
// then takes back its last checked text.

#include <QObject>
#include <QPoint>
#include <QPointer>

class EditField;
class QMenu;
class QWidget;

class EditingSession : public QObject
{
    Q_OBJECT

public:
    enum class State { Idle, Editing, Checking, Message, Popup };

    // Owned by window; one per window.
    explicit EditingSession(QWidget *window);

    // The session of the window that control is in.
    static EditingSession *of(const QWidget *control);

    // Makes the window active again after a box or a menu of its own. Not
    // every platform does it by itself: the offscreen one never, X11 without
    // a window manager neither.
    static void reactivate(QWidget *window);

    State state() const { return state_; }

    // A mouse press on one of these finishes the editing of the field that
    // has the focus, which keeps it (labels and pictures).
    void finishOnPress(QWidget *control);
    // Routes the context menu of a text box (other than a field) through the
    // session, so that the focus comes back when it closes.
    void ownContextMenu(QWidget *textBox);

    // Moves the keyboard focus, or, while a check runs, notes it for its end.
    void moveFocus(QWidget *control);
    // The program itself moves the child on: the field the child is in is
    // let go, and the focus leaving it finishes nothing.
    void releaseField();

    // Finishes the editing of the field that has the focus, if the child has
    // not finished it since entering or changing it, and checks every text
    // that arrived from outside. Called before a button's handler runs.
    void finishBeforePress();

    // What the fields report.
    void fieldFocusedIn(EditField *field);
    void fieldFocusedOut(EditField *field, Qt::FocusReason reason);
    void fieldTextChanged(EditField *field);
    // Tab or Shift+Tab in the field: finishes it first. Returns whether the
    // focus may still move on.
    bool finishForTab(EditField *field);
    void fieldEnterPressed(EditField *field);
    void fieldEnterReleased(EditField *field);

    // Shows a context menu over a control; once it has closed, the window is
    // active and the focus where it belongs.
    void popUp(QMenu *menu, QPoint globalPos);

    // A message box opens: returns the state to give back to messageClosed
    // when it has closed.
    State messageOpened();
    void messageClosed(State before);

    // Return or Enter on a button (Qt's buttons outside a dialog take only
    // Space): the press is remembered until its release on the same button.
    void buttonEnterPressed(QWidget *button);
    bool buttonEnterReleased(QWidget *button);
    bool enterDownOn(const QWidget *control) const;
    void forgetEnter(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Runs the field's editingDone handler with the focus moves it asks for
    // kept until its end. Returns whether it asked for one.
    bool check(EditField *field);
    void finishArrived(EditField *field, bool now);
    void handlePressAfterCheck(QWidget *target, Qt::MouseButtons buttons);
    void restoreAfterPopup();
    EditField *focusedField() const;

    QWidget *window_;
    State state_ = State::Idle;
    // The field the child is in (Editing), or whose check runs (Checking).
    QPointer<EditField> field_;
    // Its editing has been reported since the child entered or changed it.
    bool fieldFinished_ = false;
    // The child changed its text since its editing was last reported.
    bool fieldChanged_ = false;
    // Fields whose text came from outside and waits for its check.
    QList<QPointer<EditField>> arrived_;
    // Fields the child typed in and that lost the focus without hearing of
    // it (a click while the window was not active); finished before a press.
    QList<QPointer<EditField>> leftUnchecked_;
    // The control where Return or Enter went down.
    QPointer<QWidget> enterDown_;
    // The state to go back to when the popup closes.
    State beforePopup_ = State::Idle;
    // A message box opened during the check now running.
    bool messageDuringCheck_ = false;
    // The focus move that the check now running asked for.
    QPointer<QWidget> focusTarget_;
    bool focusRequested_ = false;
};
