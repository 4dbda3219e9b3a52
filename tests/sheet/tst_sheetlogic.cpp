// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/elapsed.h"
#include "sheet/grading.h"
#include "sheet/summary.h"
#include "exercises/spoken.h"

#include <QTest>

// Checks the sheet's grading, text and time functions by direct calls, without a window. A slot
// with a _data partner runs once for each row of that table, and the other slots hold their cases
// in the body. Some slots chain functions the way their results are meant to be used: a kind text
// goes into a history line, and an elapsed line is cut to its time text and then spoken. The slots
// share no state, so they can run alone or in any order.
class TestSheetLogic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gradeRow_data();
    void gradeRow();
    void gradeRowStopsOnTextsThatAreNoNumbers_data();
    void gradeRowStopsOnTextsThatAreNoNumbers();
    void kindText_data();
    void kindText();
    void historyLine();
    void timeTextOfElapsedLine();
    void elapsedTimeLine_data();
    void elapsedTimeLine();
    void spokenTimeSaysWhatTheLineShows_data();
    void spokenTimeSaysWhatTheLineShows();
    void sheetTimeCountsFromTheStartOfItsSecond();
};

void TestSheetLogic::gradeRow_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("mark"); // 1 right, 0 wrong, -1 unmarked
    QTest::addColumn<int>("errors");

    QTest::newRow("product") << "7 . 12 = " << "84" << 1 << 0;
    QTest::newRow("quotient") << "200 : 20 = " << "10" << 1 << 0;
    QTest::newRow("wrong difference") << "15 - 11 = " << "5" << 0 << 1;
    QTest::newRow("right difference") << "15 - 11 = " << "4" << 1 << 0;
    QTest::newRow("zero quotient") << "0 : 7 = " << "0" << 1 << 0;
    QTest::newRow("zero product") << "7 . 0 = " << "0" << 1 << 0;
    QTest::newRow("zero difference") << "15 - 15 = " << "0" << 1 << 0;
    // An empty answer is graded as wrong and counts one error. It isn't reported as invalid text,
    // unlike "8a" in the next test's table.
    QTest::newRow("empty answer") << "4 + 11 = " << "" << 0 << 1;
    QTest::newRow("leading zero") << "9 + 3 = " << "012" << 1 << 0;
    QTest::newRow("plus sign") << "9 + 3 = " << "+12" << 1 << 0;
    QTest::newRow("leading blank") << "9 + 3 = " << " 12" << 1 << 0;
    QTest::newRow("negative answer") << "9 - 3 = " << "-6" << 0 << 1;
    // A $ marks hexadecimal, so $C reads as 12, which is 9 + 3.
    QTest::newRow("hex answer") << "9 + 3 = " << "$C" << 1 << 0;
    // A truncated quotient isn't accepted: 3 times 2 gives 6, not 7.
    QTest::newRow("quotient not whole") << "7 : 2 = " << "3" << 0 << 1;
    QTest::newRow("division by zero") << "7 : 0 = " << "0" << 0 << 1;
    // The true sum is 2147483648. Arithmetic wrapped to 32 bits would give exactly this answer and
    // mark it right, so the row fails if the sum is ever computed that way.
    QTest::newRow("sum past 32 bits") << "2147483647 + 1 = " << "-2147483648" << 0 << 1;
    // Without an operator the row gets no mark at all, and an unmarked row adds no error.
    QTest::newRow("no operator") << "7 7 = " << "14" << -1 << 0;
}

void TestSheetLogic::gradeRow()
{
    QFETCH(QString, exercise);
    QFETCH(QString, answer);
    QFETCH(int, mark);
    QFETCH(int, errors);

    // The leading :: is needed because inside this class the plain name finds the slot, which
    // hides the free function.
    const RowGrade grade = ::gradeRow(exercise, answer);
    QCOMPARE(grade.right.has_value(), mark >= 0);
    if (grade.right)
        QCOMPARE(*grade.right, mark == 1);
    QCOMPARE(grade.errors, errors);
    QCOMPARE(grade.invalidText, std::nullopt);
}

void TestSheetLogic::gradeRowStopsOnTextsThatAreNoNumbers_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("invalid");

    QTest::newRow("answer with letters") << "7 . 12 = " << "8a" << "8a";
    QTest::newRow("first operand") << "x . 3 = " << "5" << "x";
    // The second operand has to be followed by a blank. Without one the reported text is empty,
    // although the 3 is there.
    QTest::newRow("no blank after second operand") << "7 . 3" << "21" << "";
    QTest::newRow("no blank at all") << "7.3=" << "21" << "";
}

void TestSheetLogic::gradeRowStopsOnTextsThatAreNoNumbers()
{
    QFETCH(QString, exercise);
    QFETCH(QString, answer);
    QFETCH(QString, invalid);

    const RowGrade grade = ::gradeRow(exercise, answer);
    // Wrapping the expected text keeps an empty reported text distinct from nullopt, which would
    // mean that nothing was invalid.
    QCOMPARE(grade.invalidText, std::optional<QString>(invalid));
    QCOMPARE(grade.right, std::nullopt);
    QCOMPARE(grade.errors, 0);
}

void TestSheetLogic::kindText_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("text");

    QTest::newRow("1") << "1" << "násobilka 01 až 20";
    QTest::newRow("11") << "11" << "násobilka 01 až 20";
    QTest::newRow("2") << "2" << "sčítání a odčítání do 200";
    QTest::newRow("3") << "3" << "násobilka 01 až 20, sčítání a odčítání do 200";
    // The simpler form changes only the sums part, which is why 11 reads the same as 1 while 12
    // differs from 2.
    QTest::newRow("12") << "12" << "jednodušší sčítání a odčítání do 200";
    QTest::newRow("13") << "13" << "násobilka 01 až 20, jednodušší sčítání a odčítání do 200";
    // The mode is matched as text: read as a number, 03 would be 3 and give a kind.
    QTest::newRow("other") << "03" << "";
}

void TestSheetLogic::kindText()
{
    QFETCH(QString, mode);
    QFETCH(QString, text);
    QCOMPARE(::kindText(mode, QStringLiteral("01"), QStringLiteral("20"), QStringLiteral("200")), text);
}

void TestSheetLogic::historyLine()
{
    QCOMPARE(::historyLine(QStringLiteral("3"),
                           ::kindText(QStringLiteral("13"), QStringLiteral("1"), QStringLiteral("20"),
                                      QStringLiteral("200")),
                           QStringLiteral("0:04:07"), QStringLiteral("2")),
             QStringLiteral("3.  násobilka 1 až 20, jednodušší sčítání a odčítání do 200, čas 0:04:07, "
                            "počet chyb 2"));
}

void TestSheetLogic::timeTextOfElapsedLine()
{
    QCOMPARE(timeTextOf(QStringLiteral("Celkový čas: 0:04:07")), QStringLiteral("0:04:07"));
    QCOMPARE(timeTextOf(QStringLiteral("CELKOVÝ ČAS: 1:00:00")), QStringLiteral("1:00:00"));
}

void TestSheetLogic::elapsedTimeLine_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<QString>("line");

    QTest::newRow("nothing yet") << qint64(0) << "Celkový čas: 0:00:00";
    QTest::newRow("part of a second dropped") << qint64(999) << "Celkový čas: 0:00:00";
    QTest::newRow("75 s") << qint64(75'000) << "Celkový čas: 0:01:15";
    // 3601999 ms is 3601 whole seconds, so 1:00:01; the last 999 ms are dropped, not rounded up.
    QTest::newRow("over an hour") << qint64(3'601'999) << "Celkový čas: 1:00:01";
    QTest::newRow("a steady clock never runs back") << qint64(-5) << "Celkový čas: 0:00:00";
}

void TestSheetLogic::elapsedTimeLine()
{
    QFETCH(qint64, elapsed);
    QFETCH(QString, line);
    QCOMPARE(::elapsedTimeLine(elapsed), line);
}

void TestSheetLogic::spokenTimeSaysWhatTheLineShows_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<QString>("spoken");

    QTest::newRow("nothing yet") << qint64(0) << "Celkový čas 0 sekund";
    QTest::newRow("part of a second dropped") << qint64(1'999) << "Celkový čas 1 sekunda";
    QTest::newRow("75 s") << qint64(75'000) << "Celkový čas 1 minuta 15 sekund";
    // Zero minutes are still said once there is an hour, while leading zero units are left out.
    // The noun follows the Czech count: 1 sekunda, 2 sekundy, 0 or 15 sekund.
    QTest::newRow("over an hour") << qint64(3'602'999) << "Celkový čas 1 hodina 0 minut 2 sekundy";
    // 90003 s less the 86400 s of a day leaves 3603 s, that is 1 hour, 0 minutes and 3 seconds.
    QTest::newRow("a whole day dropped") << qint64(90'003'000) << "Celkový čas 1 hodina 0 minut 3 sekundy";
    QTest::newRow("a steady clock never runs back") << qint64(-5'000) << "Celkový čas 0 sekund";
}

// The clock's line is said from its number, the result line from its text:
// both say what the line shows.
void TestSheetLogic::spokenTimeSaysWhatTheLineShows()
{
    QFETCH(qint64, elapsed);
    QFETCH(QString, spoken);
    QCOMPARE(spokenElapsedTime(elapsed), spoken);
    QCOMPARE(spokenResult(timeTextOf(::elapsedTimeLine(elapsed))), spoken);
}

void TestSheetLogic::sheetTimeCountsFromTheStartOfItsSecond()
{
    QCOMPARE(sheetTimeOrigin(10'000, 36'000'000), qint64(10'000));
    // The second argument is 999 ms past a whole second, so the origin moves back by that much:
    // 10000 - 999 = 9001. In the case above nothing is left over and the origin stays.
    QCOMPARE(sheetTimeOrigin(10'000, 36'000'999), qint64(9'001));
}

// No application object is created, so code tested here can't rely on one, as widgets would.
QTEST_APPLESS_MAIN(TestSheetLogic)
#include "tst_sheetlogic.moc"
