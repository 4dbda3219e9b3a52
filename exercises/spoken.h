#pragma once

#include <QString>

// An exercise text as a screen reader should say it: the operation as a
// Czech word, which a voice reads where it drops or spells out the sign.
// "17 . 6 = " -> "17 krát 6 rovná se", "140 : 20 = " -> "140 děleno 20 rovná se",
// "13 + 14 = " -> "13 plus 14 rovná se", "117 - 79 = " -> "117 minus 79 rovná se".
// Any other text comes back with only its blanks at the ends removed.
QString spokenExercise(const QString &exercise);
