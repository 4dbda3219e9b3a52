#include "app/placement.h"

#include <algorithm>

namespace {

int fit(int designed, int length, int areaStart, int areaLength)
{
    const int lastStart = areaStart + areaLength - length;
    return std::max(areaStart, std::min(designed, lastStart));
}

} // namespace

QPoint placeWithin(QPoint designed, QSize size, const QRect &available)
{
    if (available.isEmpty())
        return designed;
    return {fit(designed.x(), size.width(), available.x(), available.width()),
            fit(designed.y(), size.height(), available.y(), available.height())};
}
