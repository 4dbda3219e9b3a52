#pragma once

#include <QPushButton>

// A push button that behaves alike however it is pressed: a mouse click,
// Space, Return or Enter while it has the focus (released after its own
// press), or the "Press" action of an assistive technology. Before
// activated() the editing of the field that has the focus is finished, as a
// click on the button does by taking the focus, and a text that arrived in a
// field from outside is checked: the button's handler never reads a field
// that nobody checked.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    PushButton(const QString &text, QWidget *parent);

signals:
    // The button was pressed, by any means; connect the handler here.
    void activated();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void press();
};
