// SPDX-License-Identifier: GPL-3.0-or-later
// Grading's reading of any exercise text with any answer: no crash, no
// undefined behaviour, and a verdict that keeps its own rules. The input is
// the exercise text, a line break, then the answer.

#include "app/conversions.h"
#include "sheet/grading.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype cut = input.indexOf(u'\n');
    const QString exercise = cut < 0 ? input : input.left(cut);
    const QString answer = cut < 0 ? QString() : input.mid(cut + 1);

    const RowGrade grade = gradeRow(exercise, answer);
    if (grade.errors < 0 || grade.errors > 4)
        std::abort();
    if (answer.isEmpty() && (grade.right != false || grade.errors != 1 || grade.invalidText))
        std::abort();
    if (grade.invalidText && parseInteger(*grade.invalidText))
        std::abort();
    return 0;
}
