// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The guard that every handler runs behind: an error that escapes a handler
// ends it, the steps already done stay done, and the error box shows it.
// Nothing may cross Qt's event loop as an exception.

#include <QString>

#include <utility>

class QWidget;

// Runs a handler so that no error escapes into Qt's event loop.
template <typename Handler>
void runGuarded(QWidget *parent, Handler &&handler);

// A slot for connect() that runs handler behind the guard.
template <typename Handler>
auto guarded(QWidget *parent, Handler handler)
{
    return [parent, handler = std::move(handler)](auto &&...) { runGuarded(parent, handler); };
}

// --- implementation of the template ---

void reportEscapedError(QWidget *parent, const QString &message);
QString messageOfCurrentException();

template <typename Handler>
void runGuarded(QWidget *parent, Handler &&handler)
{
    try {
        handler();
    } catch (...) {
        reportEscapedError(parent, messageOfCurrentException());
    }
}
