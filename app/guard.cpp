// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/guard.h"

#include "app/conversions.h"
#include "app/messagebox.h"
#include "app/texts.h"

#include <exception>

void reportEscapedError(QWidget *parent, const QString &message)
{
    try {
        showErrorBox(parent, message);
        // Nothing may leave a handler, not even a failure of the error box:
        // such a failure is dropped.
        // NOLINTNEXTLINE(bugprone-empty-catch)
    } catch (...) {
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
