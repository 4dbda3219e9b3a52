#include "sheet/summary.h"

#include "app/texts.h"

QString kindText(const QString &modeCode, const QString &from, const QString &to,
                 const QString &limit)
{
    const QString table = QStringLiteral("násobilka ") + from + QStringLiteral(" až ") + to;
    const QString sums = QStringLiteral("sčítání a odčítání do ") + limit;
    const QString simplerSums = QStringLiteral("jednodušší ") + sums;

    if (modeCode == u"1" || modeCode == u"11")
        return table;
    if (modeCode == u"2")
        return sums;
    if (modeCode == u"3")
        return table + QStringLiteral(", ") + sums;
    if (modeCode == u"12")
        return simplerSums;
    if (modeCode == u"13")
        return table + QStringLiteral(", ") + simplerSums;
    return {};
}

QString historyLine(const QString &sheetNumber, const QString &kindText,
                    const QString &timeText, const QString &errorCount)
{
    return sheetNumber + QStringLiteral(".  ") + kindText + QStringLiteral(", čas ") + timeText
        + QStringLiteral(", počet chyb ") + errorCount;
}

QString timeTextOf(const QString &elapsedLine)
{
    return QString(elapsedLine).remove(texts::elapsedPrefix, Qt::CaseInsensitive);
}
