// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/conversions.h"
#include "app/random.h"

#include <QTest>

#include <climits>

// Checks the conversions between texts, whole numbers and times, and the bounds of the random
// source. A slot whose name ends in _data fills a table, and Qt Test runs the slot it is named
// after once for each row. Times are fractions of a day held in a double, so parsed times are
// rounded to whole milliseconds or seconds before they are compared. The tests run without an
// application object.
class TestConversions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void acceptsNumbers_data();
    void acceptsNumbers();
    void rejectsOtherTexts_data();
    void rejectsOtherTexts();
    void strictConversionNamesTheText();
    void timeText_data();
    void timeText();
    void parseTime_data();
    void parseTime();
    void timeTextReadsBack();
    void randomStaysInRange();
};

void TestConversions::acceptsNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("value");

    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("plain") << "84" << 84;
    QTest::newRow("leading zeros") << "012" << 12;
    QTest::newRow("plus") << "+3" << 3;
    QTest::newRow("minus") << "-3" << -3;
    QTest::newRow("minus zero") << "-0" << 0;
    // Blanks count as harmless only in front: one after the digits or after the sign is refused
    // further down.
    QTest::newRow("blank before") << " 7" << 7;
    QTest::newRow("blanks and tabs before") << " \t \t7" << 7;
    QTest::newRow("largest") << "2147483647" << INT_MAX;
    QTest::newRow("smallest") << "-2147483648" << INT_MIN;
    // Length alone does not make a number too large: 200 zeros and a 5 are still 5.
    QTest::newRow("many zeros") << QString(200, u'0') + QStringLiteral("5") << 5;
    QTest::newRow("dollar hex") << "$ff" << 255;
    QTest::newRow("x hex") << "x1F" << 31;
    QTest::newRow("X hex") << "XaB" << 171;
    QTest::newRow("0x hex") << "0x10" << 16;
    QTest::newRow("0X hex") << "0X10" << 16;
    QTest::newRow("binary") << "%101" << 5;
    QTest::newRow("octal") << "&17" << 15;
    QTest::newRow("signed hex") << "-$A" << -10;
    // Hex digits are a 32-bit pattern, not a magnitude, so $FFFFFFFF is -1, while $100000000 needs
    // a 33rd bit and is refused.
    QTest::newRow("hex pattern all ones") << "$FFFFFFFF" << -1;
    QTest::newRow("hex pattern top bit") << "$80000000" << INT_MIN;
    // The edge of the accepted length: one more blank, 256 characters in all, is refused.
    QTest::newRow("255 characters") << QString(254, u' ') + QStringLiteral("7") << 7;
}

void TestConversions::acceptsNumbers()
{
    QFETCH(QString, text);
    QFETCH(qint32, value);
    QCOMPARE(parseInteger(text), std::optional<qint32>(value));
    QCOMPARE(strToInt(text), value);
}

void TestConversions::rejectsOtherTexts_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("blank") << " ";
    QTest::newRow("lone plus") << "+";
    QTest::newRow("lone minus") << "-";
    QTest::newRow("trailing blank") << "7 ";
    QTest::newRow("blank after sign") << "- 5";
    QTest::newRow("two signs") << "+-5";
    QTest::newRow("letters") << "abc";
    QTest::newRow("digit then letter") << "5a";
    QTest::newRow("decimal point") << "1.5";
    QTest::newRow("decimal comma") << "1,5";
    QTest::newRow("exponent") << "1e3";
    QTest::newRow("one past largest") << "2147483648";
    QTest::newRow("one past smallest") << "-2147483649";
    QTest::newRow("huge") << "99999999999999999999";
    QTest::newRow("hex past 32 bits") << "$100000000";
    QTest::newRow("mark alone") << "$";
    QTest::newRow("0x alone") << "0x";
    QTest::newRow("bad binary digit") << "%102";
    QTest::newRow("bad octal digit") << "&8";
    QTest::newRow("bad hex digit") << "$G";
    // Unicode classes this character and the full-width one below as digits, so a test by
    // QChar::isDigit would let both through.
    QTest::newRow("other script digit") << QStringLiteral("\u0663");
    QTest::newRow("full-width digit") << QStringLiteral("\uFF17");
    QTest::newRow("256 characters") << QString(255, u' ') + QStringLiteral("7");
}

void TestConversions::rejectsOtherTexts()
{
    QFETCH(QString, text);
    QCOMPARE(parseInteger(text), std::nullopt);
}

void TestConversions::strictConversionNamesTheText()
{
    try {
        strToInt(QStringLiteral("1,5"));
        // QFAIL leaves the test, so reaching it means that strToInt returned instead of throwing.
        QFAIL("no error");
    } catch (const AppError &e) {
        QCOMPARE(e.message(), QStringLiteral("\"1,5\" is an invalid integer"));
    }
}

// A count of seconds as the fraction of a day that timeToText takes: 43200 gives 0.5.
static double seconds(double s)
{
    return s / 86400.0;
}

void TestConversions::timeText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << "0:00:00";
    QTest::newRow("75 s") << seconds(75) << "0:01:15";
    QTest::newRow("just under an hour") << seconds(3599) << "0:59:59";
    QTest::newRow("one hour") << seconds(3600) << "1:00:00";
    QTest::newRow("milliseconds dropped") << seconds(3600.999) << "1:00:00";
    QTest::newRow("afternoon") << seconds(13 * 3600 + 5 * 60 + 9) << "13:05:09";
    QTest::newRow("last second of the day") << seconds(86399) << "23:59:59";
    // The sign is dropped, not shown: 75 seconds below zero read like 75 above.
    QTest::newRow("negative") << -seconds(75) << "0:01:15";
    QTest::newRow("negative hour") << -seconds(3600) << "1:00:00";
}

void TestConversions::timeText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(timeToText(value), text);
}

void TestConversions::parseTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value"); // -1: refused

    QTest::newRow("midnight") << "0:00:00" << 0.0;
    QTest::newRow("before an hour") << "0:59:59" << seconds(3599);
    QTest::newRow("an hour") << "1:00:00" << seconds(3600);
    QTest::newRow("two-digit hour") << "23:59:59" << seconds(86399);
    QTest::newRow("no seconds") << "12:05" << seconds(12 * 3600 + 300);
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("placeholder") << "Label71" << -1.0;
    QTest::newRow("hour 24") << "24:00:00" << -1.0;
    QTest::newRow("minute 60") << "1:60:00" << -1.0;
    QTest::newRow("four parts") << "1:2:3:4" << -1.0;
    QTest::newRow("sign") << "-1:00:00" << -1.0;
}

void TestConversions::parseTime()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // Inside the class the plain name means this slot, so the :: is needed to reach the function
    // under test.
    const auto parsed = ::parseTime(text);
    if (value < 0) {
        QCOMPARE(parsed, std::nullopt);
    } else {
        QVERIFY(parsed);
        // A fraction such as 3599 / 86400 is not exact in a double, hence the rounding to
        // milliseconds.
        QCOMPARE(qRound64(*parsed * 86400000), qRound64(value * 86400000));
    }
}

void TestConversions::timeTextReadsBack()
{
    for (int s : {0, 1, 59, 60, 3599, 3600, 43210, 86399}) {
        const auto back = ::parseTime(timeToText(seconds(s)));
        QVERIFY(back);
        QCOMPARE(qRound64(*back * 86400), qint64(s));
    }
}

void TestConversions::randomStaysInRange()
{
    // The seed is fixed, so that the count of distinct values below does not hang on chance.
    SeededRandom random(7);
    QSet<qint64> seen;
    for (int k = 0; k < 2000; ++k) {
        const qint64 r = random.R(11);
        QVERIFY(r >= 0 && r < 11);
        seen.insert(r);
    }
    // The values 0 to 10 must all turn up, so neither end of the range is left out.
    QCOMPARE(seen.size(), 11);
    // A range of one or less leaves only 0 to give.
    QCOMPARE(random.R(1), 0);
    QCOMPARE(random.R(0), 0);
    QCOMPARE(random.R(-5), 0);
}

QTEST_APPLESS_MAIN(TestConversions)
#include "tst_conversions.moc"
