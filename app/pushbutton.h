// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QPushButton>

class EditingSession;

// A push button that behaves alike however it is pressed: a mouse click,
// Space, Return or Enter while it has the focus (released after its own
// press), or the "Press" action of an assistive technology. Before
// activated() the editing of the field that has the focus is finished, as a
// click on the button does by taking the focus, and a text that arrived in a
// field from outside is checked: the button's handler never reads a field
// that nobody checked. The window's EditingSession decides.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    PushButton(const QString &text, QWidget *parent);

Q_SIGNALS:
    // The button was pressed, by any means; connect the handler here.
    void activated();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void press();
    // Tells the session of a key; true where the session takes it.
    bool takenBySession(QKeyEvent *event);

    // The session of the window the button is in, found when the button is
    // made or moved to another window.
    QPointer<EditingSession> session_;
};
