// SPDX-License-Identifier: GPL-3.0-or-later
// Start: lock the settings, start the clock and fill a new sheet.

#include "app/clock.h"
#include "app/colors.h"
#include "app/conversions.h"
#include "app/editfield.h"
#include "app/random.h"
#include "app/runtime.h"
#include "app/tform1.h"
#include "exercises/generator.h"
#include "exercises/spoken.h"
#include "sheet/elapsed.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include "app/pushbutton.h"
#include <QTimer>

void TForm1::setSettingsEnabled(bool enabled)
{
    const auto controls = sumSettings() + tableSettings() + QList<QWidget *>{CheckBox1, CheckBox2};
    for (QWidget *control : controls)
        control->setEnabled(enabled);
}

void TForm1::Button1Click()
{
    // Start disables itself below; were it to keep the focus till then, Qt
    // would pass the focus on to Konec first and a screen reader would
    // announce Konec instead of the first row.
    if (Button1->hasFocus())
        Button1->clearFocus();
    setSettingsEnabled(false);
    colors::setFontColor(Label70, colors::black);
    Button2->setEnabled(true);
    Button1->setEnabled(false);

    // The start time is shown as the time of day; the sheet's time runs on
    // the steady clock from the start of that second.
    const int startOfDay = clock_->msecsOfDay();
    sheetOrigin_ = sheetTimeOrigin(clock_->steadyMsecs(), startOfDay);
    setCaption(Label71, timeOfDayText(startOfDay));
    UpdateElapsedTime();
    setTimerEnabled(*Timer1, true);
    programRandom().seedFromTickCount();

    // Every answer field white and unmarked, shown and empty. Only what
    // changes is touched: a screen reader hears of every change, and 64
    // unchanged rows would drown the move into the first one. Emptied so that
    // nothing of the last sheet can be brought back by undo.
    for (EditField *field : rowFields_) {
        if (colors::background(field) != colors::white)
            colors::setBackground(field, colors::white);
        if (!field->accessibleDescription().isEmpty())
            field->setAccessibleDescription({});
        field->show();
        if (!field->text().isEmpty() || field->isUndoAvailable() || field->isRedoAvailable())
            field->replaceText({});
    }
    if (!Memo1->accessibleDescription().isEmpty())
        Memo1->setAccessibleDescription({});

    // The settings are read afresh for every row, as texts of their controls.
    // A screen reader says each exercise in words; it names a field by its
    // label, so the label is named alike.
    for (int row = 1; row <= rowCount; ++row) {
        const qint32 mode = strToInt(Label76->text());
        const qint32 limit = strToInt(Edit67->text());
        const qint32 to = strToInt(Edit65->text());
        const qint32 from = strToInt(Edit66->text());
        const QString exercise = GenerateExercise(from, to, limit, mode);
        const QString spoken = spokenExercise(exercise);
        exerciseLabel(row)->setText(exercise);
        exerciseLabel(row)->setAccessibleName(spoken);
        answerField(row)->setAccessibleName(spoken);
    }

    // The child starts at the top; the field that had the focus was just
    // emptied by Start and must not hold it back.
    focusControlQuietly(answerField(1));
}
