#include "app/runtime.h"

#include "app/conversions.h"
#include "app/editfield.h"
#include "app/texts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMessageBox>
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
    QMessageBox box(icon, title, text, buttons, parent);
    box.setDefaultButton(QMessageBox::Ok);
    const int answer = box.exec();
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
        return QStringLiteral("Unknown error");
    }
}

void focusControl(QWidget *control)
{
    if (!control->isEnabled() || !control->isVisibleTo(control->window()))
        throw AppError(QStringLiteral("Cannot focus a disabled or invisible window"));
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
    if (!target || !target->isEnabled() || !target->isVisibleTo(target->window()))
        return requested;
    target->setFocus(Qt::OtherFocusReason);
    if (boxCount != focusBatch.boxesAtStart) {
        if (auto *field = qobject_cast<QLineEdit *>(target))
            field->selectAll();
    }
    return requested;
}

void focusControlQuietly(QWidget *control)
{
    if (auto *field = qobject_cast<EditField *>(QApplication::focusWidget()))
        field->forgetFocus();
    focusControl(control);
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
