// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/conversions.h"

#include "app/texts.h"

#include <QList>
#include <QTime>

#include <cmath>
#include <cstdlib>

namespace {

// Turns texts into whole numbers and times, and times back into texts, keeping no state between
// calls. Whole numbers are read by one scanner that reports failure as an empty optional; strToInt
// turns that into a thrown AppError. Times are written through timeText, which first folds its
// count into one day, and read through parseTimeMsecs, whose result parseTime divides by the
// length of a day.
constexpr qsizetype maxNumberTextLength = 255;
constexpr qint64 msecsPerDay = qint64(24) * 60 * 60 * 1000;

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
    // Larger than any base used here, so the digit test in parseInteger rejects the character just
    // as it rejects an 8 in an octal number.
    return 99;
}

} // namespace

std::optional<qint32> parseInteger(QStringView text)
{
    if (text.size() > maxNumberTextLength)
        return std::nullopt;

    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }

    int base = 10;
    if (i < n) {
        const QChar c = text[i];
        if (c == u'$' || c == u'x' || c == u'X') {
            base = 16;
            ++i;
        } else if (c == u'0' && i + 1 < n && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
            base = 16;
            i += 2;
        } else if (c == u'%') {
            base = 2;
            ++i;
        } else if (c == u'&') {
            base = 8;
            ++i;
        }
    }

    if (i == n)
        return std::nullopt; // no digits at all

    // Decimal numbers are signed; marked numbers are a 32-bit pattern.
    const quint64 limit = base == 10 ? (negative ? 2147483648ULL : 2147483647ULL) : 0xFFFFFFFFULL;
    quint64 magnitude = 0;
    for (; i < n; ++i) {
        const int d = digitValue(text[i]);
        if (d >= base)
            return std::nullopt;
        // The limit is tested after each digit, so the value multiplied here is at most 4294967295
        // and the product by 16 stays far inside 64 bits.
        magnitude = magnitude * base + quint64(d);
        if (magnitude > limit)
            return std::nullopt;
    }

    quint32 pattern = quint32(magnitude);
    // Unsigned negation wraps, so -2147483648 needs no special case: its pattern 0x80000000 maps
    // to itself. Marked numbers take the same path: "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
    if (negative)
        pattern = 0u - pattern;
    return qint32(pattern);
}

qint32 strToInt(const QString &text)
{
    if (const auto value = parseInteger(text))
        return *value;
    throwInvalidInteger(text);
}

void throwInvalidInteger(const QString &text)
{
    throw AppError(QStringLiteral("\"") + text + texts::invalidIntegerEnd);
}

std::chrono::milliseconds withinOneDay(qint64 msecs)
{
    // The magnitude of the remainder: no negation of the lowest qint64.
    return std::chrono::milliseconds(std::abs(msecs % msecsPerDay));
}

QString timeText(qint64 msecs)
{
    return QTime::fromMSecsSinceStartOfDay(int(withinOneDay(msecs).count())).toString(u"H:mm:ss");
}

QString timeOfDayText(int msecsOfDay)
{
    return timeText(msecsOfDay);
}

QString timeToText(double dayFraction)
{
    if (!std::isfinite(dayFraction))
        dayFraction = 0;
    // The sign goes before the whole days do: -1.25 leaves 0.25, shown as 6:00:00, where floor on
    // the negative number would leave 0.75. A fraction that rounds up to a full day becomes
    // 0:00:00 in timeText.
    const double magnitude = std::fabs(dayFraction);
    return timeText(std::llround((magnitude - std::floor(magnitude)) * double(msecsPerDay)));
}

std::optional<int> parseTimeMsecs(QStringView text)
{
    text = text.trimmed();
    const auto parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;

    // Seconds missing from the text stay 0, so "7:05" gives 25500000.
    int values[3] = {0, 0, 0};
    const int limits[3] = {23, 59, 59};
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QStringView part = parts[k];
        if (part.isEmpty() || part.size() > 2)
            return std::nullopt;
        int v = 0;
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            v = v * 10 + (c.unicode() - u'0');
        }
        // NOLINTNEXTLINE(clang-analyzer-core.UndefinedBinaryOperatorResult): k < parts.size() <= 3, checked above
        if (v > limits[k])
            return std::nullopt;
        values[k] = v;
    }
    return QTime(values[0], values[1], values[2]).msecsSinceStartOfDay();
}

std::optional<double> parseTime(QStringView text)
{
    if (const auto msecs = parseTimeMsecs(text))
        return double(*msecs) / double(msecsPerDay);
    return std::nullopt;
}
