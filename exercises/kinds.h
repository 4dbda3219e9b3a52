// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <optional>

// What the three exercise-kind boxes choose: the multiplication table,
// addition and subtraction, and the simpler way of the latter. Its form as a
// number is the mode code that the window keeps in its hidden label and the
// history line names: 1 the table only, 2 addition and subtraction only, 3
// both, and 10 more (11, 12, 13) for the simpler way.
struct ExerciseKinds
{
    bool table = true;
    bool sums = true;
    bool simpler = false;

    int code() const { return (table && sums ? 3 : table ? 1 : 2) + (simpler ? 10 : 0); }

    // Any code, as the generator takes it: the last digit 1 is the table
    // only, 2 addition and subtraction only, anything else both; a code above
    // 10 is the simpler way.
    static ExerciseKinds fromCode(qint64 code)
    {
        const qint64 base = code % 10;
        return {base != 2, base != 1, code > 10};
    }

    // One of the six codes that the boxes produce, as text; nothing else.
    static std::optional<ExerciseKinds> fromCodeText(QStringView text)
    {
        for (const int code : {1, 2, 3, 11, 12, 13}) {
            if (text == QString::number(code))
                return fromCode(code);
        }
        return std::nullopt;
    }
};
