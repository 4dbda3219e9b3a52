// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every Czech text that the program shows, word for word, in one place.

#include <QString>

namespace texts {

inline const QString applicationName = QStringLiteral("Cifrátor");
inline const QString windowCaption = QStringLiteral("Cifrátor v.1.0");
inline const QString boxCaption = QStringLiteral("Cifrátor");

inline const QString start = QStringLiteral("Start");
inline const QString finish = QStringLiteral("Konec");
inline const QString tableFrom = QStringLiteral("Násobilka od");
inline const QString tableTo = QStringLiteral("do");
inline const QString sumLimit = QStringLiteral("Sčítání a odčítání do ");
inline const QString simplerWay = QStringLiteral("Jednodušší způsob");
inline const QString history = QStringLiteral("Historie zkoušení");
inline const QString tried = QStringLiteral("Zkoušeno:");

// The range fields' texts when the program starts, and what a wrong value is
// set back to.
inline const QString defaultTableFrom = QStringLiteral("1");
inline const QString defaultTableTo = QStringLiteral("20");
inline const QString defaultSumLimit = QStringLiteral("200");

// What a screen reader calls the range fields: each caption says only half of it.
inline const QString tableFromField = QStringLiteral("Násobilka od");
inline const QString tableToField = QStringLiteral("Násobilka do");
inline const QString sumLimitField = QStringLiteral("Sčítání a odčítání do");

inline const QString answerNotNumber = QStringLiteral("Hodnota musí být číslo.");
inline const QString tableBoundOutOfRange = QStringLiteral("Hodnota musí být číslo 1 - 20.");
inline const QString tableBoundsCrossed = QStringLiteral("hodnota od musí být menší nebo stejná jak do.");
inline const QString sumLimitOutOfRange = QStringLiteral("Hodnota musí být číslo od 1 do 200.");
inline const QString noKindTicked = QStringLiteral("Musí být zatržena alespoň jedna volba.");

// An exercise as a screen reader says it: "17 krát 6 rovná se".
inline const QString spokenTimes = QStringLiteral("krát");
inline const QString spokenDividedBy = QStringLiteral("děleno");
inline const QString spokenPlus = QStringLiteral("plus");
inline const QString spokenMinus = QStringLiteral("minus");
inline const QString spokenEquals = QStringLiteral("rovná se");

// A time as a screen reader should say it: "1 hodina 4 minuty 27 sekund".
// Each unit in its three Czech forms: for 1, for 2 to 4, and for any other number.
inline const QString spokenHours[] = {QStringLiteral("hodina"), QStringLiteral("hodiny"), QStringLiteral("hodin")};
inline const QString spokenMinutes[] = {QStringLiteral("minuta"), QStringLiteral("minuty"), QStringLiteral("minut")};
inline const QString spokenSeconds[] = {QStringLiteral("sekunda"), QStringLiteral("sekundy"), QStringLiteral("sekund")};
// The result line and the elapsed-time line as a screen reader says them:
// "Celkový čas 4 minuty 27 sekund, počet chyb 0".
inline const QString spokenTotalTime = QStringLiteral("Celkový čas ");
inline const QString spokenErrorCount = QStringLiteral(", počet chyb ");

// What assistive technology tells of a graded answer, besides its colour.
inline const QString rightAnswer = QStringLiteral("Správně");
inline const QString wrongAnswer = QStringLiteral("Chybně");

// The history line: "3.  násobilka 1 až 20, jednodušší sčítání a odčítání do
// 200, čas 0:04:07, počet chyb 2".
inline const QString historyNumberEnd = QStringLiteral(".  ");
inline const QString historyTable = QStringLiteral("násobilka ");
inline const QString historyTableTo = QStringLiteral(" až ");
inline const QString historySimpler = QStringLiteral("jednodušší ");
inline const QString historySums = QStringLiteral("sčítání a odčítání do ");
inline const QString historyKindSeparator = QStringLiteral(", ");
inline const QString historyTime = QStringLiteral(", čas ");
inline const QString historyErrors = QStringLiteral(", počet chyb ");

inline const QString elapsedPrefix = QStringLiteral("Celkový čas: ");
inline const QString errorCountPrefix = QStringLiteral("    Počet chyb: ");

// The messages of errors that escape a handler, in the error box. They come
// from the toolkit layer and are English, as a toolkit's own messages are.
inline const QString invalidIntegerEnd = QStringLiteral("\" is an invalid integer");
inline const QString cannotFocus = QStringLiteral("Cannot focus a disabled or invisible window");
inline const QString unknownError = QStringLiteral("Unknown error");

} // namespace texts
