// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/conversions.h"

#include "app/texts.h"

#include <QList>

#include <cmath>

namespace {

constexpr qsizetype maxNumberTextLength = 255;
constexpr qint64 msecsPerDay = 24 * 60 * 60 * 1000;

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'z')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'Z')
        return u - u'A' + 10;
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
        magnitude = magnitude * base + quint64(d);
        if (magnitude > limit)
            return std::nullopt;
    }

    quint32 pattern = quint32(magnitude);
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

QString intToStr(qint64 value)
{
    return QString::number(value);
}

QString timeOfDayText(int msecsOfDay)
{
    return timeToText(double(msecsOfDay) / double(msecsPerDay));
}

QString timeToText(double dayFraction)
{
    if (!std::isfinite(dayFraction))
        dayFraction = 0;
    const double magnitude = std::fabs(dayFraction);
    const double whole = std::floor(magnitude);
    qint64 ms = std::llround((magnitude - whole) * double(msecsPerDay));
    ms %= msecsPerDay;
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

std::optional<double> parseTime(QStringView text)
{
    text = text.trimmed();
    const auto parts = text.split(u':');
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;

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
        if (v > limits[k])
            return std::nullopt;
        values[k] = v;
    }
    const qint64 ms = ((values[0] * 60LL + values[1]) * 60 + values[2]) * 1000;
    return double(ms) / double(msecsPerDay);
}
