// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives the real window through real input: key and mouse events go through
// the window's QWindow, as a child's would, and modal boxes are answered by a
// timer that watches for them.

#include "app/tform1.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <memory>

// Closes every modal box that opens, with OK unless told otherwise, and keeps
// their texts.
class BoxAnswerer : public QObject
{
public:
    BoxAnswerer();
    QStringList texts;
    // Boxes that came with the error icon: an error escaped a handler.
    int errorBoxes = 0;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    // Runs while the box is still open, before it is answered.
    std::function<void()> whileOpen;
    // Answers the box instead of a click on the button of `answer`.
    std::function<void(QMessageBox *)> respond;

private:
    QTimer poll_;
};

// Catches the web addresses that the program opens, for as long as it lives:
// nothing reaches a browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    UrlCatcher();
    ~UrlCatcher() override;
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened << url; }
};

// Where a click ticks a check box: the middle of its indicator, in the box's
// own coordinates. The rest of the box takes no click.
QPoint checkBoxIndicator(QCheckBox *box);

// The first accessibility action of a control, as an assistive technology
// calls it: Press on a button, Toggle on a check box.
void pressAccessibly(QWidget *control);

// A click with button as a mouse makes it: the pointer is moved to the point
// first, for Qt (from 6.9 on X11) asks the pointer where a right click's
// context menu belongs. at is in the window's coordinates.
void mouseClickAt(QWidget *window, Qt::MouseButton button, QPoint at);

// What a drag from another field, the history or another program delivers to
// the field under the pointer: the drag entering, moving and dropping text.
void dropText(QLineEdit *field, const QString &text);

// The entry of a context menu whose caption, without its accelerator mark,
// starts with name; nullptr where there is none.
QAction *menuEntry(QMenu *menu, const QString &name);

// The window, shown and active, with helpers to reach its controls by name.
class EditingSession;

class WindowFixture
{
public:
    WindowFixture();
    ~WindowFixture();

    TForm1 &form() { return *form_; }
    template <typename T = QWidget>
    T *control(const QString &name) const
    {
        return form_->findChild<T *>(name);
    }
    QLineEdit *edit(int n) const { return control<QLineEdit>(QStringLiteral("Edit%1").arg(n)); }
    QLabel *label(int n) const { return control<QLabel>(QStringLiteral("Label%1").arg(n)); }
    QPushButton *button(int n) const { return control<QPushButton>(QStringLiteral("Button%1").arg(n)); }
    QCheckBox *checkBox(int n) const { return control<QCheckBox>(QStringLiteral("CheckBox%1").arg(n)); }

    // A left click at a point of the control (its centre by default).
    void click(QWidget *w, QPoint at = QPoint(-1, -1));
    // A click on a check box's indicator.
    void tick(QCheckBox *box);
    void clickTicks(const QList<int> &boxes);
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void type(const QString &text);
    // Clicks into the field, replaces its text with text and leaves it with Tab.
    void enter(QLineEdit *field, const QString &text);
    // Reaches a mode code by clicks on the check boxes from the start-up ticks.
    void chooseMode(int mode);
    QWidget *focus() const;
    QString focusName() const;

    BoxAnswerer boxes;

private:
    std::unique_ptr<TForm1> form_;
};

// The context menu that a right click on the control opens; nullptr where
// none opens within a second.
QMenu *openMenu(WindowFixture &f, QWidget *control);

// Replaces the text of the field that has the focus, as the child does:
// Ctrl+A, then the keys.
void typeOver(WindowFixture &f, const QString &text);

// The name of the editing session's state: Idle, Editing, Checking, Message
// or Popup.
QString stateName(const EditingSession &session);

// The expected answer of an exercise text, worked out here independently of
// the program's grading.
std::optional<qint64> expectedAnswer(const QString &exercise);
