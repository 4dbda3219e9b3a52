// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// An exercise text as a screen reader should say it: the operation as a
// Czech word, which a voice reads where it drops or spells out the sign.
// "17 . 6 = " -> "17 krát 6 rovná se", "140 : 20 = " -> "140 děleno 20 rovná se",
// "13 + 14 = " -> "13 plus 14 rovná se", "117 - 79 = " -> "117 minus 79 rovná se".
// Any other text comes back with only its blanks at the ends removed.
QString spokenExercise(const QString &exercise);

// A time as a screen reader should say it, instead of the colons of its
// time text: 267000 ms ("0:04:27") -> "4 minuty 27 sekund", "1:00:01" ->
// "1 hodina 0 minut 1 sekunda". Hours are said only where there are any,
// minutes where there are hours or minutes; the seconds always. The time is
// the one its time text shows: milliseconds and whole days dropped.
QString spokenDuration(qint64 msecs);
// The same for a time text; any text that the time parse does not read comes
// back as it is.
QString spokenDuration(const QString &timeText);

// The elapsed-time line, or the result line when errorCount is given, in
// words: "Celkový čas 4 minuty 27 sekund, počet chyb 0".
QString spokenResult(const QString &timeText, const QString &errorCount = {});
QString spokenResult(qint64 elapsedMsecs);
