#pragma once

// The thin layer between the window's handlers and Qt: the message and error
// boxes, the guard that every handler runs behind, focus moves that refuse a
// hidden or disabled control, the one-second timer and the logo's web link.

#include <QString>

#include <utility>

class QTimer;
class QUrl;
class QWidget;

// Shows text in a modal box with an OK button and waits until it is closed.
void showMessage(QWidget *parent, const QString &text);

// How many modal boxes have been opened so far. A handler that opened one
// swallowed the mouse release of the click that started it (see editfield.cpp).
int modalBoxesShown();

// Whether one of the program's boxes (or another modal window) is open.
bool messageBoxOpen();

// Shows an error that escaped a handler. OK goes on; Cancel ends the program.
void showErrorBox(QWidget *parent, const QString &message);

// Runs a handler so that no error escapes into Qt's event loop: an error ends
// the handler, the steps already done stay done, and the error box shows it.
template <typename Handler>
void runGuarded(QWidget *parent, Handler &&handler);

// A slot for connect() that runs handler behind the guard.
template <typename Handler>
auto guarded(QWidget *parent, Handler handler)
{
    return [parent, handler = std::move(handler)](auto &&...) { runGuarded(parent, handler); };
}

// Whether a control can take the focus and input now: enabled, and shown
// within its window.
bool canTakeFocus(const QWidget *control);

// Moves the keyboard focus; a hidden or disabled control raises the error
// "Cannot focus a disabled or invisible window".
void focusControl(QWidget *control);

// While an editing done is being handled, the focus moves that its handler
// asks for are made once, when it ends, and only the last one: the focus
// never visibly passes through a control that it does not stay on, so a
// screen reader announces only where the child really is. A field that gets
// the focus back after a message has its text selected, as when tabbed into.
void beginFocusBatch();
// Makes the last focus move asked for since beginFocusBatch, if any, and
// returns whether there was one.
bool endFocusBatch();

// Switching a running timer on again keeps its current interval going.
void setTimerEnabled(QTimer &timer, bool enabled);

// Opens an http or https address in the user's browser; anything else is
// refused. Returns whether the desktop took the address.
bool openWebAddress(const QUrl &url);

// Whether a handler is running now (one may run inside another, from a
// focus move or a tick set by the program).
bool handlerRunning();

// --- implementation of the templates ---

void reportEscapedError(QWidget *parent, const QString &message);
QString messageOfCurrentException();

// Counts the handlers running while it lives.
class HandlerScope
{
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;
};

template <typename Handler>
void runGuarded(QWidget *parent, Handler &&handler)
{
    const HandlerScope running;
    try {
        handler();
    } catch (...) {
        reportEscapedError(parent, messageOfCurrentException());
    }
}
