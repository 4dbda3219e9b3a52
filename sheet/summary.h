// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The kinds of a sheet as the history line names them, from the mode code and
// the range fields' texts as they stand ("01" stays "01").
QString kindText(const QString &modeCode, const QString &from, const QString &to,
                 const QString &limit);

// "3.  násobilka 1 až 20, čas 0:04:07, počet chyb 2"
QString historyLine(const QString &sheetNumber, const QString &kindText,
                    const QString &timeText, const QString &errorCount);

// The time text of an elapsed-time line: the line without its caption.
QString timeTextOf(const QString &elapsedLine);
