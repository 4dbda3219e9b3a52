// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class RandomSource;

// Builds the text of one random exercise, such as "7 . 12 = " or "15 - 4 = ".
//
// from, to: the bounds of the table number; limit: the largest sum of an
// addition or subtraction; mode: 1 and 11 multiplication table only, 2 and 12
// addition and subtraction only, 3 and 13 both, over 10 the simpler way.
//
// An exercise text that equals the previous one is drawn again, up to four
// times. The text is the only record of the exercise: grading parses it back.
QString GenerateExercise(qint32 from, qint32 to, qint32 limit, qint32 mode);

// The same with the random source and the previous exercise text given, so
// that tests can script both.
QString GenerateExercise(qint32 from, qint32 to, qint32 limit, qint32 mode,
                         RandomSource &random, QString &previousExercise);
