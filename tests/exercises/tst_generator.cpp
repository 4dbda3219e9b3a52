// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/random.h"
#include "exercises/generator.h"
#include "exercises/spoken.h"
#include "support/exercises.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <deque>

namespace {

// Gives the draws a test scripts; notes a draw that was missing or out of range.
class ScriptedRandom : public RandomSource
{
public:
    explicit ScriptedRandom(const QList<qint64> &draws) : draws_(draws.begin(), draws.end()) {}
    qint64 R(qint64 n) override
    {
        if (draws_.empty() || draws_.front() >= n) {
            bad = true;
            return 0;
        }
        const qint64 x = draws_.front();
        draws_.pop_front();
        return x;
    }
    bool allUsed() const { return draws_.empty(); }
    bool bad = false;

private:
    std::deque<qint64> draws_;
};

// A seeded source that counts its draws, so a test can tell whether the
// generator made repeat attempts.
class CountingRandom : public RandomSource
{
public:
    explicit CountingRandom(quint64 seed) : random_(seed) {}
    qint64 R(qint64 n) override
    {
        ++draws;
        return random_.R(n);
    }
    int draws = 0;

private:
    SeededRandom random_;
};

struct Parsed
{
    qint64 first, second;
    QChar op;
};

std::optional<Parsed> parse(const QString &text)
{
    const auto m = exerciseForm().match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return Parsed{m.captured(1).toLongLong(), m.captured(3).toLongLong(), m.captured(2).at(0)};
}

} // namespace

class TestGenerator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data();
    void workedExamples();
    void repeatAttempts_data();
    void repeatAttempts();
    void invariantsOverManySeeds_data();
    void invariantsOverManySeeds();
    void everyFormIsReached();
    void everyStartDealsAnotherSheet();
    void inputsThatNeverComeStaySafe_data();
    void inputsThatNeverComeStaySafe();
    // How a screen reader says an exercise.
    void exercisesInWords_data();
    void exercisesInWords();
    void timesInWords_data();
    void timesInWords();
};

void TestGenerator::workedExamples_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<qint64>>("draws");
    QTest::addColumn<QString>("text");

    // Sum 15, part 4, rest 11; the last draw is the variant less one.
    QTest::newRow("sum 15 variant 1") << 1 << 20 << 200 << 2 << QList<qint64>{15, 4, 0} << "4 + 11 = ";
    QTest::newRow("sum 15 variant 2") << 1 << 20 << 200 << 2 << QList<qint64>{15, 4, 1} << "11 + 4 = ";
    QTest::newRow("sum 15 variant 3 plain") << 1 << 20 << 200 << 2 << QList<qint64>{15, 4, 2} << "15 - 11 = ";
    QTest::newRow("sum 15 variant 3 simpler") << 1 << 20 << 200 << 12 << QList<qint64>{15, 4, 2} << "15 - 4 = ";
    QTest::newRow("sum 15 variant 4") << 1 << 20 << 200 << 2 << QList<qint64>{15, 4, 3} << "15 - 4 = ";
    QTest::newRow("sum 0") << 1 << 20 << 200 << 2 << QList<qint64>{0, 0, 2} << "0 - 0 = ";
    // A simpler part is drawn from 0 … 10 once the sum reaches 10.
    QTest::newRow("simpler part of 10") << 1 << 20 << 200 << 12 << QList<qint64>{150, 10, 0} << "10 + 140 = ";
    QTest::newRow("simpler sum below 10") << 1 << 20 << 200 << 12 << QList<qint64>{7, 7, 3} << "7 - 7 = ";
    // Multiplier 0 with the table number 7.
    QTest::newRow("multiplier 0 variant 1") << 7 << 7 << 200 << 1 << QList<qint64>{0, 0, 0} << "0 . 7 = ";
    QTest::newRow("multiplier 0 variant 2") << 7 << 7 << 200 << 1 << QList<qint64>{0, 0, 1} << "7 . 0 = ";
    QTest::newRow("multiplier 0 variant 3") << 7 << 7 << 200 << 1 << QList<qint64>{0, 0, 2} << "0 : 7 = ";
    QTest::newRow("multiplier 0 variant 4") << 7 << 7 << 200 << 11 << QList<qint64>{0, 0, 3} << "0 : 7 = ";
    QTest::newRow("largest division") << 1 << 20 << 200 << 1 << QList<qint64>{10, 19, 3} << "200 : 20 = ";
    // Mode 3 draws the kind first: 0 the table, 1 the sums.
    QTest::newRow("both kinds, table") << 1 << 20 << 200 << 3 << QList<qint64>{0, 3, 6, 0} << "3 . 7 = ";
    QTest::newRow("both kinds, sums") << 1 << 20 << 200 << 13 << QList<qint64>{1, 15, 4, 2} << "15 - 4 = ";
}

void TestGenerator::workedExamples()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, limit);
    QFETCH(int, mode);
    QFETCH(QList<qint64>, draws);
    QFETCH(QString, text);

    ScriptedRandom source(draws);
    QString previous; // the very first call: no repeat attempt
    QCOMPARE(GenerateExercise(from, to, limit, mode, source, previous), text);
    QVERIFY2(!source.bad, "a draw was missing or out of range");
    QVERIFY2(source.allUsed(), "not every scripted draw was used");
    QCOMPARE(previous, text);
}

void TestGenerator::repeatAttempts_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QList<qint64>>("draws");
    QTest::addColumn<QString>("text");

    // An attempt keeps the multiplier and draws a new table number and variant.
    QTest::newRow("table: new number") << 1 << 10 << 200 << 1 << "3 . 7 = "
                                       << QList<qint64>{3, 6, 0, 4, 1} << "5 . 3 = ";
    // An attempt keeps the sum and part; in a simpler mode variant 3 then
    // subtracts the rest, which may be far above 10.
    QTest::newRow("simpler attempt subtracts the rest") << 1 << 20 << 200 << 12 << "150 - 4 = "
                                                        << QList<qint64>{150, 4, 3, 2} << "150 - 146 = ";
    // Four attempts that all give the previous text: it stands.
    QTest::newRow("limit 1, four failed attempts") << 1 << 20 << 1 << 2 << "1 + 0 = "
                                                   << QList<qint64>{1, 1, 0, 0, 0, 0, 0} << "1 + 0 = ";
    QTest::newRow("same table number, four failed attempts") << 7 << 7 << 200 << 1 << "7 . 2 = "
                                                             << QList<qint64>{2, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}
                                                             << "7 . 2 = ";
    // The same exercise in another form is another text: no attempt.
    QTest::newRow("another form is no repeat") << 1 << 20 << 200 << 1 << "7 . 3 = "
                                               << QList<qint64>{7, 2, 1} << "3 . 7 = ";
}

void TestGenerator::repeatAttempts()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, limit);
    QFETCH(int, mode);
    QFETCH(QString, previous);
    QFETCH(QList<qint64>, draws);
    QFETCH(QString, text);

    ScriptedRandom source(draws);

    QCOMPARE(GenerateExercise(from, to, limit, mode, source, previous), text);
    QVERIFY2(!source.bad, "a draw was missing or out of range");
    QVERIFY2(source.allUsed(), "not every scripted draw was used");
    QCOMPARE(previous, text);
}

void TestGenerator::invariantsOverManySeeds_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("tableShare"); // of the rows, those of the table

    const double share[] = {1, 0, 0.5};
    for (int mode : {1, 2, 3, 11, 12, 13})
        QTest::addRow("mode %d, defaults", mode) << 1 << 20 << 200 << mode << share[mode % 10 - 1];
    QTest::newRow("one table number") << 7 << 7 << 200 << 3 << 0.5;
    QTest::newRow("limit 1") << 1 << 20 << 1 << 2 << 0.0;
    QTest::newRow("limit 1, simpler") << 1 << 20 << 1 << 13 << 0.5;
    QTest::newRow("limit 10, simpler") << 1 << 20 << 10 << 12 << 0.0;
}

void TestGenerator::invariantsOverManySeeds()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, limit);
    QFETCH(int, mode);
    QFETCH(double, tableShare);

    const bool tableAllowed = mode % 10 != 2;
    const bool sumsAllowed = mode % 10 != 1;
    const bool simpler = mode > 10;

    const int seeds = 100;
    int tableRows = 0;
    for (quint64 seed = 1; seed <= seeds; ++seed) {
        CountingRandom random(seed);
        QString previous;
        for (int row = 0; row < 64; ++row) {
            const QString before = previous;
            random.draws = 0;
            const QString text = GenerateExercise(from, to, limit, mode, random, previous);
            const auto p = parse(text);
            QVERIFY2(p, qPrintable(text));
            QVERIFY(text.size() <= 12);
            QCOMPARE(previous, text);

            const bool table = p->op == u'.' || p->op == u':';
            QVERIFY(table ? tableAllowed : sumsAllowed);
            tableRows += table ? 1 : 0;
            const int kindDraw = (mode % 10 == 3) ? 1 : 0;
            const int firstDraws = kindDraw + 3;
            const bool attempted = random.draws > firstDraws;
            if (!attempted)
                QCOMPARE(random.draws, firstDraws);

            if (p->op == u'.') {
                const auto inTable = [&](qint64 t) { return t >= from && t <= to; };
                QVERIFY((p->first <= 10 && inTable(p->second)) || (inTable(p->first) && p->second <= 10));
            } else if (p->op == u':') {
                QVERIFY(p->second >= from && p->second <= to);
                QCOMPARE(p->first % p->second, 0);
                QVERIFY(p->first / p->second <= 10);
            } else if (p->op == u'+') {
                QVERIFY(p->first + p->second <= limit);
                if (simpler && !attempted)
                    QVERIFY(std::min(p->first, p->second) <= 10);
            } else {
                QVERIFY(p->first <= limit && p->second <= p->first);
                // In a simpler first text the number taken away is the part.
                if (simpler && !attempted)
                    QVERIFY(p->second <= 10);
            }

            // A repeat of the previous text stands only after four attempts.
            if (text == before) {
                const int perAttempt = table ? 2 : 1;
                QCOMPARE(random.draws, firstDraws + 4 * perAttempt);
            }
        }
    }

    // With both kinds, each row is the table with a chance of one half, drawn
    // afresh for every row. Over 6400 rows a fair draw strays from a half
    // by more than 0.05 with a chance below 2 exp(-2 * 6400 * 0.05^2) =
    // 2 e^-32, about 3e-14 (Hoeffding), whatever numbers the standard
    // library's distribution makes of the seeds; a draw of one in three is
    // 0.17 away.
    const double share = double(tableRows) / (seeds * 64);
    QVERIFY2(std::abs(share - tableShare) <= 0.05, qPrintable(QString::number(share)));
}

void TestGenerator::everyFormIsReached()
{
    // Table number 13 is above any multiplier, so the order of a product shows.
    SeededRandom random(42);
    QString previous;
    QSet<QString> forms;
    for (int k = 0; k < 2000; ++k) {
        const auto p = parse(GenerateExercise(13, 13, 200, 3, random, previous));
        QVERIFY(p);
        QString form(p->op);
        if (p->op == u'.')
            form += p->first == 13 ? QStringLiteral(" table first") : QStringLiteral(" multiplier first");
        forms.insert(form);
    }
    QCOMPARE(forms, (QSet<QString>{QStringLiteral(". table first"), QStringLiteral(". multiplier first"),
                                   QStringLiteral(":"), QStringLiteral("+"), QStringLiteral("-")}));
}

// The program's own source, seeded from the system's tick count as at start-up
// and at every Start: two sheets dealt a few milliseconds apart differ. Two
// different seeds giving the same 64 rows is a chance far below 1 in 100^64.
void TestGenerator::everyStartDealsAnotherSheet()
{
    const auto deal = [] {
        programRandom().seedFromTickCount();
        QString previous;
        QStringList sheet;
        for (int row = 0; row < 64; ++row)
            sheet << GenerateExercise(1, 20, 200, 3, programRandom(), previous);
        return sheet;
    };
    const QStringList first = deal();
    QTest::qSleep(5);
    QVERIFY(deal() != first);
}

void TestGenerator::inputsThatNeverComeStaySafe_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("mode");

    QTest::newRow("mode 0") << 1 << 20 << 200 << 0;
    QTest::newRow("mode 10") << 1 << 20 << 200 << 10;
    QTest::newRow("mode 99") << 1 << 20 << 200 << 99;
    QTest::newRow("negative mode") << 1 << 20 << 200 << -7;
    QTest::newRow("from above to") << 20 << 1 << 200 << 3;
    QTest::newRow("negative limit") << 1 << 20 << -5 << 2;
    QTest::newRow("whole 32-bit range") << INT_MIN << INT_MAX << INT_MAX << 13;
    QTest::newRow("table number 0") << 0 << 0 << 200 << 1;
}

void TestGenerator::inputsThatNeverComeStaySafe()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, limit);
    QFETCH(int, mode);

    static const QRegularExpression form(QStringLiteral("^-?\\d+ [.:+-] -?\\d+ = $"));
    SeededRandom random(3);
    QString previous;
    for (int k = 0; k < 500; ++k) {
        const QString text = GenerateExercise(from, to, limit, mode, random, previous);
        QVERIFY2(form.match(text).hasMatch(), qPrintable(text));
    }
}

void TestGenerator::exercisesInWords_data()
{
    QTest::addColumn<QString>("exercise");
    QTest::addColumn<QString>("spoken");
    QTest::addRow("times") << "17 . 6 = " << "17 krát 6 rovná se";
    QTest::addRow("divided") << "140 : 20 = " << "140 děleno 20 rovná se";
    QTest::addRow("plus") << "13 + 14 = " << "13 plus 14 rovná se";
    QTest::addRow("minus") << "117 - 79 = " << "117 minus 79 rovná se";
    QTest::addRow("zero") << "0 . 0 = " << "0 krát 0 rovná se";
    QTest::addRow("not an exercise") << "x . 3 = " << "x krát 3 rovná se";
    QTest::addRow("empty") << "" << "";
    QTest::addRow("no sign") << "17 6 = " << "17 6 =";
}

void TestGenerator::exercisesInWords()
{
    QFETCH(QString, exercise);
    QFETCH(QString, spoken);
    QCOMPARE(spokenExercise(exercise), spoken);
}

void TestGenerator::timesInWords_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("spoken");
    QTest::addRow("seconds only") << "0:00:04" << "4 sekundy";
    QTest::addRow("nothing yet") << "0:00:00" << "0 sekund";
    QTest::addRow("one second") << "0:00:01" << "1 sekunda";
    QTest::addRow("many seconds") << "0:00:05" << "5 sekund";
    QTest::addRow("four minutes") << "0:04:27" << "4 minuty 27 sekund";
    QTest::addRow("one minute") << "0:01:22" << "1 minuta 22 sekund";
    QTest::addRow("whole minutes") << "0:10:00" << "10 minut 0 sekund";
    QTest::addRow("one hour") << "1:00:01" << "1 hodina 0 minut 1 sekunda";
    QTest::addRow("hours") << "3:02:03" << "3 hodiny 2 minuty 3 sekundy";
    QTest::addRow("many hours") << "23:59:59" << "23 hodin 59 minut 59 sekund";
    QTest::addRow("not a time") << "Label71" << "Label71";
    QTest::addRow("empty") << "" << "";
}

void TestGenerator::timesInWords()
{
    QFETCH(QString, time);
    QFETCH(QString, spoken);
    QCOMPARE(spokenDuration(time), spoken);
}

QTEST_APPLESS_MAIN(TestGenerator)
#include "tst_generator.moc"
