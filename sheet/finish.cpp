// SPDX-License-Identifier: GPL-3.0-or-later
// Konec: close the sheet, grade its 64 rows, show the result and add a line
// to the history.

#include "app/colors.h"
#include "app/conversions.h"
#include "app/editfield.h"
#include "app/runtime.h"
#include "app/tform1.h"
#include "app/texts.h"
#include "exercises/spoken.h"
#include "sheet/grading.h"
#include "sheet/summary.h"

#include <QLabel>
#include <QPlainTextEdit>
#include "app/pushbutton.h"
#include <QScrollBar>
#include <QTimer>

void TForm1::Button2Click()
{
    setSettingsEnabled(true);
    setCaption(Label72, QStringLiteral("0"));
    Button2->setEnabled(false);
    Button1->setEnabled(true);
    setTimerEnabled(*Timer1, false);
    setCaption(Label68, QString::number(strToInt(Label68->text()) + 1));
    gradeRows();
    writeSummary();
}

void TForm1::gradeRows()
{
    for (int row = 1; row <= rowCount; ++row) {
        EditField *field = answerField(row);
        const RowGrade grade = gradeRow(exerciseLabel(row)->text(), field->text());
        if (grade.right) {
            colors::setBackground(field, *grade.right ? colors::lime : colors::red);
            field->setAccessibleDescription(*grade.right ? texts::rightAnswer : texts::wrongAnswer);
        }
        if (grade.errors > 0)
            setCaption(Label72, QString::number(qint64(strToInt(Label72->text())) + grade.errors));
        if (grade.invalidText)
            throwInvalidInteger(*grade.invalidText);
    }
}

void TForm1::writeSummary()
{
    const QString errors = Label72->text();
    colors::setFontColor(Label70, errors == u"0" ? colors::lime : colors::red);
    const QString elapsedLine = Label70->text();
    setCaption(Label70, elapsedLine + texts::errorCountPrefix + errors);

    const QString timeText = timeTextOf(elapsedLine);
    const QString kind = kindText(Label76->text(), Edit66->text(), Edit65->text(), Edit67->text());
    Memo1->appendPlainText(historyLine(Label68->text(), kind, timeText, errors));
    Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
    // The result in words, on its line and read with the history, which the
    // focus reaches next.
    const QString spoken = spokenResult(timeText, errors);
    Label70->setAccessibleName(spoken);
    Memo1->setAccessibleDescription(spoken);
    // On a screen too small for the whole window, the result is scrolled
    // into view.
    keepInView(Label70);
}
