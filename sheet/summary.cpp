// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/summary.h"

#include "app/texts.h"
#include "exercises/kinds.h"

#include <QStringList>

// Parameters alike in type, on purpose: the texts of the settings as the
// window holds them, in the order of GenerateExercise.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QString kindText(const QString &modeCode, const QString &from, const QString &to,
                 const QString &limit)
{
    const std::optional<ExerciseKinds> kinds = ExerciseKinds::fromCodeText(modeCode);
    if (!kinds)
        return {};
    QStringList parts;
    if (kinds->table)
        parts << texts::historyTable + from + texts::historyTableTo + to;
    // The simpler way is named only where sums are drawn.
    if (kinds->sums)
        parts << (kinds->simpler ? texts::historySimpler : QString()) + texts::historySums + limit;
    return parts.join(texts::historyKindSeparator);
}

QString historyLine(const QString &sheetNumber, const QString &kindText,
                    const QString &timeText, const QString &errorCount)
{
    return sheetNumber + texts::historyNumberEnd + kindText + texts::historyTime + timeText
        + texts::historyErrors + errorCount;
}

QString timeTextOf(const QString &elapsedLine)
{
    return QString(elapsedLine).remove(texts::elapsedPrefix, Qt::CaseInsensitive);
}
