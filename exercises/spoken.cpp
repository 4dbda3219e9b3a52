#include "exercises/spoken.h"

#include <QStringList>

QString spokenExercise(const QString &exercise)
{
    const QStringList parts = exercise.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 4 || parts[3] != u"=")
        return exercise.trimmed();
    QString operation;
    if (parts[1] == u".")
        operation = QStringLiteral("krát");
    else if (parts[1] == u":")
        operation = QStringLiteral("děleno");
    else if (parts[1] == u"+")
        operation = QStringLiteral("plus");
    else if (parts[1] == u"-")
        operation = QStringLiteral("minus");
    else
        return exercise.trimmed();
    return QStringLiteral("%1 %2 %3 rovná se").arg(parts[0], operation, parts[2]);
}
