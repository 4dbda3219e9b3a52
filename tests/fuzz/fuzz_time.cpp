// SPDX-License-Identifier: GPL-3.0-or-later
// The time parse and time text on any input: no crash, no undefined
// behaviour; whatever parses is a time of day whose text reads back the same.

#include "app/conversions.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto value = parseTime(text)) {
        if (!(*value >= 0 && *value < 1))
            std::abort();
        const auto back = parseTime(timeToText(*value));
        if (!back || std::llround(*back * 86400) != std::llround(*value * 86400))
            std::abort();
    }
    // Any double at all, as an elapsed time.
    if (size >= sizeof(double)) {
        double d;
        std::memcpy(&d, data, sizeof d);
        if (!parseTime(timeToText(d)))
            std::abort();
    }
    return 0;
}
