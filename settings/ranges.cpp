// The range fields: the bounds of the multiplication table and the largest
// sum. A wrong value is reported and the field set back to its default; an
// accepted text stays exactly as typed.

#include "app/conversions.h"
#include "app/editfield.h"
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
    const QString upperDefault = QStringLiteral("20");
    const auto to = parseInteger(Edit65->text());
    if (!to) {
        showMessage(this, texts::tableBoundOutOfRange);
        Edit65->replaceText(upperDefault);
        return;
    }
    if (!inRange(*to, lowestTableNumber, highestTableNumber)) {
        showMessage(this, texts::tableBoundOutOfRange);
        Edit65->replaceText(upperDefault);
    }
    // The lower bound holds a whole number whenever its own editing is done;
    // should it ever not, there is nothing to compare with.
    const auto from = parseInteger(Edit66->text());
    if (from && strToInt(Edit65->text()) < *from) {
        showMessage(this, texts::tableBoundsCrossed);
        Edit65->replaceText(upperDefault);
    }
}

void TForm1::Edit66EditingDone()
{
    const QString lowerDefault = QStringLiteral("1");
    const auto from = parseInteger(Edit66->text());
    if (!from) {
        showMessage(this, texts::tableBoundOutOfRange);
        Edit66->replaceText(lowerDefault);
        return;
    }
    if (!inRange(*from, lowestTableNumber, highestTableNumber)) {
        showMessage(this, texts::tableBoundOutOfRange);
        Edit66->replaceText(lowerDefault);
    }
    const auto to = parseInteger(Edit65->text());
    if (to && *to < strToInt(Edit66->text())) {
        showMessage(this, texts::tableBoundsCrossed);
        Edit66->replaceText(lowerDefault);
    }
}

void TForm1::Edit67EditingDone()
{
    const auto limit = parseInteger(Edit67->text());
    if (limit && inRange(*limit, 1, largestSumLimit))
        return;
    // Unlike the table bounds, the limit keeps the child in its field.
    showMessage(this, texts::sumLimitOutOfRange);
    Edit67->replaceText(QStringLiteral("200"));
    focusControl(Edit67);
}
