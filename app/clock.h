// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// What the program reads of time. The time of day names the moment a sheet
// starts; how long the sheet has run comes from a steady clock, which only
// runs forward: setting the wall clock (by hand, by NTP) or a change of
// summer time never shows in a sheet's time. Tests hand the window a clock
// of their own.
class Clock
{
public:
    Clock() = default;
    virtual ~Clock() = default;
    // A clock is used through a reference to it; a copy would be cut down
    // to the interface.
    Q_DISABLE_COPY_MOVE(Clock)
    // Milliseconds since midnight, local time.
    virtual int msecsOfDay() const = 0;
    // Milliseconds of the steady clock, from an origin of its own.
    virtual qint64 steadyMsecs() const = 0;
};

// The system's clocks.
const Clock &systemClock();
