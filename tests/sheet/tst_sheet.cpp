// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/clock.h"
#include "app/colors.h"
#include "app/conversions.h"
#include "exercises/spoken.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTime>

namespace {

const QString notNumber = QStringLiteral("Hodnota musí být číslo.");

// Types the right answer into every row, moving on with Tab; rows listed in
// wrong get the right answer plus one, and rows from stopAfter + 1 on are
// left empty.
void answerSheet(WindowFixture &f, const QSet<int> &wrong = {}, int stopAfter = 64)
{
    for (int row = 1; row <= stopAfter; ++row) {
        QCOMPARE(f.focusName(), QStringLiteral("Edit%1").arg(row));
        const auto answer = expectedAnswer(f.label(row)->text());
        QVERIFY(answer);
        f.type(QString::number(*answer + (wrong.contains(row) ? 1 : 0)));
        f.key(Qt::Key_Tab);
    }
}

QStringList historyLines(WindowFixture &f)
{
    const QString text = f.control<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// A clock the test sets: the wall clock's time of day, which may step, and
// the steady clock, which only runs forward as the test lets time pass.
struct TestClock final : Clock
{
    explicit TestClock(QTime start) : wall(start) {}
    int msecsOfDay() const override { return wall.msecsSinceStartOfDay(); }
    qint64 steadyMsecs() const override { return steady; }
    void pass(int msecs)
    {
        wall = wall.addMSecs(msecs);
        steady += msecs;
    }
    void setWall(QTime time) { wall = time; }

    QTime wall;
    qint64 steady = 5'000'000;
};

QString elapsedTimeOf(const QString &resultLine)
{
    // "Celkový čas: 0:00:03    Počet chyb: 0" -> "0:00:03"
    return resultLine.section(u' ', 2, 2);
}

} // namespace

class TestSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wholeSheetRight_data();
    void wholeSheetRight();
    void emptySheetIsAllWrong();
    void someWrongRows();
    void screenReaderHearsTheMarks();
    void answersAsAChildTypesThem_data();
    void answersAsAChildTypesThem();
    void emptyFieldKeepsTheFocusWhileASheetRuns();
    void lastRowMovesToKonec();
    void konecClickedFromARejectedAnswerGradesOnce();
    void afterGradingTheFocusGoesWhereTheChildSendsIt();
    void clock();
    void sheetTimeIsTheTimeThatPassed_data();
    void sheetTimeIsTheTimeThatPassed();
    void theSystemClockCountsSeconds();
    void tenSheets();
    void historyShowsTheNewestLine();
    void aNewSheetShowsNothingOfTheLast();
    void gradingStopsAtATextThatIsNoNumber();
};

void TestSheet::wholeSheetRight_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("kind");

    QTest::newRow("1") << 1 << "násobilka 1 až 20";
    QTest::newRow("2") << 2 << "sčítání a odčítání do 200";
    QTest::newRow("3") << 3 << "násobilka 1 až 20, sčítání a odčítání do 200";
    QTest::newRow("11") << 11 << "násobilka 1 až 20";
    QTest::newRow("12") << 12 << "jednodušší sčítání a odčítání do 200";
    QTest::newRow("13") << 13 << "násobilka 1 až 20, jednodušší sčítání a odčítání do 200";
}

void TestSheet::wholeSheetRight()
{
    QFETCH(int, mode);
    QFETCH(QString, kind);
    WindowFixture f;
    f.chooseMode(mode);
    f.click(f.button(1));
    answerSheet(f);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(f.focusName(), QStringLiteral("Button2"));
    f.click(f.button(2));

    for (int row = 1; row <= 64; ++row)
        QCOMPARE(colors::background(f.edit(row)), colors::lime);
    const QString result = f.label(70)->text();
    QVERIFY2(result.endsWith(QStringLiteral("    Počet chyb: 0")), qPrintable(result));
    QCOMPARE(colors::fontColor(f.label(70)), colors::lime);
    QCOMPARE(historyLines(f),
             QStringList{QStringLiteral("1.  ") + kind + QStringLiteral(", čas ") + elapsedTimeOf(result)
                         + QStringLiteral(", počet chyb 0")});
    QVERIFY(f.button(1)->isEnabled() && !f.button(2)->isEnabled());
    QVERIFY(!f.control<QTimer>(QStringLiteral("Timer1"))->isActive());
    QVERIFY(f.boxes.texts.isEmpty());
}

void TestSheet::emptySheetIsAllWrong()
{
    WindowFixture f;
    f.click(f.button(1));
    f.click(f.button(2)); // from the empty Edit1, which keeps the focus
    for (int row = 1; row <= 64; ++row)
        QCOMPARE(colors::background(f.edit(row)), colors::red);
    QCOMPARE(f.label(72)->text(), QStringLiteral("64"));
    QVERIFY(f.label(70)->text().endsWith(QStringLiteral("    Počet chyb: 64")));
    QCOMPARE(colors::fontColor(f.label(70)), colors::red);
    QVERIFY(historyLines(f).value(0).endsWith(QStringLiteral(", počet chyb 64")));
    QVERIFY(f.boxes.texts.isEmpty());
}

void TestSheet::someWrongRows()
{
    WindowFixture f;
    f.click(f.button(1));
    const QSet<int> wrong = {3, 20, 50};
    answerSheet(f, wrong, 60);
    if (QTest::currentTestFailed())
        return;
    f.click(f.button(2));
    int errors = 0;
    for (int row = 1; row <= 64; ++row) {
        const bool right = !wrong.contains(row) && row <= 60;
        QCOMPARE(colors::background(f.edit(row)), right ? colors::lime : colors::red);
        errors += right ? 0 : 1;
    }
    QCOMPARE(errors, 7);
    QCOMPARE(f.label(72)->text(), QStringLiteral("7"));
    QVERIFY(historyLines(f).value(0).endsWith(QStringLiteral(", počet chyb 7")));
    // Typing into a graded row changes neither its mark nor the count.
    f.click(f.edit(3));
    f.type(QStringLiteral("5"));
    f.key(Qt::Key_Tab);
    QCOMPARE(colors::background(f.edit(3)), colors::red);
    QCOMPARE(f.label(72)->text(), QStringLiteral("7"));
}

void TestSheet::screenReaderHearsTheMarks()
{
    WindowFixture f;
    f.click(f.button(1));
    answerSheet(f, {5}, 10);
    if (QTest::currentTestFailed())
        return;
    f.click(f.button(2));
    for (int row = 1; row <= 64; ++row) {
        QAccessibleInterface *field = QAccessible::queryAccessibleInterface(f.edit(row));
        QCOMPARE(field->text(QAccessible::Name), spokenExercise(f.label(row)->text()));
        const bool right = row <= 10 && row != 5;
        QCOMPARE(field->text(QAccessible::Description),
                 right ? QStringLiteral("Správně") : QStringLiteral("Chybně"));
    }
    // A new sheet has no marks yet, for the ear as for the eye.
    f.click(f.button(1));
    QCOMPARE(QAccessible::queryAccessibleInterface(f.edit(5))->text(QAccessible::Description), QString());
    QCOMPARE(QAccessible::queryAccessibleInterface(f.edit(5))->text(QAccessible::Name),
             spokenExercise(f.label(5)->text()));
    // Nor does the history still tell the last sheet's result as the news.
    QCOMPARE(QAccessible::queryAccessibleInterface(f.control(QStringLiteral("Memo1")))->text(QAccessible::Description),
             QString());
}

void TestSheet::answersAsAChildTypesThem_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("leading zero") << "012" << true;
    QTest::newRow("plus") << "+3" << true;
    QTest::newRow("minus") << "-3" << true;
    QTest::newRow("leading blank") << " 7" << true;
    QTest::newRow("letters") << "abc" << false;
    QTest::newRow("trailing blank") << "7 " << false;
    QTest::newRow("past 2147483647") << "2147483648" << false;
    QTest::newRow("decimal point") << "1.5" << false;
    QTest::newRow("decimal comma") << "1,5" << false;
    QTest::newRow("lone minus") << "-" << false;
}

void TestSheet::answersAsAChildTypesThem()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    WindowFixture f;
    f.click(f.button(1));
    for (int row = 1; row < 5; ++row) {
        f.type(QStringLiteral("1"));
        f.key(Qt::Key_Tab);
    }
    f.type(typed);
    f.key(Qt::Key_Tab);
    if (accepted) {
        QVERIFY(f.boxes.texts.isEmpty());
        QCOMPARE(f.edit(5)->text(), typed);
        QCOMPARE(f.focusName(), QStringLiteral("Edit6"));
    } else {
        QCOMPARE(f.boxes.texts, QStringList{notNumber});
        QVERIFY(f.edit(5)->text().isEmpty());
        QCOMPARE(f.focusName(), QStringLiteral("Edit5"));
    }
    // Enter, in the row that now has the focus, gives the same verdict and
    // leaves the focus in the row.
    const int row = accepted ? 6 : 5;
    f.boxes.texts.clear();
    f.type(typed);
    f.key(Qt::Key_Return);
    QCOMPARE(f.boxes.texts.size(), accepted ? 0 : 1);
    QCOMPARE(f.edit(row)->text(), accepted ? typed : QString());
    QCOMPARE(f.focusName(), QStringLiteral("Edit%1").arg(row));
}

void TestSheet::emptyFieldKeepsTheFocusWhileASheetRuns()
{
    WindowFixture f;
    f.click(f.button(1));
    for (int row = 1; row < 9; ++row) {
        f.type(QStringLiteral("1"));
        f.key(Qt::Key_Tab);
    }
    f.key(Qt::Key_Tab);
    QCOMPARE(f.focusName(), QStringLiteral("Edit9"));
    f.click(f.edit(20));
    QCOMPARE(f.focusName(), QStringLiteral("Edit9"));
    f.key(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(f.focusName(), QStringLiteral("Edit9"));
    QVERIFY(f.boxes.texts.isEmpty());
    // Konec is not held back.
    f.click(f.button(2));
    QCOMPARE(f.label(68)->text(), QStringLiteral("1"));
    QCOMPARE(historyLines(f).size(), 1);
}

void TestSheet::lastRowMovesToKonec()
{
    WindowFixture f;
    f.click(f.button(1));
    f.click(f.edit(64)); // Edit1 is empty and keeps the focus
    QCOMPARE(f.focusName(), QStringLiteral("Edit1"));
    f.type(QStringLiteral("1"));
    f.click(f.edit(64));
    QCOMPARE(f.focusName(), QStringLiteral("Edit64"));

    f.type(QStringLiteral("xy"));
    f.key(Qt::Key_Return);
    QCOMPARE(f.boxes.texts, QStringList{notNumber});
    QVERIFY(f.edit(64)->text().isEmpty());
    QCOMPARE(f.focusName(), QStringLiteral("Edit64"));

    f.type(QStringLiteral("12"));
    f.key(Qt::Key_Return);
    QCOMPARE(f.focusName(), QStringLiteral("Button2"));
    QCOMPARE(f.boxes.texts.size(), 1);
}

void TestSheet::konecClickedFromARejectedAnswerGradesOnce()
{
    WindowFixture f;
    f.click(f.button(1));
    f.type(QStringLiteral("ab"));
    f.click(f.button(2));
    QCOMPARE(f.boxes.texts, QStringList{notNumber});
    QTRY_COMPARE(historyLines(f).size(), 1);
    QTest::qWait(20);
    QCOMPARE(historyLines(f).size(), 1);
    QCOMPARE(f.label(68)->text(), QStringLiteral("1"));
    QVERIFY(!f.button(2)->isDown());
    QCOMPARE(colors::background(f.edit(1)), colors::red);
}

void TestSheet::afterGradingTheFocusGoesWhereTheChildSendsIt()
{
    WindowFixture f;
    f.click(f.button(1));
    f.click(f.edit(64)); // stays in the empty Edit1
    f.type(QStringLiteral("ab"));
    f.click(f.button(2));
    QTRY_VERIFY(f.button(1)->isEnabled());
    QCOMPARE(f.focusName(), QStringLiteral("Edit1"));
    f.boxes.texts.clear();

    // Letters then Enter in Edit64 after grading: the message, no error box,
    // and the focus stays in Edit64.
    f.click(f.edit(64));
    f.type(QStringLiteral("zz"));
    f.key(Qt::Key_Return);
    QCOMPARE(f.boxes.texts, QStringList{notNumber});
    QCOMPARE(f.focusName(), QStringLiteral("Edit64"));

    // The empty field lets the child go.
    f.click(f.edit(66));
    QCOMPARE(f.focusName(), QStringLiteral("Edit66"));
    f.click(f.edit(7));
    f.key(Qt::Key_Tab);
    QCOMPARE(f.focusName(), QStringLiteral("Edit8"));
    QCOMPARE(f.boxes.texts.size(), 1);

    f.click(f.button(1));
    QCOMPARE(f.focusName(), QStringLiteral("Edit1"));
    QCOMPARE(colors::background(f.edit(8)), colors::white);
}

void TestSheet::clock()
{
    WindowFixture f;
    TestClock clock(QTime(10, 0, 0, 400));
    f.form().setClock(clock);
    f.click(f.button(1));
    auto *timer = f.control<QTimer>(QStringLiteral("Timer1"));
    QVERIFY(timer->isActive());
    QCOMPARE(f.label(71)->text(), QStringLiteral("10:00:00"));
    QCOMPARE(f.label(70)->text(), QStringLiteral("Celkový čas: 0:00:00"));

    clock.pass(74'600);
    f.form().Timer1Timer();
    QCOMPARE(f.label(70)->text(), QStringLiteral("Celkový čas: 0:01:15"));
    clock.pass(3725'400 - 75'000);
    f.form().Timer1Timer();
    QCOMPARE(f.label(70)->text(), QStringLiteral("Celkový čas: 1:02:05"));
    QCOMPARE(QAccessible::queryAccessibleInterface(f.label(70))->text(QAccessible::Name),
             QStringLiteral("Celkový čas 1 hodina 2 minuty 5 sekund"));

    // Konec stops the clock; the history shows the time the line showed.
    f.click(f.button(2));
    QVERIFY(!timer->isActive());
    QCOMPARE(f.label(70)->text(), QStringLiteral("Celkový čas: 1:02:05    Počet chyb: 64"));
    QVERIFY(historyLines(f).value(0).contains(QStringLiteral(", čas 1:02:05, ")));
    // A screen reader hears the result with its time in words.
    const QString spoken = QStringLiteral("Celkový čas 1 hodina 2 minuty 5 sekund, počet chyb 64");
    QCOMPARE(QAccessible::queryAccessibleInterface(f.label(70))->text(QAccessible::Name), spoken);
    QCOMPARE(QAccessible::queryAccessibleInterface(f.control(QStringLiteral("Memo1")))->text(QAccessible::Description),
             spoken);
    // The line grows with its text and is not cut off.
    QVERIFY(f.label(70)->width() >= f.label(70)->sizeHint().width());
    QVERIFY(f.boxes.texts.isEmpty());
}

void TestSheet::sheetTimeIsTheTimeThatPassed_data()
{
    QTest::addColumn<QTime>("start");       // the time of day at Start
    QTest::addColumn<QTime>("wallAtKonec"); // the time of day the wall clock then shows
    QTest::addColumn<int>("passed");        // milliseconds that really passed
    QTest::addColumn<QString>("time");      // on the result line and in the history

    QTest::newRow("across midnight") << QTime(23, 59, 52) << QTime(0, 0, 12) << 20'000 << "0:00:20";
    QTest::newRow("clock set back 10 min") << QTime(10, 0, 0) << QTime(9, 50, 12) << 12'000 << "0:00:12";
    QTest::newRow("clock set forward 1 h") << QTime(10, 0, 0) << QTime(11, 0, 12) << 12'000 << "0:00:12";
    // Europe/Prague: 3:00 summer time becomes 2:00 winter time, and 2:00
    // winter time becomes 3:00 summer time.
    QTest::newRow("summer time ends") << QTime(2, 59, 52) << QTime(2, 0, 13) << 21'000 << "0:00:21";
    QTest::newRow("summer time starts") << QTime(1, 59, 52) << QTime(3, 0, 13) << 21'000 << "0:00:21";
    // The start time shows whole seconds, and the time counts from there.
    QTest::newRow("Start late in its second") << QTime(10, 0, 0, 700) << QTime(10, 0, 13, 100) << 12'400
                                              << "0:00:13";
}

void TestSheet::sheetTimeIsTheTimeThatPassed()
{
    QFETCH(QTime, start);
    QFETCH(QTime, wallAtKonec);
    QFETCH(int, passed);
    QFETCH(QString, time);

    WindowFixture f;
    TestClock clock(start);
    f.form().setClock(clock);
    f.click(f.button(1));
    QCOMPARE(f.label(71)->text(), start.toString(QStringLiteral("H:mm:ss")));

    // The wall clock steps once, half way through the sheet.
    clock.pass(passed / 2);
    f.form().Timer1Timer();
    clock.setWall(wallAtKonec.addMSecs(-(passed - passed / 2)));
    clock.pass(passed - passed / 2);
    f.form().Timer1Timer();
    QCOMPARE(clock.wall, wallAtKonec);
    f.click(f.button(2));
    QCOMPARE(elapsedTimeOf(f.label(70)->text()), time);
    QVERIFY2(historyLines(f).value(0).contains(QStringLiteral(", čas %1, ").arg(time)),
             qPrintable(historyLines(f).value(0)));
}

// The system's steady clock, which the other tests replace with their own:
// a sheet that has run two seconds shows them, and never more time than
// really passed (the line counts from the start of Start's second).
void TestSheet::theSystemClockCountsSeconds()
{
    QElapsedTimer passed;
    passed.start();
    WindowFixture f;
    f.click(f.button(1));
    const auto shownSeconds = [&f] {
        const QTime shown = QTime::fromString(elapsedTimeOf(f.label(70)->text()), QStringLiteral("H:mm:ss"));
        return shown.isValid() ? shown.msecsSinceStartOfDay() / 1000 : -1;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shownSeconds() >= 2, 10'000);
    QVERIFY2(qint64{shownSeconds()} * 1000 < passed.elapsed() + 1000, qPrintable(f.label(70)->text()));
}

void TestSheet::tenSheets()
{
    WindowFixture f;
    for (int sheet = 1; sheet <= 10; ++sheet) {
        f.click(f.button(1));
        QCOMPARE(colors::fontColor(f.label(70)), colors::black);
        QVERIFY(!f.label(70)->text().contains(QStringLiteral("Počet")));
        for (int row = 1; row <= 64; ++row)
            QCOMPARE(colors::background(f.edit(row)), colors::white);
        f.type(QStringLiteral("0"));
        f.click(f.button(2));
    }
    const QStringList lines = historyLines(f);
    QCOMPARE(lines.size(), 10);
    for (int k = 0; k < 10; ++k)
        QVERIFY2(lines[k].startsWith(QStringLiteral("%1.  násobilka 1 až 20, ").arg(k + 1)), qPrintable(lines[k]));
    QCOMPARE(f.label(68)->text(), QStringLiteral("10"));
    f.click(f.button(1));
    QCOMPARE(historyLines(f).size(), 10);
}

// Once the history holds more lines than its box shows, the line of each
// graded sheet comes into view, also after the child scrolled up to read
// the first ones.
void TestSheet::historyShowsTheNewestLine()
{
    WindowFixture f;
    auto *memo = f.control<QPlainTextEdit>(QStringLiteral("Memo1"));
    const auto newestInView = [memo] {
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        const QRect view = memo->viewport()->rect();
        return view.contains(memo->cursorRect(QTextCursor(memo->document()->lastBlock())))
            && view.contains(memo->cursorRect(end));
    };
    for (int sheet = 1; sheet <= 40; ++sheet) {
        f.click(f.button(1));
        f.click(f.button(2));
        QVERIFY2(newestInView(), qPrintable(QString::number(sheet)));
    }
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);

    f.click(memo);
    f.key(Qt::Key_Home, Qt::ControlModifier);
    QVERIFY(!newestInView());
    f.click(f.button(1));
    f.click(f.button(2));
    QVERIFY(historyLines(f).constLast().startsWith(QStringLiteral("41.  ")));
    QVERIFY(newestInView());
}

// Start empties the last sheet's answers. A row that text reaches from
// outside (here an assistive technology) while a message holds the child in
// another row is set aside until its own check, and meanwhile shows what
// Start left in it: nothing of the last sheet.
void TestSheet::aNewSheetShowsNothingOfTheLast()
{
    WindowFixture f;
    f.click(f.button(1));
    answerSheet(f, {}, 2);
    f.click(f.button(2));
    f.click(f.button(1));
    QString setAside = QStringLiteral("not seen");
    f.boxes.whileOpen = [&] {
        QAccessible::queryAccessibleInterface(f.edit(2))->editableTextInterface()->insertText(0, QStringLiteral("5"));
        QApplication::processEvents();
        setAside = f.edit(2)->text();
    };
    f.type(QStringLiteral("ab"));
    f.key(Qt::Key_Tab);
    QCOMPARE(f.boxes.texts, QStringList{notNumber});
    QCOMPARE(setAside, QString());
    QTRY_COMPARE(f.edit(2)->text(), QStringLiteral("5"));
    QCOMPARE(f.focusName(), QStringLiteral("Edit1"));
}

void TestSheet::gradingStopsAtATextThatIsNoNumber()
{
    WindowFixture f;
    f.click(f.button(1));
    answerSheet(f, {}, 12);
    if (QTest::currentTestFailed())
        return;
    // The program never writes such a text; grading must still stop cleanly.
    f.label(10)->setText(QStringLiteral("x . 3 = "));
    f.click(f.button(2));
    QCOMPARE(f.boxes.texts, QStringList{QStringLiteral("\"x\" is an invalid integer")});
    for (int row = 1; row <= 64; ++row)
        QCOMPARE(colors::background(f.edit(row)), row < 10 ? colors::lime : colors::white);
    QVERIFY(historyLines(f).isEmpty());
    QVERIFY(!f.label(70)->text().contains(QStringLiteral("Počet")));
    QVERIFY(f.button(1)->isEnabled() && !f.button(2)->isEnabled());
    QVERIFY(f.edit(67)->isEnabled());
    // The stopped sheet keeps its number; the next one gets the following.
    f.click(f.button(1));
    f.click(f.button(2));
    QVERIFY(historyLines(f).value(0).startsWith(QStringLiteral("2.  ")));
}

QTEST_MAIN(TestSheet)
#include "tst_sheet.moc"
