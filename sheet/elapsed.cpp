// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/elapsed.h"

#include "app/conversions.h"
#include "app/texts.h"
#include "exercises/spoken.h"

#include <algorithm>

// Sets the zero point of a sheet's clock and words its elapsed time for eye and ear.
qint64 sheetTimeOrigin(qint64 steadyAtStart, int msecsOfDayAtStart)
{
    // A steady reading of 5000 taken at 36000250 ms of the day gives 4750.
    return steadyAtStart - std::max(msecsOfDayAtStart, 0) % 1000;
}

QString elapsedTimeLine(qint64 elapsedMsecs)
{
    return texts::elapsedPrefix + timeText(std::max<qint64>(elapsedMsecs, 0));
}

QString spokenElapsedTime(qint64 elapsedMsecs)
{
    return spokenResult(std::max<qint64>(elapsedMsecs, 0));
}
