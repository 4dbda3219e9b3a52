// SPDX-License-Identifier: GPL-3.0-or-later
// The running clock of a sheet: the elapsed-time line under the grid.

#include "app/clock.h"
#include "app/tform1.h"
#include "sheet/elapsed.h"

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
    const qint64 elapsed = clock_->steadyMsecs() - sheetOrigin_;
    setCaption(Label70, elapsedTimeLine(elapsed));
    Label70->setAccessibleName(spokenElapsedTime(elapsed));
}

void TForm1::setClock(const Clock &clock)
{
    clock_ = &clock;
}
