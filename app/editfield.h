#pragma once

#include <QLineEdit>
#include <QPointer>

class EditField;
class QMenu;

// What an edit field tells about itself: the window's EditingSession listens,
// and decides from it when the child's editing of the field is done. The
// field knows only this interface, so the session depends on the field and
// never the other way round.
class EditFieldListener
{
public:
    virtual ~EditFieldListener() = default;
    virtual void fieldFocusedIn(EditField *field) = 0;
    virtual void fieldFocusedOut(EditField *field, Qt::FocusReason reason) = 0;
    virtual void fieldTextChanged(EditField *field) = 0;
    // Tab or Shift+Tab in the field: returns whether the focus may move on.
    virtual bool fieldTabbed(EditField *field) = 0;
    virtual void fieldEnterPressed(EditField *field) = 0;
    virtual void fieldEnterReleased(EditField *field) = 0;
    // The field's context menu, to show over it.
    virtual void fieldMenuRequested(EditField *field, QMenu *menu, QPoint globalPos) = 0;
};
#define EditFieldListener_iid "cz.cifrator.EditFieldListener"
Q_DECLARE_INTERFACE(EditFieldListener, EditFieldListener_iid)

// A single-line edit field that reports "editing done" exactly when the child
// has finished with it: on the release of Enter in it, when the child leaves
// it for another control of the window, or on a press on a label or picture,
// the focus staying. It tells its window's listener (the EditingSession) what
// happens to it, and the listener decides when.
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
    // The listener of the window the field is in, found when the field is
    // made or moved to another window.
    void findListener();
    // The window's listener, or, in a window without one, a listener that
    // lets the field behave as a plain line edit.
    EditFieldListener &listener() const;

    QString checkedText_;
    QPointer<QObject> listenerObject_;
    EditFieldListener *listener_ = nullptr;
};
