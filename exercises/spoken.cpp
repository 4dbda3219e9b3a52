#include "exercises/spoken.h"

#include "app/texts.h"

#include <QStringList>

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
