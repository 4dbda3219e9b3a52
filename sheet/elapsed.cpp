#include "sheet/elapsed.h"

#include "app/conversions.h"
#include "app/texts.h"

std::optional<QString> elapsedTimeLine(const QString &startText, double now)
{
    const auto start = parseTime(startText);
    if (!start)
        return std::nullopt;
    double elapsed = now - *start;
    if (elapsed < 0)
        elapsed += 1.0; // the clock went past midnight
    return texts::elapsedPrefix + timeToText(elapsed);
}
