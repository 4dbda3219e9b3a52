// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

// A single-line edit field that reports "editing done" exactly when the child
// has finished with it: on the release of Enter in it, when the child leaves
// it for another control of the window, or on a press on a label or picture,
// the focus staying. The window's EditingSession hears what happens to the
// field (its focus, keys, text and context menu) and decides when; the field
// itself knows nothing of the session.
class EditField : public QLineEdit
{
    Q_OBJECT

public:
    explicit EditField(QWidget *parent = nullptr) : EditField(QString(), parent) {}
    EditField(const QString &text, QWidget *parent);

    // The program's own write: no check follows, and nothing is left to undo,
    // so Ctrl+Z cannot bring back an earlier text.
    void replaceText(const QString &text);
    // Shows text for a moment without anyone hearing of it, keeping the last
    // checked text.
    void showTextQuietly(const QString &text);

    // The child has finished editing the field: its editingDone handlers
    // run, and the text they leave is its checked text.
    void finishEditing();

    // The text as last written by the program or checked: what a field that
    // the child can no longer edit goes back to.
    const QString &checkedText() const { return checkedText_; }

Q_SIGNALS:
    void editingDone();
    // The focus came or went, once the line edit has taken it in.
    void focusedIn();
    void focusedOut(Qt::FocusReason reason);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString checkedText_;
};
