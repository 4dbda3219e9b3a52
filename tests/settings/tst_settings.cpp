// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/exercises.h"
#include "support/windowfixture.h"

#include <QPlainTextEdit>
#include <QTest>

#include <optional>

namespace {

// The tests compare these texts whole with what the message boxes showed, so the small first
// letter of the crossed-bounds message and each full stop count.
const QString noKind = QStringLiteral("Musí být zatržena alespoň jedna volba.");
const QString tableRange = QStringLiteral("Hodnota musí být číslo 1 - 20.");
const QString crossed = QStringLiteral("hodnota od musí být menší nebo stejná jak do.");
const QString sumRange = QStringLiteral("Hodnota musí být číslo od 1 do 200.");

// The order here fixes which letter of a groupState text stands for which control. groupState
// takes arrays of exactly four names, so a fifth needs a new signature and longer expected texts.
const char *const tableGroup[] = {"Edit66", "Edit65", "Label66", "Label65"};
const char *const sumGroup[] = {"Edit67", "Label75", "CheckBox3", "Label77"};

// Gives one letter per control in array order, E for enabled and a dash for disabled. A group that
// is only partly switched shows up as a mixed text such as "EE-E", which names the odd control by
// its place.
QString groupState(const WindowFixture &f, const char *const (&group)[4])
{
    QString state;
    for (const char *name : group)
        state += f.control(QString::fromLatin1(name))->isEnabled() ? u'E' : u'-';
    return state;
}

// The table number of a multiplication or division, where its text tells
// it: the divisor, or a factor above 10, which no multiplier reaches.
std::optional<int> tableNumberOf(const QString &exercise)
{
    const auto m = exerciseForm().match(exercise);
    const int a = m.captured(1).toInt(), b = m.captured(3).toInt();
    // "140 : 20 = " gives 20 and "3 . 17 = " gives 17, but "7 . 3 = " gives nothing, as either
    // factor could be the multiplier. Text that does not match leaves the captures empty and also
    // ends in nullopt.
    if (m.captured(2) == u":" || (m.captured(2) == u"." && b > 10))
        return b;
    if (m.captured(2) == u"." && a > 10)
        return a;
    return std::nullopt;
}

} // namespace

// Drives the settings of the main window by clicks and keys, then reads back the ticks, the mode
// code in Label76, the enabled state of the two groups and the messages shown. Each test, and each
// data row, builds its own WindowFixture, so no setting carries over. Box 1 stands for the table,
// box 2 for the sums and box 3 for simpler sums; the code is 1, 2 or 3 for table, sums or both,
// plus 10 when simpler is ticked. Qt Test pairs a slot with its _data slot by name and runs it
// once per row.
class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyStateByClicks_data();
    void everyStateByClicks();
    void lastKindCannotBeUnticked_data();
    void lastKindCannotBeUnticked();
    void konecEnablesEverySetting();
    void sheetFollowsTheSettings();
    void tableBoundsChooseTheTables_data();
    void tableBoundsChooseTheTables();
    void rangeFields_data();
    void rangeFields();
    void messageOnceWhenLeavingByAClick();
};

void TestSettings::everyStateByClicks_data()
{
    // The clicks are box numbers in the order they are made; ticks holds one digit for each of
    // boxes 1 to 3 afterwards.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("sums");

    QTest::newRow("start-up") << QList<int>{} << "110" << "3" << "EEEE" << "EEEE";
    QTest::newRow("simpler") << QList<int>{3} << "111" << "13" << "EEEE" << "EEEE";
    QTest::newRow("simpler off again") << QList<int>{3, 3} << "110" << "3" << "EEEE" << "EEEE";
    QTest::newRow("sums only") << QList<int>{1} << "010" << "2" << "----" << "EEEE";
    QTest::newRow("table again") << QList<int>{1, 1} << "110" << "3" << "EEEE" << "EEEE";
    QTest::newRow("table only") << QList<int>{2} << "100" << "1" << "EEEE" << "----";
    QTest::newRow("simpler sums only") << QList<int>{3, 1} << "011" << "12" << "----" << "EEEE";
    QTest::newRow("sums only, then simpler") << QList<int>{1, 3} << "011" << "12" << "----" << "EEEE";
    // Unticking the sums disables box 3 but leaves its tick, which still counts in the code: 1 for
    // the table plus 10 gives 11.
    QTest::newRow("table only, simpler kept") << QList<int>{3, 2} << "101" << "11" << "EEEE" << "----";
    // The first click disables box 3 along with the sums group, so the second click must change
    // neither its tick nor the code.
    QTest::newRow("disabled simpler box") << QList<int>{2, 3} << "100" << "1" << "EEEE" << "----";
    QTest::newRow("back to both, simpler") << QList<int>{3, 2, 2} << "111" << "13" << "EEEE" << "EEEE";
    QTest::newRow("simpler sums, table again") << QList<int>{1, 3, 1} << "111" << "13" << "EEEE" << "EEEE";
}

void TestSettings::everyStateByClicks()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, ticks);
    QFETCH(QString, mode);
    QFETCH(QString, table);
    QFETCH(QString, sums);

    WindowFixture f;
    f.clickTicks(clicks);
    QString actual;
    for (int n = 1; n <= 3; ++n)
        actual += f.checkBox(n)->isChecked() ? u'1' : u'0';
    QCOMPARE(actual, ticks);
    QCOMPARE(f.label(76)->text(), mode);
    QCOMPARE(groupState(f, tableGroup), table);
    QCOMPARE(groupState(f, sumGroup), sums);
    // Every row leaves at least one kind ticked after each click, so no message is due.
    QVERIFY(f.boxes.texts.isEmpty());
}

void TestSettings::lastKindCannotBeUnticked_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("modeBefore");
    QTest::addColumn<QString>("modeAfter");

    // The last click in each row takes away the only kind left. Here 3 and 2 lead to code 11, and
    // unticking box 1 brings the message; both kinds come back ticked and simpler stays, which
    // makes 13.
    QTest::newRow("from 11") << QList<int>{3, 2, 1} << "11" << "13";
    QTest::newRow("from 2") << QList<int>{1, 2} << "2" << "3";
    QTest::newRow("from 1") << QList<int>{2, 1} << "1" << "3";
    QTest::newRow("from 12") << QList<int>{3, 1, 2} << "12" << "13";
}

void TestSettings::lastKindCannotBeUnticked()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, modeBefore);
    QFETCH(QString, modeAfter);

    WindowFixture f;
    QString whileOpen;
    // The state behind the open message can only be seen from inside this hook, so it has to be
    // set before the clicks. The ticks are written as 0 or 1, giving for example "00 11".
    f.boxes.whileOpen = [&] {
        whileOpen = QStringLiteral("%1%2 %3").arg(f.checkBox(1)->isChecked()).arg(f.checkBox(2)->isChecked())
                        .arg(f.label(76)->text());
    };
    f.clickTicks(clicks);
    QCOMPARE(f.boxes.texts, QStringList{noKind});
    // While the message is open both kinds show unticked and the code is the old one.
    QCOMPARE(whileOpen, QStringLiteral("00 ") + modeBefore);
    QVERIFY(f.checkBox(1)->isChecked() && f.checkBox(2)->isChecked());
    QCOMPARE(f.label(76)->text(), modeAfter);
    QCOMPARE(groupState(f, tableGroup), QStringLiteral("EEEE"));
    QCOMPARE(groupState(f, sumGroup), QStringLiteral("EEEE"));
}

void TestSettings::konecEnablesEverySetting()
{
    WindowFixture f;
    f.clickTicks({1}); // sums only: the table group is disabled
    f.click(f.button(1));
    f.click(f.button(2));
    for (const char *name : {"Edit65", "Edit66", "Edit67", "Label65", "Label66", "Label75", "Label77",
                             "CheckBox1", "CheckBox2", "CheckBox3"})
        QVERIFY2(f.control(QString::fromLatin1(name))->isEnabled(), name);
    // Enabling the controls must not touch the choice itself: the table group is now usable
    // although its kind is unticked and the code is still 2.
    QVERIFY(!f.checkBox(1)->isChecked());
    QCOMPARE(f.label(76)->text(), QStringLiteral("2"));
    // The next changes of the box put its group right.
    f.clickTicks({1});
    QCOMPARE(groupState(f, tableGroup), QStringLiteral("EEEE"));
    // The group was already enabled before the previous click, so only this untick shows that the
    // box governs its group again.
    f.clickTicks({1});
    QCOMPARE(groupState(f, tableGroup), QStringLiteral("----"));
}

void TestSettings::sheetFollowsTheSettings()
{
    WindowFixture f;
    // The leading zero is deliberate: the field keeps the text as typed, and the summary in Memo1
    // repeats it as "01 až 3".
    f.enter(f.edit(66), QStringLiteral("01"));
    f.enter(f.edit(65), QStringLiteral("3"));
    f.enter(f.edit(67), QStringLiteral("15"));
    QVERIFY(f.boxes.texts.isEmpty());
    f.clickTicks({3});
    f.click(f.button(1));
    for (int row = 1; row <= 64; ++row) {
        const QString text = f.label(row)->text();
        // An exercise such as "3 . 2 = " splits into "3", ".", "2" and the rest, so parts 0 and 2
        // are the numbers and part 1 the sign.
        const QStringList parts = text.split(u' ');
        const int a = parts[0].toInt(), b = parts[2].toInt();
        // In a division only the divisor must lie in 1 to 3; in a product either factor may be the
        // table number. For a difference the limit of 15 binds the first number, for a sum the
        // total.
        if (parts[1] == u"." || parts[1] == u":")
            QVERIFY2((b >= 1 && b <= 3) || (parts[1] == u"." && a >= 1 && a <= 3), qPrintable(text));
        else
            QVERIFY2(a <= 15 && (parts[1] == u"-" || a + b <= 15), qPrintable(text));
    }
    f.click(f.button(2));
    // Only the start of the text is compared, because the time that follows differs from run to
    // run.
    QVERIFY(f.control<QPlainTextEdit>(QStringLiteral("Memo1"))
                ->toPlainText()
                .startsWith(QStringLiteral("1.  násobilka 01 až 3, jednodušší sčítání a odčítání do 15, čas ")));
}

void TestSettings::tableBoundsChooseTheTables_data()
{
    QTest::addColumn<QString>("from"); // empty: as the window opens
    QTest::addColumn<QString>("to");
    QTest::newRow("1 to 20, as the window opens") << "" << "";
    QTest::newRow("11 to 12") << "11" << "12";
    QTest::newRow("7 alone") << "7" << "7";
}

// A sheet of the table alone draws every row from the tables between the
// bounds, and mixes them where there is more than one.
void TestSettings::tableBoundsChooseTheTables()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    WindowFixture f;
    f.clickTicks({2});
    // Each bound is checked against the other as it is entered, so every step must leave them in
    // order: for 11 to 12, first 12 against the opening 1, then 11 against 12.
    if (!to.isEmpty())
        f.enter(f.edit(65), to);
    if (!from.isEmpty())
        f.enter(f.edit(66), from);
    QVERIFY(f.boxes.texts.isEmpty());
    // Reading the bounds back from the fields also covers the row that enters nothing and keeps
    // the opening values.
    const int low = f.edit(66)->text().toInt(), high = f.edit(65)->text().toInt();
    f.click(f.button(1));

    QSet<int> tables;
    for (int row = 1; row <= 64; ++row) {
        const QString text = f.label(row)->text();
        const auto m = exerciseForm().match(text);
        QVERIFY2(m.hasMatch() && (m.captured(2) == u"." || m.captured(2) == u":"), qPrintable(text));
        const auto inRange = [&](int n) { return n >= low && n <= high; };
        QVERIFY2(inRange(m.captured(3).toInt()) || (m.captured(2) == u"." && inRange(m.captured(1).toInt())),
                 qPrintable(text));
        // The check above accepts a product if either factor fits, which may be the multiplier.
        // Where the text does tell the table number, this one is stricter and collects it for the
        // count below.
        if (const auto table = tableNumberOf(text)) {
            QVERIFY2(inRange(*table), qPrintable(text));
            tables.insert(*table);
        }
    }
    // About half the rows are divisions, each naming its table. That all
    // name one of m tables has a chance of at most m ((m + 1) / 2m)^64:
    // below 1e-16 for 1 to 20; for 11 to 12, where every row names its
    // table, 2^-63.
    QCOMPARE(tables.size() > 1, low < high);
}

void TestSettings::rangeFields_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("otherBound"); // the other table bound, set first
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("focus");

    // Tab leaves Edit65 for Edit66, Edit66 for Memo1 (Konec is disabled) and Edit67 for CheckBox2.
    const QString none;
    // A refused bound or limit goes back to its opening value, 20, 1 or 200, not to what the field
    // held last.
    QTest::newRow("upper too high") << 65 << "1" << "25" << tableRange << "20" << "Edit66";
    QTest::newRow("upper zero") << 65 << "1" << "0" << tableRange << "20" << "Edit66";
    QTest::newRow("upper negative") << 65 << "1" << "-5" << tableRange << "20" << "Edit66";
    QTest::newRow("upper empty") << 65 << "1" << "" << tableRange << "20" << "Edit66";
    QTest::newRow("upper letters") << 65 << "1" << "abc" << tableRange << "20" << "Edit66";
    QTest::newRow("upper trailing blank") << 65 << "1" << "12 " << tableRange << "20" << "Edit66";
    // A blank before the number is accepted and one after it is not. Accepted text stays exactly
    // as typed, blank, plus sign or hexadecimal mark included; $A reads as 10.
    QTest::newRow("upper leading blank") << 65 << "1" << " 12" << none << " 12" << "Edit66";
    QTest::newRow("upper plus") << 65 << "1" << "+12" << none << "+12" << "Edit66";
    QTest::newRow("upper hex") << 65 << "1" << "$A" << none << "$A" << "Edit66";
    QTest::newRow("upper below lower") << 65 << "5" << "3" << crossed << "20" << "Edit66";
    QTest::newRow("bounds equal") << 65 << "5" << "5" << none << "5" << "Edit66";
    QTest::newRow("upper 20") << 65 << "1" << "20" << none << "20" << "Edit66";
    QTest::newRow("lower above upper") << 66 << "5" << "7" << crossed << "1" << "Memo1";
    // 21 is both out of range and above the upper bound of 20; the single message expected is the
    // one about the range.
    QTest::newRow("lower 21") << 66 << "20" << "21" << tableRange << "1" << "Memo1";
    QTest::newRow("lower empty") << 66 << "20" << "" << tableRange << "1" << "Memo1";
    QTest::newRow("lower leading zero") << 66 << "20" << "01" << none << "01" << "Memo1";
    // A refused limit keeps the focus in its own field, while a refused table bound lets it move
    // on.
    QTest::newRow("limit 0") << 67 << "" << "0" << sumRange << "200" << "Edit67";
    QTest::newRow("limit 201") << 67 << "" << "201" << sumRange << "200" << "Edit67";
    QTest::newRow("limit empty") << 67 << "" << "" << sumRange << "200" << "Edit67";
    QTest::newRow("limit letters") << 67 << "" << "abc" << sumRange << "200" << "Edit67";
    QTest::newRow("limit 1") << 67 << "" << "1" << none << "1" << "CheckBox2";
    QTest::newRow("limit 200") << 67 << "" << "200" << none << "200" << "CheckBox2";
}

void TestSettings::rangeFields()
{
    QFETCH(int, field);
    QFETCH(QString, otherBound);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, after);
    QFETCH(QString, focus);

    WindowFixture f;
    // The limit rows leave the other bound empty, so this choice between Edit65 and Edit66 is made
    // only for the two table fields.
    if (!otherBound.isEmpty())
        f.enter(f.edit(field == 65 ? 66 : 65), otherBound);
    QVERIFY(f.boxes.texts.isEmpty());
    f.enter(f.edit(field), typed);
    // Comparing the whole list also catches a second message, or one shown for a value that should
    // pass.
    QCOMPARE(f.boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.edit(field)->text(), after);
    QCOMPARE(f.focusName(), focus);
    // Only the field itself was set back.
    if (!otherBound.isEmpty())
        QCOMPARE(f.edit(field == 65 ? 66 : 65)->text(), otherBound);
}

void TestSettings::messageOnceWhenLeavingByAClick()
{
    {
        WindowFixture f;
        f.click(f.edit(65));
        // Selecting everything makes the typed digits replace the old value. The field is left
        // with the text unchecked, so that the click that follows is what leaves it.
        f.key(Qt::Key_A, Qt::ControlModifier);
        f.type(QStringLiteral("25"));
        f.click(f.button(1));
        QCOMPARE(f.boxes.texts, QStringList{tableRange});
        QCOMPARE(f.edit(65)->text(), QStringLiteral("20"));
        // The click may take effect only after the message has closed, so this polls the event
        // loop instead of checking once.
        QTRY_VERIFY(!f.button(1)->isEnabled()); // Start still ran, once
        QCOMPARE(f.focusName(), QStringLiteral("Edit1"));
        QCOMPARE(f.boxes.texts.size(), 1);
    }
    {
        WindowFixture f;
        f.click(f.edit(67));
        f.key(Qt::Key_A, Qt::ControlModifier);
        f.type(QStringLiteral("0"));
        f.tick(f.checkBox(3));
        QCOMPARE(f.boxes.texts, QStringList{sumRange});
        QCOMPARE(f.edit(67)->text(), QStringLiteral("200"));
        QTRY_COMPARE(f.label(76)->text(), QStringLiteral("13"));
        QCOMPARE(f.focusName(), QStringLiteral("Edit67"));
        // Lets events still waiting run, so that a late second message would be counted.
        QTest::qWait(20);
        QCOMPARE(f.boxes.texts.size(), 1);
        QVERIFY(f.checkBox(3)->isChecked());
    }
}

// The tests use real widgets, so they need the application object this macro creates.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
