// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/messagebox.h"

#include "app/editingsession.h"
#include "app/texts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

// Under Wayland a box of its own would be a window that the compositor
// places where it likes, with a title bar that Qt draws with minimise and
// maximise buttons (a maximised box of fixed size makes the compositor close
// the program's connection, a minimised one leaves the window blocked with no
// box in sight), and after it closes weston gives no window the keyboard for
// about a second, so the digits typed at once are lost. There the box is
// drawn inside the window instead, over its middle, and takes all input of
// the window until it is answered, as a modal box does.
class ProgramBox : public QMessageBox
{
    Q_OBJECT

public:
    ProgramBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons, QWidget *parent)
        : QMessageBox(icon, title, text, buttons, parent && onWayland() ? parent->window() : parent)
    {
        setDefaultButton(QMessageBox::Ok);
        // A screen reader reads a box's free text as the box opens, but a
        // key it hears of only then (the Tab that left the field) cuts that
        // short. So the text goes with the button the focus lands on, as
        // its description, and the text's label is the label for that
        // button: no longer free text, it is not read with the box as well.
        // A label for a button takes an '&' as the mark of a shortcut key,
        // so a text with one (an error's, say) stays free text: read twice
        // rather than shown without its '&'.
        if (QAbstractButton *ok = button(QMessageBox::Ok)) {
            ok->setAccessibleDescription(text);
            auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            if (label && !text.contains(u'&'))
                label->setBuddy(ok);
        }
        if (!parent || !onWayland())
            return;
        setWindowFlags(Qt::Widget);
        setAutoFillBackground(true);
        setFrame();
    }

    int run()
    {
        if (isWindow())
            return exec();
        qApp->installEventFilter(this);
        const int answer = exec();
        qApp->removeEventFilter(this);
        return answer;
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        if (isWindow())
            return;
        adjustSize();
        const QWidget *window = parentWidget();
        move((window->width() - width()) / 2, (window->height() - height()) / 2);
        raise();
        if (QPushButton *button = defaultButton())
            button->setFocus(Qt::OtherFocusReason);
    }

    // Tab and Shift+Tab go round the box's own buttons.
    bool focusNextPrevChild(bool next) override
    {
        if (isWindow())
            return QMessageBox::focusNextPrevChild(next);
        const QList<QAbstractButton *> all = buttons();
        if (all.isEmpty())
            return true;
        const qsizetype at = all.indexOf(qobject_cast<QAbstractButton *>(focusWidget()));
        const qsizetype n = all.size();
        all[((at < 0 ? 0 : at) + (next ? 1 : n - 1)) % n]->setFocus(next ? Qt::TabFocusReason
                                                                         : Qt::BacktabFocusReason);
        return true;
    }

    // While the box is open, input meant for the rest of its window is dropped.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || widget == this || isAncestorOf(widget) || widget->window() != parentWidget()->window())
            return QMessageBox::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return QMessageBox::eventFilter(watched, event);
        }
    }

private:
    void setFrame()
    {
        setObjectName(QStringLiteral("messageBox"));
        setStyleSheet(QStringLiteral("#messageBox { border: 1px solid palette(dark); background: palette(window); }"));
        // The look of a box window, not the window's exercise font.
        setFont(QApplication::font());
        setContentsMargins(4, 4, 4, 4);
    }
};

int runBox(QWidget *parent, QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons)
{
    // The window's editing session hears of the box: while it is open, focus
    // changes are the window going inactive, not the child leaving a field;
    // once it has closed, the session gives the window the keyboard back.
    const QPointer<EditingSession> session = parent ? EditingSession::of(parent) : nullptr;
    if (session)
        session->messageOpened();
    int answer = QMessageBox::Cancel;
    {
        ProgramBox box(icon, texts::boxCaption, text, buttons, parent);
        answer = box.run();
    }
    if (session)
        session->messageClosed();
    return answer;
}

} // namespace

void showMessage(QWidget *parent, const QString &text)
{
    runBox(parent, QMessageBox::NoIcon, text, QMessageBox::Ok);
}

void showErrorBox(QWidget *parent, const QString &message)
{
    const int answer = runBox(parent, QMessageBox::Critical, message, QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        QCoreApplication::exit(1); // also ends any modal loop still running
}

#include "messagebox.moc"
