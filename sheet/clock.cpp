// SPDX-License-Identifier: GPL-3.0-or-later
// The running clock of a sheet: the elapsed-time line under the grid.

#include "app/clock.h"
#include "app/tform1.h"
#include "exercises/spoken.h"
#include "sheet/elapsed.h"
#include "sheet/summary.h"

#include <QLabel>

void TForm1::Timer1Timer()
{
    UpdateElapsedTime();
}

void TForm1::UpdateElapsedTime()
{
    // Worked out afresh from the steady clock at every tick, so a late tick
    // never makes the clock drift, and the time that really passed shows
    // whatever the wall clock does meanwhile (midnight, summer time, the
    // clock set by hand or by the network). A screen reader hears the time
    // in words, not its colons.
    const QString line = elapsedTimeLine(clock_->steadyMsecs() - sheetOrigin_);
    setCaption(Label70, line);
    Label70->setAccessibleName(spokenResult(timeTextOf(line)));
}

void TForm1::setClock(const Clock &clock)
{
    clock_ = &clock;
}
