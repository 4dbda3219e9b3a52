// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowfixture.h"

#include "app/editingsession.h"
#include "exercises/kinds.h"
#include "support/exercises.h"

#include <QAccessible>
#include <QApplication>
#include <QCursor>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWindow>

#include <chrono>

// Drives the window under test with synthetic input and works out what the tests expect of it.
// Clicks and keys go to the form's native window and the event queue is then drained, so their
// effects are in place when a helper returns. Composite helpers such as enter and chooseMode are
// built from click, key, type and tick. Meanwhile a timer in BoxAnswerer polls for modal message
// boxes and closes them.
BoxAnswerer::BoxAnswerer()
{
    poll_.setInterval(std::chrono::milliseconds(5));
    connect(&poll_, &QTimer::timeout, this, [this] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        texts << box->text();
        if (box->icon() == QMessageBox::Critical)
            ++errorBoxes;
        if (whileOpen)
            whileOpen();
        if (respond) {
            respond(box);
            // If respond leaves the box open, control falls through to the click below, so the box
            // is still closed.
            if (!box->isVisible())
                return;
        }
        // button() gives null when the box lacks that button: with answer set to Yes, a box that
        // has just OK is closed by OK.
        QAbstractButton *button = box->button(answer);
        if (!button)
            button = box->button(QMessageBox::Ok);
        button->click();
    });
    // The timer also fires inside the event loop of a modal box, which is how a box gets answered
    // while the test's own call is blocked.
    poll_.start();
}

WindowFixture::WindowFixture() : form_(std::make_unique<TForm1>())
{
    // A warning of the editing session is a fault of the program (an effect
    // out of order, a check of a control that is no field): the test fails.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^editing session: ")));
    form_->show();
    form_->activateWindow();
    // A timeout here only logs a warning; the test goes on with an inactive window.
    if (!QTest::qWaitForWindowActive(form_.get()))
        qWarning("the window did not become active");
}

WindowFixture::~WindowFixture() = default;

void WindowFixture::click(QWidget *w, QPoint at)
{
    if (at == QPoint(-1, -1))
        at = w->rect().center();
    // The event goes to the window, so the point must be in the form's coordinates, and w must be
    // a descendant of the form for mapTo to work.
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {}, w->mapTo(form_.get(), at));
    QApplication::processEvents();
}

UrlCatcher::UrlCatcher()
{
    // Handlers are process-wide and call the slot by its name, so open must stay a slot with that
    // spelling.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
}

UrlCatcher::~UrlCatcher()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

QPoint checkBoxIndicator(QCheckBox *box)
{
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box).center();
}

void pressAccessibly(QWidget *control)
{
    QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(control)->actionInterface();
    actions->doAction(actions->actionNames().value(0));
}

void mouseClickAt(QWidget *window, Qt::MouseButton button, QPoint at)
{
    QCursor::setPos(window->mapToGlobal(at));
    QTest::mouseClick(window->windowHandle(), button, {}, at);
}

QMenu *openMenu(WindowFixture &f, QWidget *control)
{
    mouseClickAt(&f.form(), Qt::RightButton, control->mapTo(&f.form(), control->rect().center()));
    // The cast makes the wait pass over a popup that is not a QMenu.
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }, 1000))
        return nullptr;
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

void dropText(QLineEdit *field, const QString &text)
{
    QMimeData data;
    data.setText(text);
    const QPoint at = field->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(field, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(field, &move);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(field, &dropped);
}

QAction *menuEntry(QMenu *menu, const QString &name)
{
    const auto actions = menu->actions();
    for (QAction *action : actions) {
        // A caption may carry its shortcut after a tab, so "&Copy\tCtrl+C" has to match "Copy" by
        // its start. The first match in menu order wins.
        if (action->text().remove(u'&').startsWith(name))
            return action;
    }
    return nullptr;
}

void WindowFixture::tick(QCheckBox *box)
{
    click(box, checkBoxIndicator(box));
}

void WindowFixture::clickTicks(const QList<int> &boxes)
{
    for (int n : boxes)
        tick(checkBox(n));
}

void WindowFixture::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(form_->windowHandle(), key, modifiers);
    QApplication::processEvents();
}

void WindowFixture::type(const QString &text)
{
    for (QChar c : text)
        QTest::keyClick(form_->windowHandle(), c.toLatin1());
    QApplication::processEvents();
}

void WindowFixture::enter(QLineEdit *field, const QString &text)
{
    click(field);
    key(Qt::Key_A, Qt::ControlModifier);
    // The explicit Backspace empties the field even when text is empty; typeOver would leave the
    // old text selected.
    key(Qt::Key_Backspace);
    type(text);
    key(Qt::Key_Tab);
}

void WindowFixture::chooseMode(int mode)
{
    // Start-up is 3: both kinds, the plain way.
    const ExerciseKinds kinds = ExerciseKinds::fromCode(mode);
    // Each click toggles a box, so this counts on the start-up ticks being untouched.
    if (kinds.simpler)
        tick(checkBox(3));
    if (!kinds.sums)
        tick(checkBox(2));
    if (!kinds.table)
        tick(checkBox(1));
}

QWidget *WindowFixture::focus() const
{
    return QApplication::focusWidget();
}

QString WindowFixture::focusName() const
{
    return focus() ? focus()->objectName() : QString();
}

std::optional<qint64> expectedAnswer(const QString &exercise)
{
    const auto m = exerciseForm().match(exercise);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 a = m.captured(1).toLongLong();
    const qint64 b = m.captured(3).toLongLong();
    const QChar op = m.captured(2).at(0);
    if (op == u'+')
        return a + b;
    if (op == u'-')
        return a - b;
    if (op == u'.')
        return a * b;
    // The form admits four operations, so ":" is left. The zero test must come before the
    // remainder: "84 : 7 = " gives 12, while "85 : 7 = " and "5 : 0 = " have no answer.
    if (b == 0 || a % b != 0)
        return std::nullopt;
    return a / b;
}

void typeOver(WindowFixture &f, const QString &text)
{
    f.key(Qt::Key_A, Qt::ControlModifier);
    f.type(text);
}

QString stateName(const EditingSession &session)
{
    // The names are looked up by the index of the active alternative of mode, so their order must
    // follow the order of its alternatives.
    static constexpr QStringView names[] = {u"Idle", u"Editing", u"Checking", u"Message", u"Popup"};
    return names[session.state().mode.index()].toString();
}
