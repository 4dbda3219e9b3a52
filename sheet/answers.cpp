// SPDX-License-Identifier: GPL-3.0-or-later
// Answer entry: every answer field holds nothing or a whole number once the
// child is done with it.

#include "app/conversions.h"
#include "app/editfield.h"
#include "app/messagebox.h"
#include "app/runtime.h"
#include "app/tform1.h"
#include "app/texts.h"

#include "app/pushbutton.h"

void TForm1::AnswerEditingDone(int row)
{
    // After the last answer the child can press Konec at once. Once the sheet
    // is graded Konec is disabled, and the focus stays where it is.
    if (row == rowCount && Button2->isEnabled())
        focusControl(Button2);
    TestAnswerField(answerField(row));
}

void TForm1::TestAnswerField(EditField *field)
{
    if (parseInteger(field->text()))
        return;
    if (!field->text().isEmpty())
        showMessage(this, texts::answerNotNumber);
    field->replaceText({});
    // While a sheet runs, an empty or rejected answer keeps the child in its
    // row. After grading the child may go anywhere, so that the settings and
    // Start stay reachable from an empty field.
    if (Button2->isEnabled())
        focusControl(field);
}
