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
class EditField : public QLineEdit
{
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // Reports editing done with the focus staying where it is.
    void commitEditing();
    // The next loss of focus is not the child finishing the field.
    void forgetFocus() { hadFocusIn_ = false; }

signals:
    void editingDone();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void reportEditingDone();

    static bool reporting_;
    bool hadFocusIn_ = false;
    bool enterDown_ = false;
};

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
