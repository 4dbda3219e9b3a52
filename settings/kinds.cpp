// The exercise kinds: the multiplication table, addition and subtraction, and
// the simpler way, kept as the mode code in Label76.

#include "app/conversions.h"
#include "app/runtime.h"
#include "app/tform1.h"
#include "app/texts.h"
#include "app/editfield.h"

#include <QCheckBox>
#include <QLabel>

void TForm1::CheckBox1Change()
{
    DeriveModeCode();
    const bool table = CheckBox1->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{Edit66, Edit65, Label66, Label65})
        control->setEnabled(table);
    ApplySimplerWay();
}

void TForm1::CheckBox2Change()
{
    DeriveModeCode();
    const bool sums = CheckBox2->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{Edit67, Label75, CheckBox3, Label77})
        control->setEnabled(sums);
    ApplySimplerWay();
}

void TForm1::CheckBox3Change()
{
    ApplySimplerWay();
}

void TForm1::DeriveModeCode()
{
    const auto table = [this] { return CheckBox1->isChecked(); };
    const auto sums = [this] { return CheckBox2->isChecked(); };
    if (table() && !sums())
        setCaption(Label76, QStringLiteral("1"));
    if (sums() && !table())
        setCaption(Label76, QStringLiteral("2"));
    if (table() && sums())
        setCaption(Label76, QStringLiteral("3"));
    if (!table() && !sums()) {
        // At least one kind stays ticked. Each tick runs that box's handler
        // at once, so both groups end enabled and the code follows.
        showMessage(this, texts::noKindTicked);
        CheckBox1->setChecked(true);
        CheckBox2->setChecked(true);
    }
}

void TForm1::ApplySimplerWay()
{
    // The simpler way adds 10 to the code, and follows the tick of CheckBox3
    // even while that box is disabled.
    const qint32 code = strToInt(Label76->text());
    const bool simpler = CheckBox3->isChecked();
    if (simpler && code < 10)
        setCaption(Label76, intToStr(code + 10));
    else if (!simpler && code > 10)
        setCaption(Label76, intToStr(code - 10));
}
