// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/random.h"

#include <QElapsedTimer>

// Each draw advances the source's own engine, so reseeding with an equal tick count repeats the
// sequence.
qint64 SeededRandom::R(qint64 n)
{
    if (n < 1)
        return 0;
    std::uniform_int_distribution<qint64> pick(0, n - 1);
    return pick(engine_);
}

void SeededRandom::seedFromTickCount()
{
    engine_.seed(systemTickCount());
}

SeededRandom &programRandom()
{
    // Built on the first call, with seed 0 until seedFromTickCount() runs.
    static SeededRandom random;
    return random;
}

quint64 systemTickCount()
{
    QElapsedTimer clock;
    clock.start();
    return quint64(clock.msecsSinceReference());
}
