// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// When a sheet's time counts from, on the steady clock: the start of the
// second of the time of day in which Start was pressed, as the start time the
// window shows holds whole seconds. steadyAtStart and msecsOfDayAtStart are
// read together at Start.
qint64 sheetTimeOrigin(qint64 steadyAtStart, int msecsOfDayAtStart);

// The elapsed-time line, "Celkový čas: 0:01:15", for a sheet that has run
// elapsedMsecs milliseconds (whole seconds shown, the rest dropped; no time
// below zero).
QString elapsedTimeLine(qint64 elapsedMsecs);
// The same line in words, as a screen reader says it: "Celkový čas 1 minuta
// 15 sekund".
QString spokenElapsedTime(qint64 elapsedMsecs);
