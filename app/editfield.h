#pragma once

#include <QLineEdit>

// A single-line edit field that reports "editing done" exactly when the child
// has finished with it:
//  - on the release of Enter in it,
//  - when it loses the focus to another control of the same window by Tab,
//    Shift+Tab, a click, a shortcut or the program (never when the window
//    merely goes inactive, as it does for a message box, and never when the
//    program hides or disables the field),
//  - on a mouse press on a label or picture, the focus staying in the field
//    (EditingCommitter below).
// A handler may put the focus back into its own field; the field the focus
// briefly went to then reports nothing. Only one editing done is handled at a
// time: while its handler runs, no other field reports.
//
// Text can also reach a field that the child is not editing: a drop, the X11
// selection pasted by a middle click, its context menu (Paste, Undo, Redo,
// Delete) or an assistive technology setting its text. Such text is checked
// as if the child had typed it there and finished: shortly after it arrives,
// and at the latest before Start or Konec reads the fields (settleUncheckedText).
// A field that is disabled or hidden takes back its previous text instead.
class EditField : public QLineEdit
{
    Q_OBJECT

public:
    explicit EditField(QWidget *parent = nullptr) : EditField(QString(), parent) {}
    EditField(const QString &text, QWidget *parent);

    // The program's own write: no check follows, and nothing is left to undo,
    // so Ctrl+Z cannot bring back an earlier text.
    void replaceText(const QString &text);

    // Reports editing done with the focus staying where it is.
    void commitEditing();
    // The next loss of focus is not the child finishing the field.
    void forgetFocus() { hadFocusIn_ = false; }

    // Checks at once every field whose text arrived from outside, or that the
    // child typed in and left, and that has not been checked yet.
    static void settleUncheckedText();

signals:
    void editingDone();

protected:
    bool event(QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Returns whether the handler asked for a focus move.
    bool reportEditingDone();
    void textArrived();
    void settle(bool now);
    bool isBeingEdited() const;

    static bool reporting_;
    bool hadFocusIn_ = false;
    bool enterDown_ = false;
    bool programWrite_ = false;
    // Tab or Shift+Tab is being handled; it already reported this field's
    // editing done before moving on.
    bool tabKey_ = false;
    bool reportedForTab_ = false;
    // Changed by the child since its last editing done.
    bool edited_ = false;
    // Waiting for the check of a text that came from outside.
    bool unsettled_ = false;
    // The text as last written by the program or checked.
    QString settledText_;
};

// As focusControl, but the answer or range field that loses the focus does not
// report editing done: used when the program itself moves the child on.
void focusControlQuietly(QWidget *control);

// Installed on labels and pictures: a mouse press on one of them reports
// editing done in the edit field that has the focus, then lets the press go on.
class EditingCommitter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
