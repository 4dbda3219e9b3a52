#pragma once

#include <QString>

#include <optional>

// The elapsed-time line, "Celkový čas: 0:01:15", for a sheet started at the
// time text startText when the time of day is now. A sheet that runs past
// midnight still shows its true time. None when startText is not a time.
std::optional<QString> elapsedTimeLine(const QString &startText, double now);
