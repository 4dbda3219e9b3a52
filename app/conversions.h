// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Conversions between numbers and the texts that the window keeps its state
// in. The program stores every number as decimal text in a control and reads
// it back whenever it needs it, so these rules decide what counts as a number
// everywhere: in answer fields, range fields and hidden labels alike.

#include <QString>
#include <QStringView>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

// An error that ends the handler it escapes from and is shown in the error box.
// Copyable, as an exception must be: it is thrown by value and caught by
// reference.
class AppError : public std::exception // clazy:exclude=copyable-polymorphic
{
public:
    explicit AppError(QString message) : message_(std::move(message)), what_(message_.toStdString()) {}
    const QString &message() const noexcept { return message_; }
    const char *what() const noexcept override { return what_.c_str(); }

private:
    QString message_;
    std::string what_; // the message in UTF-8
};

// Reads a whole number. Accepted: leading blanks and tabs, one "+" or "-",
// then either decimal digits (-2147483648 … 2147483647) or a base mark
// ("$", "x", "X", "0x", "0X" hexadecimal, "%" binary, "&" octal) and digits
// of that base, read as a 32-bit pattern up to 4294967295. The digits must
// run to the very end of the text; texts of 256 characters or more fail.
std::optional<qint32> parseInteger(QStringView text);

// parseInteger for callers that treat a failure as an error of the program:
// throws AppError with the message "\"<text>\" is an invalid integer".
qint32 strToInt(const QString &text);
[[noreturn]] void throwInvalidInteger(const QString &text);

// Time texts: "H:mm:ss", 24-hour, hours without a leading zero, milliseconds
// dropped. A time is counted in milliseconds; a negative one is written as
// its magnitude, and whole days are dropped.

// A time in milliseconds as a time within one day, as its text shows it.
std::chrono::milliseconds withinOneDay(qint64 msecs);

QString timeText(qint64 msecs);

// The time text of a time of day given in milliseconds since midnight.
QString timeOfDayText(int msecsOfDay);

// The same for a time given as a fraction of a day (0.5 is noon), to the
// millisecond.
QString timeToText(double dayFraction);

// Reads "H:mm:ss" or "H:mm" back into milliseconds since midnight.
std::optional<int> parseTimeMsecs(QStringView text);
// The same as a fraction of a day.
std::optional<double> parseTime(QStringView text);
