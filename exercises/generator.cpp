// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/generator.h"

#include "app/conversions.h"
#include "app/random.h"
#include "exercises/kinds.h"

namespace {

// The last text the program's generator returned. It outlives a sheet, so the
// first row of a sheet is compared with the last row of the sheet before.
QString &previousExerciseText()
{
    static QString text;
    return text;
}

constexpr int repeatAttempts = 4;

QString exerciseText(qint64 first, QStringView op, qint64 second)
{
    QString text = QString::number(first);
    text += op;
    text += QString::number(second);
    text += u" = ";
    return text;
}

struct Product
{
    qint64 multiplier, tableNumber;
};

QString multiplicationText(Product p, qint64 variant)
{
    const qint64 product = p.multiplier * p.tableNumber;
    switch (variant) {
    case 1: return exerciseText(p.multiplier, u" . ", p.tableNumber);
    case 2: return exerciseText(p.tableNumber, u" . ", p.multiplier);
    default: return exerciseText(product, u" : ", p.tableNumber); // variants 3 and 4
    }
}

struct Sum
{
    qint64 sum, part;
    qint64 rest() const { return sum - part; }
};

// firstSimplerText: the first text of a simpler exercise never subtracts the
// rest, so that the number taken away is at most 10.
QString additionText(Sum s, qint64 variant, bool firstSimplerText)
{
    switch (variant) {
    case 1: return exerciseText(s.part, u" + ", s.rest());
    case 2: return exerciseText(s.rest(), u" + ", s.part);
    case 3:
        if (!firstSimplerText)
            return exerciseText(s.sum, u" - ", s.rest());
        [[fallthrough]];
    default: return exerciseText(s.sum, u" - ", s.part);
    }
}

qint64 drawVariant(RandomSource &random)
{
    return random.R(4) + 1;
}

} // namespace

// Parameters alike in type, on purpose: the four settings of the window, in
// the order every caller names them (from, to, limit, mode).
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QString GenerateExercise(qint32 from, qint32 to, qint32 limit, qint32 mode,
                         RandomSource &random, QString &previousExercise)
{
    // Codes other than the six that the options produce fall back to both
    // kinds; the simpler way is any code above 10.
    const ExerciseKinds kinds = ExerciseKinds::fromCode(mode);
    const bool simpler = kinds.simpler;
    const bool multiplication = kinds.table && (!kinds.sums || random.R(2) == 0);

    // 64-bit arithmetic and a range that is empty when from > to keep any
    // input free of overflow; with from > to the table number is from.
    const qint64 tableCount = qint64(to) - qint64(from) + 1;
    auto drawTableNumber = [&] { return qint64(from) + random.R(tableCount); };

    QString text;
    if (multiplication) {
        Product p{};
        p.multiplier = random.R(11);
        p.tableNumber = drawTableNumber();
        text = multiplicationText(p, drawVariant(random));
        for (int attempt = 0; attempt < repeatAttempts && text == previousExercise; ++attempt) {
            p.tableNumber = drawTableNumber();
            text = multiplicationText(p, drawVariant(random));
        }
    } else {
        Sum s{};
        s.sum = random.R(qint64(limit) + 1);
        s.part = (simpler && s.sum >= 10) ? random.R(11) : random.R(s.sum + 1);
        text = additionText(s, drawVariant(random), simpler);
        for (int attempt = 0; attempt < repeatAttempts && text == previousExercise; ++attempt)
            text = additionText(s, drawVariant(random), false);
    }

    previousExercise = text;
    return text;
}

QString GenerateExercise(qint32 from, qint32 to, qint32 limit, qint32 mode)
{
    return GenerateExercise(from, to, limit, mode, programRandom(), previousExerciseText());
}
