// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/spoken.h"

#include "app/conversions.h"
#include "app/texts.h"

#include <QStringList>

#include <chrono>

// Turns exercise texts and times into the Czech words that a screen reader says. An exercise is
// reworded only when it splits into exactly four parts. A time text is parsed to milliseconds,
// these are split into hours, minutes and seconds, and every count that is said gets the noun form
// that fits it. The result line puts that duration after its caption, and adds the error count
// only when one is given.
QString spokenExercise(const QString &exercise)
{
    const QStringList parts = exercise.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 4 || parts[3] != u"=")
        return exercise.trimmed();
    QString operation;
    if (parts[1] == u".")
        operation = texts::spokenTimes;
    else if (parts[1] == u":")
        operation = texts::spokenDividedBy;
    else if (parts[1] == u"+")
        operation = texts::spokenPlus;
    else if (parts[1] == u"-")
        operation = texts::spokenMinus;
    else
        return exercise.trimmed();
    return parts[0] + u' ' + operation + u' ' + parts[2] + u' ' + texts::spokenEquals;
}

namespace {

// "1 hodina", "3 hodiny", "5 hodin", "0 hodin".
QString counted(int n, const QString (&forms)[3])
{
    // Czech counts in three forms: 1 takes the first, 2 to 4 the second, and 0 and anything from 5
    // up the third, so 22 takes the third too.
    const QString &form = n == 1 ? forms[0] : (n >= 2 && n <= 4) ? forms[1] : forms[2];
    return QString::number(n) + u' ' + form;
}

} // namespace

QString spokenDuration(qint64 msecs)
{
    // hh_mm_ss does not stop its hours at 23, so whole days have to be gone before the split.
    const std::chrono::hh_mm_ss time(withinOneDay(msecs));
    const int hours = int(time.hours().count()), minutes = int(time.minutes().count()),
              seconds = int(time.seconds().count());
    QStringList words;
    if (hours > 0)
        words << counted(hours, texts::spokenHours);
    if (hours > 0 || minutes > 0)
        words << counted(minutes, texts::spokenMinutes);
    words << counted(seconds, texts::spokenSeconds);
    return words.join(u' ');
}

QString spokenDuration(const QString &timeText)
{
    const std::optional<int> msecs = parseTimeMsecs(timeText);
    return msecs ? spokenDuration(*msecs) : timeText;
}

// Parameters alike in type, on purpose: the shown time and the shown count of
// errors, each the text of its own label; the count may be left out.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QString spokenResult(const QString &timeText, const QString &errorCount)
{
    QString said = texts::spokenTotalTime + spokenDuration(timeText);
    if (!errorCount.isEmpty())
        said += texts::spokenErrorCount + errorCount;
    return said;
}

QString spokenResult(qint64 elapsedMsecs)
{
    return texts::spokenTotalTime + spokenDuration(elapsedMsecs);
}
