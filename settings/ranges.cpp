// SPDX-License-Identifier: GPL-3.0-or-later
// The range fields: the bounds of the multiplication table and the largest
// sum. A wrong value is reported and the field set back to its default; an
// accepted text stays exactly as typed.

#include "app/conversions.h"
#include "app/editfield.h"
#include "app/focusable.h"
#include "app/messagebox.h"
#include "app/runtime.h"
#include "app/tform1.h"
#include "app/texts.h"

namespace {

constexpr int lowestTableNumber = 1;
constexpr int highestTableNumber = 20;
constexpr int largestSumLimit = 200;

bool inRange(qint32 value, int low, int high)
{
    return value >= low && value <= high;
}

} // namespace

void TForm1::Edit65EditingDone()
{
    checkTableBound(Edit65, texts::defaultTableTo);
}

void TForm1::Edit66EditingDone()
{
    checkTableBound(Edit66, texts::defaultTableFrom);
}

void TForm1::checkTableBound(EditField *bound, const QString &fallback)
{
    const auto value = parseInteger(bound->text());
    if (!value) {
        showMessage(this, texts::tableBoundOutOfRange);
        bound->replaceText(fallback);
        return;
    }
    if (!inRange(*value, lowestTableNumber, highestTableNumber)) {
        showMessage(this, texts::tableBoundOutOfRange);
        bound->replaceText(fallback);
    }
    // The other bound holds a whole number whenever its own editing is done;
    // should it ever not, there is nothing to compare with.
    const auto from = parseInteger(Edit66->text());
    const auto to = parseInteger(Edit65->text());
    if (from && to && *to < *from) {
        showMessage(this, texts::tableBoundsCrossed);
        bound->replaceText(fallback);
    }
}

void TForm1::Edit67EditingDone()
{
    const auto limit = parseInteger(Edit67->text());
    if (limit && inRange(*limit, 1, largestSumLimit))
        return;
    // Unlike the table bounds, the limit keeps the child in its field;
    // checked because its kind was just unticked, it can take no focus, and
    // the child stays where they are.
    showMessage(this, texts::sumLimitOutOfRange);
    Edit67->replaceText(texts::defaultSumLimit);
    if (canTakeFocus(Edit67))
        focusControl(Edit67);
}
