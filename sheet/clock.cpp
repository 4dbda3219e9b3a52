// The running clock of a sheet: the elapsed-time line under the grid.

#include "app/conversions.h"
#include "app/tform1.h"
#include "exercises/spoken.h"
#include "sheet/elapsed.h"
#include "sheet/summary.h"

#include <QLabel>

void TForm1::Timer1Timer()
{
    UpdateElapsedTime(currentTimeOfDay());
}

void TForm1::UpdateElapsedTime(double now)
{
    // Worked out afresh from the start time at every tick, so a late tick
    // never makes the clock drift. A start time that cannot be read leaves
    // the line as it is: a box every second would lock the child out.
    // A screen reader hears the time in words, not its colons.
    if (const auto line = elapsedTimeLine(Label71->text(), now)) {
        setCaption(Label70, *line);
        Label70->setAccessibleName(spokenResult(timeTextOf(*line)));
    }
}
