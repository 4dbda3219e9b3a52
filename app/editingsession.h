// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editing session of a window: which answer or range field the child is
// in, when the child's editing of it is done, where the focus goes while its
// check runs, what becomes of a press that a check interrupted, and where
// the keyboard goes when a box or a popup menu closes.
//
// What to do is decided by editing::step() (app/editingstep.h, with the map
// of states and events). This object is its shell: it hears the fields it
// adopts (their focus, keys, text and context menus), the presses on labels
// and pictures, the buttons, message boxes and menus; it turns each into an
// event with the facts step() needs, and does the effects step() gives, in
// order. What Qt answers to an effect comes back as an event of its own.

#include "app/editingstep.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class EditField;
class QKeyEvent;
class QMenu;
class QPlainTextEdit;

class EditingSession : public QObject
{
    Q_OBJECT

public:
    // Owned by window; one per window, made before its controls.
    explicit EditingSession(QWidget *window);

    // The session of the window that control is in.
    static EditingSession *of(const QWidget *control);

    const editing::State &state() const { return state_; }
    // The control behind a number of the state, for tests and diagnostics.
    QWidget *control(editing::Control id) const { return controls_.value(id - 1); }

    // Listens to a field of the window: its focus, keys, text and context menu.
    void adopt(EditField *field);
    // A mouse press on a label or a picture finishes the editing of the
    // field that has the focus, which keeps it. A picture comes with its
    // click, done once for a left press that a box interrupted, when the
    // press is over.
    void finishOnPress(QWidget *control, std::function<void()> click = {});
    // Routes the context menu of a text box (other than a field) through the
    // session, so that the keyboard comes back when it closes.
    void ownContextMenu(QPlainTextEdit *textBox);

    // Moves the keyboard focus, or, while a check runs, notes it for its end.
    // Quietly: the field the child is in is let go, unchecked (the program
    // itself moves the child on).
    void moveFocus(QWidget *control, bool quietly = false) { report(editing::FocusAsked{idOf(control), quietly}); }

    // A button pressed by any means: the field the child is in is finished
    // unless it already is, the fields waiting for their check are checked,
    // and then activate runs. While a check runs or a box or a menu is open
    // the press is dropped.
    void press(QWidget *button, std::function<void()> activate);

    // A key going down or up on a button, before the button has it: true
    // where it goes no further (Qt's buttons outside a dialog take only
    // Space; the step takes Return and Enter, and clicks the button).
    bool buttonKey(QWidget *button, const QKeyEvent *key) { return report(keyOf(button, key)); }

    // What the message boxes report: one opens, and the one last opened
    // has closed.
    void messageOpened() { report(editing::BoxOpened{idOf(window_->focusWidget())}); }
    void messageClosed() { report(editing::BoxClosed{}); }

Q_SIGNALS:
    // Each event the session hears, as it goes to the step (before the step
    // decides on it), for tests and diagnostics: what the controls and the
    // window it listens to still tell it.
    void reported(const editing::Event &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    // Steps the machine and does what it says; true where the key, press or
    // event is to go no further.
    bool report(const editing::Event &event);
    bool perform(const editing::Effect &effect);
    // A Turn, or the Released of a mouse button, on the next turn of the
    // event loop: the mouse buttons down then.
    void later(bool released);
    editing::Key keyOf(QWidget *control, const QKeyEvent *key);

    editing::Control idOf(QWidget *control);
    editing::Kind kindOf(QWidget *control);
    editing::Control focusedField();

    QWidget *window_;
    editing::State state_;
    QList<QPointer<QWidget>> controls_;
    QHash<editing::Control, editing::Kind> kinds_;
    QHash<editing::Control, std::function<void()>> activations_;
    QHash<editing::Control, std::function<void()>> clicks_;
    QHash<editing::Control, std::function<QMenu *(QPoint)>> menus_;
};
