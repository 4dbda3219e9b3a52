// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the tests know of an exercise text, written out once here.

#include <QRegularExpression>

// The form of an exercise text, "7 . 12 = ": the first operand, the
// operation and the second operand are its three captures.
inline const QRegularExpression &exerciseForm()
{
    static const QRegularExpression form(QStringLiteral("^(\\d+) ([.:+-]) (\\d+) = $"));
    return form;
}
