#pragma once

// Every Czech text that the program shows, word for word, in one place.

#include <QString>

namespace texts {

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

// What a screen reader calls the range fields: each caption says only half of it.
inline const QString tableFromField = QStringLiteral("Násobilka od");
inline const QString tableToField = QStringLiteral("Násobilka do");
inline const QString sumLimitField = QStringLiteral("Sčítání a odčítání do");

inline const QString answerNotNumber = QStringLiteral("Hodnota musí být číslo.");
inline const QString tableBoundOutOfRange = QStringLiteral("Hodnota musí být číslo 1 - 20.");
inline const QString tableBoundsCrossed = QStringLiteral("hodnota od musí být menší nebo stejná jak do.");
inline const QString sumLimitOutOfRange = QStringLiteral("Hodnota musí být číslo od 1 do 200.");
inline const QString noKindTicked = QStringLiteral("Musí být zatržena alespoň jedna volba.");

// What assistive technology tells of a graded answer, besides its colour.
inline const QString rightAnswer = QStringLiteral("Správně");
inline const QString wrongAnswer = QStringLiteral("Chybně");

inline const QString elapsedPrefix = QStringLiteral("Celkový čas: ");
inline const QString errorCountPrefix = QStringLiteral("    Počet chyb: ");

} // namespace texts
