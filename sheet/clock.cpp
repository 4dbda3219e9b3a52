// The running clock of a sheet: the elapsed-time line under the grid.

#include "app/conversions.h"
#include "app/tform1.h"
#include "sheet/elapsed.h"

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
    if (const auto line = elapsedTimeLine(Label71->text(), now))
        setCaption(Label70, *line);
}
