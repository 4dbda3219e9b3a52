// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/grading.h"

#include "app/conversions.h"

namespace {

// The operands as grading cuts them: the first runs up to the first blank; the
// second starts three characters after it (past " . ") and runs up to the
// next blank. A text without those blanks gives empty operands, which then
// fail to convert.
QString firstOperand(const QString &s)
{
    const qsizetype blank = s.indexOf(u' ');
    return blank < 0 ? QString() : s.left(blank);
}

QString secondOperand(const QString &s)
{
    const qsizetype start = s.indexOf(u' ') + 3;
    if (start >= s.size())
        return {};
    const qsizetype end = s.indexOf(u' ', start);
    return end < 0 ? QString() : s.mid(start, end - start);
}

} // namespace

RowGrade gradeRow(const QString &exercise, const QString &answer)
{
    RowGrade grade;
    if (answer.isEmpty()) {
        grade.right = false;
        grade.errors = 1;
        return grade;
    }

    // Every operator sign found in the text is tested; the generator's texts
    // hold exactly one.
    for (const QChar sign : {u'-', u'+', u'.', u':'}) {
        if (!exercise.contains(sign))
            continue;
        const QString numberTexts[] = {firstOperand(exercise), secondOperand(exercise), answer};
        qint64 values[3];
        for (int k = 0; k < 3; ++k) {
            const auto value = parseInteger(numberTexts[k]);
            if (!value) {
                grade.invalidText = numberTexts[k];
                return grade;
            }
            values[k] = *value;
        }
        const auto [a, b, given] = values;
        bool right = false;
        switch (sign.unicode()) {
        case u'-': right = given == a - b; break;
        case u'+': right = given == a + b; break;
        case u'.': right = given == a * b; break;
        // The quotient is compared exactly, so only a whole quotient can be
        // answered right; a division by zero has no right answer.
        case u':': right = b != 0 && a == given * b; break;
        default: break; // any other sign has no right answer
        }
        grade.right = right;
        if (!right)
            ++grade.errors;
    }
    return grade;
}
