// SPDX-License-Identifier: GPL-3.0-or-later
// The exercise kinds: the multiplication table, addition and subtraction, and
// the simpler way, kept as the mode code in Label76.

#include "app/conversions.h"
#include "app/messagebox.h"
#include "app/tform1.h"
#include "app/texts.h"
#include "exercises/kinds.h"

#include <QCheckBox>
#include <QLabel>

void TForm1::CheckBox1Change()
{
    kindBoxChanged(CheckBox1, tableSettings());
}

void TForm1::CheckBox2Change()
{
    kindBoxChanged(CheckBox2, sumSettings());
}

void TForm1::kindBoxChanged(const QCheckBox *box, const QList<QWidget *> &group)
{
    DeriveModeCode();
    // Read after DeriveModeCode, which may have ticked the box again.
    const bool ticked = box->isChecked();
    for (QWidget *control : group)
        control->setEnabled(ticked);
    ApplySimplerWay();
}

void TForm1::CheckBox3Change()
{
    ApplySimplerWay();
}

void TForm1::DeriveModeCode()
{
    const bool table = CheckBox1->isChecked();
    const bool sums = CheckBox2->isChecked();
    if (table || sums) {
        setCaption(Label76, QString::number(ExerciseKinds{table, sums, false}.code()));
        return;
    }
    // At least one kind stays ticked. Each tick runs that box's handler at
    // once, so both groups end enabled and the code follows.
    showMessage(this, texts::noKindTicked);
    CheckBox1->setChecked(true);
    CheckBox2->setChecked(true);
}

void TForm1::ApplySimplerWay()
{
    // The simpler way adds 10 to the code, and follows the tick of CheckBox3
    // even while that box is disabled.
    ExerciseKinds kinds = ExerciseKinds::fromCode(strToInt(Label76->text()));
    const bool simpler = CheckBox3->isChecked();
    if (kinds.simpler == simpler)
        return;
    kinds.simpler = simpler;
    setCaption(Label76, QString::number(kinds.code()));
}
