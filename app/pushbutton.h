#pragma once

#include <QPushButton>

// A push button that behaves alike however it is pressed: a mouse click,
// Space, Return or Enter while it has the focus (released after its own
// press), or the "Press" action of an assistive technology. Before
// activated() the editing of the field that has the focus is done, as a click
// on the button does by taking the focus; a text that arrived in a field from
// outside is checked too. So the button's handler never reads a field that
// nobody checked.
class PushButton : public QPushButton
{
    Q_OBJECT

public:
    PushButton(const QString &text, QWidget *parent);

    // A click whose press already completed the editing of the focused field
    // (it opened a message box, which then took the press's release).
    Q_INVOKABLE void clickAfterEditing();

signals:
    // The button was pressed, by any means; connect the handler here.
    void activated();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void press(bool editingDone);

    // The press came through the focus: a click, or a key on the button
    // itself, so the field's editing was done when the focus left it.
    bool editingDoneByFocus_ = false;
    bool enterDown_ = false;
};
