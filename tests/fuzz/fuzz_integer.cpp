// SPDX-License-Identifier: GPL-3.0-or-later
// The integer parse on any text: no crash, no undefined behaviour, and the
// same verdict as a second, deliberately simple reading written here.

#include "app/conversions.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

int digitOf(QChar c)
{
    static const QString digits = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
    if (c.unicode() >= 128)
        return -1;
    return int(digits.indexOf(c.toLower()));
}

std::optional<qint32> reference(const QString &text)
{
    if (text.size() >= 256)
        return std::nullopt;
    QString s = text;
    while (s.startsWith(u' ') || s.startsWith(u'\t'))
        s.remove(0, 1);
    bool negative = false;
    if (s.startsWith(u'+') || s.startsWith(u'-')) {
        negative = s.startsWith(u'-');
        s.remove(0, 1);
    }
    int base = 10;
    for (const auto &[mark, b] : {std::pair{QStringLiteral("0x"), 16}, {QStringLiteral("0X"), 16},
                                  {QStringLiteral("$"), 16}, {QStringLiteral("x"), 16}, {QStringLiteral("X"), 16},
                                  {QStringLiteral("%"), 2}, {QStringLiteral("&"), 8}}) {
        if (s.startsWith(mark) && s.size() > mark.size()) {
            base = b;
            s.remove(0, mark.size());
            break;
        }
    }
    if (s.isEmpty())
        return std::nullopt;
    // Digits accumulate in 128 bits: no text under 256 characters that is
    // still in range can overflow them before a range check fails.
    unsigned __int128 value = 0;
    for (QChar c : s) {
        const int d = digitOf(c);
        if (d < 0 || d >= base)
            return std::nullopt;
        value = value * base + d;
        if (value > 0xFFFFFFFFULL)
            return std::nullopt;
    }
    if (base == 10) {
        const std::int64_t v = negative ? -std::int64_t(value) : std::int64_t(value);
        if (v < INT32_MIN || v > INT32_MAX)
            return std::nullopt;
        return qint32(v);
    }
    std::uint32_t pattern = std::uint32_t(value);
    if (negative)
        pattern = ~pattern + 1;
    return qint32(pattern);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (parseInteger(text) != reference(text))
        std::abort();
    return 0;
}
