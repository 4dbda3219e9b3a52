// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// What grading makes of one row: the exercise text of its label and the
// answer typed beside it. The expected result is worked out from the text
// alone; nothing else about the exercise is kept.
struct RowGrade
{
    // The row's mark: true right, false wrong or empty; none when the text
    // holds no operator sign and the row keeps the mark it had.
    std::optional<bool> right;
    // How much the row adds to the error count.
    int errors = 0;
    // A text that is not a whole number (an operand or the answer). Grading
    // stops at this row; the marks above were made before it was read.
    std::optional<QString> invalidText;
};

RowGrade gradeRow(const QString &exercise, const QString &answer);
