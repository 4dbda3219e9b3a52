// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/clock.h"

#include <QTime>

#include <chrono>

namespace {

// Reads the real time behind the Clock interface through one stateless object, built on the first
// call of systemClock() and handed out by reference from then on.
class SystemClock final : public Clock
{
public:
    int msecsOfDay() const override { return QTime::currentTime().msecsSinceStartOfDay(); }
    qint64 steadyMsecs() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

} // namespace

const Clock &systemClock()
{
    static const SystemClock clock;
    return clock;
}
