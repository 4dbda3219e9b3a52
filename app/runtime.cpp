#include "app/runtime.h"

#include "app/conversions.h"
#include "app/texts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <exception>

namespace {

int boxCount = 0;
int handlerDepth = 0;

// The focus moves asked for while an editing done is being handled.
struct FocusBatch
{
    int depth = 0;
    QPointer<QWidget> target;
    bool requested = false;
    int boxesAtStart = 0;
} focusBatch;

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
public:
    ProgramBox(Icon icon, const QString &title, const QString &text, StandardButtons buttons, QWidget *parent)
        : QMessageBox(icon, title, text, buttons, parent && onWayland() ? parent->window() : parent)
    {
        setDefaultButton(QMessageBox::Ok);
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
        QWidget *window = parentWidget();
        const QPointer<QWidget> before = window->focusWidget();
        qApp->installEventFilter(this);
        const int answer = exec();
        qApp->removeEventFilter(this);
        // Back where the child was, as when a box window closes.
        if (before && before->isEnabled() && before->isVisible())
            before->setFocus(Qt::ActiveWindowFocusReason);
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
        // Taken as the window going inactive: the field the child was in
        // does not count its editing as done.
        if (QPushButton *button = defaultButton())
            button->setFocus(Qt::ActiveWindowFocusReason);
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
            return false;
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
            return false;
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

int openBoxes = 0;

// Neither every window manager nor the test platforms give the focus back to
// the window when a modal box closes; doing it here makes them all alike.
void reactivate(QWidget *parent)
{
    if (parent && parent->isVisible())
        parent->activateWindow();
}

int runBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
           QMessageBox::StandardButtons buttons)
{
    QPointer<QWidget> owner = parent;
    ++boxCount;
    ++openBoxes;
    int answer = QMessageBox::Cancel;
    {
        ProgramBox box(icon, title, text, buttons, parent);
        answer = box.run();
    }
    --openBoxes;
    reactivate(owner);
    return answer;
}

} // namespace

void showMessage(QWidget *parent, const QString &text)
{
    runBox(parent, QMessageBox::NoIcon, texts::boxCaption, text, QMessageBox::Ok);
}

int modalBoxesShown()
{
    return boxCount;
}

bool messageBoxOpen()
{
    return openBoxes > 0 || QApplication::activeModalWidget();
}

HandlerScope::HandlerScope()
{
    ++handlerDepth;
}

HandlerScope::~HandlerScope()
{
    --handlerDepth;
}

bool handlerRunning()
{
    return handlerDepth > 0;
}

void showErrorBox(QWidget *parent, const QString &message)
{
    const int answer = runBox(parent, QMessageBox::Critical, texts::boxCaption, message,
                              QMessageBox::Ok | QMessageBox::Cancel);
    if (answer == QMessageBox::Cancel)
        QCoreApplication::exit(1); // also ends any modal loop still running
}

void reportEscapedError(QWidget *parent, const QString &message)
{
    try {
        showErrorBox(parent, message);
    } catch (...) {
        // Nothing may leave a handler, not even a failure of the error box.
    }
}

QString messageOfCurrentException()
{
    try {
        throw;
    } catch (const AppError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return texts::unknownError;
    }
}

bool canTakeFocus(const QWidget *control)
{
    return control->isEnabled() && control->isVisibleTo(control->window());
}

void focusControl(QWidget *control)
{
    if (!canTakeFocus(control))
        throw AppError(texts::cannotFocus);
    if (focusBatch.depth > 0) {
        focusBatch.target = control;
        focusBatch.requested = true;
        return;
    }
    control->setFocus(Qt::OtherFocusReason);
}

void beginFocusBatch()
{
    if (focusBatch.depth++ == 0) {
        focusBatch.target = nullptr;
        focusBatch.requested = false;
        focusBatch.boxesAtStart = boxCount;
    }
}

bool endFocusBatch()
{
    if (--focusBatch.depth > 0)
        return false;
    const bool requested = std::exchange(focusBatch.requested, false);
    QWidget *target = focusBatch.target;
    focusBatch.target = nullptr;
    // The control may have gone since it was asked for.
    if (!target || !canTakeFocus(target))
        return requested;
    target->setFocus(Qt::OtherFocusReason);
    if (boxCount != focusBatch.boxesAtStart) {
        if (auto *field = qobject_cast<QLineEdit *>(target))
            field->selectAll();
    }
    return requested;
}

void setTimerEnabled(QTimer &timer, bool enabled)
{
    if (!enabled)
        timer.stop();
    else if (!timer.isActive())
        timer.start();
}

bool openWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}
