#pragma once

#include <QLineEdit>

class EditingSession;

// A single-line edit field that reports "editing done" exactly when the child
// has finished with it: on the release of Enter in it, when the child leaves
// it for another control of the window, or on a press on a label or picture,
// the focus staying. The window's EditingSession decides when; the field
// tells it what happens to it (focus, keys, text, its context menu).
class EditField : public QLineEdit
{
    Q_OBJECT

public:
    explicit EditField(QWidget *parent = nullptr) : EditField(QString(), parent) {}
    EditField(const QString &text, QWidget *parent);

    // The program's own write: no check follows, and nothing is left to undo,
    // so Ctrl+Z cannot bring back an earlier text.
    void replaceText(const QString &text);

    // The text as last written by the program or checked: what a field that
    // the child can no longer edit goes back to.
    const QString &checkedText() const { return checkedText_; }
    void setCheckedText(const QString &text) { checkedText_ = text; }

signals:
    void editingDone();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    EditingSession *session() const;

    QString checkedText_;
};
