// SPDX-License-Identifier: GPL-3.0-or-later
// Every way text reaches a field, and every way a button is pressed, tried on
// the real window: whatever arrives in a field the child is not editing is
// checked as if typed there, and Start and Konec always find numbers.

#include "app/editfield.h"
#include "app/startup.h"
#include "app/texts.h"
#include "support/exercises.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QWindow>

namespace {

const QString answerNotNumber = QStringLiteral("Hodnota musí být číslo.");
const QString tableBoundOutOfRange = QStringLiteral("Hodnota musí být číslo 1 - 20.");

enum class Way { Drop, SelectionPaste, MenuPaste, AccessibleText };

// Right-clicks the field and clicks one entry of its context menu.
void menuAction(WindowFixture &f, QLineEdit *field, const QString &name)
{
    QMenu *menu = openMenu(f, field);
    QVERIFY(menu);
    QAction *chosen = menuEntry(menu, name);
    QVERIFY(chosen && chosen->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

void deliver(WindowFixture &f, Way way, QLineEdit *field, const QString &text)
{
    switch (way) {
    case Way::Drop:
        dropText(field, text);
        break;
    case Way::SelectionPaste:
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        mouseClickAt(&f.form(), Qt::MiddleButton, field->mapTo(&f.form(), field->rect().center()));
        break;
    case Way::MenuPaste:
        QGuiApplication::clipboard()->setText(text);
        menuAction(f, field, QStringLiteral("Paste"));
        if (QTest::currentTestFailed())
            return;
        break;
    case Way::AccessibleText: {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(field);
        accessible->editableTextInterface()->insertText(0, text);
        break;
    }
    }
    QApplication::processEvents();
}

QStringList history(WindowFixture &f)
{
    const QString text = f.control<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

// The field has the keyboard, as the child and a screen reader see it: it is
// the focus of the active window, and accessibility reports it focused.
bool hasKeyboard(WindowFixture &f, QWidget *field)
{
    return f.form().isActiveWindow() && field->hasFocus()
        && QAccessible::queryAccessibleInterface(field)->state().focused;
}

// Types the right answer of the focused row over what it holds and leaves it
// with Tab: the child moves on to the next row.
void answerAndTab(WindowFixture &f, int row)
{
    f.key(Qt::Key_A, Qt::ControlModifier);
    f.type(QString::number(*expectedAnswer(f.label(row)->text())));
    f.key(Qt::Key_Tab);
}

} // namespace

class TestInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textFromOutside_data();
    void textFromOutside();
    void outsideTextWhileTheOtherBoundIsTyped_data();
    void outsideTextWhileTheOtherBoundIsTyped();
    void outsideTextInADisabledFieldIsTakenBack();
    void outsideTextIsCheckedBeforeKonecReadsIt();
    void emptiedFieldsLeaveNothingToUndo();
    void keysOnAFocusedButton_data();
    void keysOnAFocusedButton();
    void accessiblePressFinishesTheFieldFirst_data();
    void accessiblePressFinishesTheFieldFirst();
    void pressThatBringsAMessage_data();
    void pressThatBringsAMessage();
    void keyboardAfterAMenu_data();
    void keyboardAfterAMenu();
    void menusInCzech();
    void onlyQtsWordsEnglishWithoutItsTranslation();
};

void TestInput::textFromOutside_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("answerField");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");
    const struct
    {
        const char *name;
        Way way;
    } ways[] = {{"drop", Way::Drop},
                {"selection paste", Way::SelectionPaste},
                {"menu paste", Way::MenuPaste},
                {"accessible text", Way::AccessibleText}};
    for (const auto &w : ways) {
        // A paste needs a press on the row, which the empty row 1 refuses.
        const bool pressed = w.way == Way::SelectionPaste || w.way == Way::MenuPaste;
        QTest::addRow("%s, answer, number", w.name) << w.way << true << "42" << (pressed ? "" : "42") << "";
        QTest::addRow("%s, answer, letters", w.name)
            << w.way << true << "4a" << "" << (pressed ? QString() : answerNotNumber);
        QTest::addRow("%s, range, number", w.name) << w.way << false << "1" << "11" << "";
        QTest::addRow("%s, range, letters", w.name) << w.way << false << "y" << "1" << tableBoundOutOfRange;
    }
}

// The child is in one field (an empty answer while a sheet runs, which keeps
// the focus, or the upper table bound) and text arrives in another, added to
// what that field holds as a drop or a paste adds it. Where the way in also
// moved the focus there (a right click on a table bound), the text is checked
// when the child leaves the field, here by the click on Start. A right or
// middle press on another row, which the empty row 1 keeps the child from,
// opens no menu there and pastes nothing.
void TestInput::textFromOutside()
{
    QFETCH(Way, way);
    QFETCH(bool, answerField);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(QString, message);
    if (way == Way::SelectionPaste && !QGuiApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection clipboard");

    WindowFixture f;
    QLineEdit *target = answerField ? f.edit(10) : f.edit(66);
    if (answerField)
        f.click(f.button(1));
    else
        f.click(f.edit(65));

    const bool refused = answerField && (way == Way::SelectionPaste || way == Way::MenuPaste);
    if (refused) {
        QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
        QGuiApplication::clipboard()->setText(text);
        mouseClickAt(&f.form(), way == Way::MenuPaste ? Qt::RightButton : Qt::MiddleButton,
                     target->mapTo(&f.form(), target->rect().center()));
        QTest::qWait(20);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(f.focusName(), QStringLiteral("Edit1"));
    } else {
        deliver(f, way, target, text);
        if (QTest::currentTestFailed())
            return;
    }
    if (answerField && !refused) {
        // A rejected answer takes the child to it, as after typing it there;
        // an accepted one leaves the child where it was.
        QTRY_COMPARE(f.focusName(), result.isEmpty() ? QStringLiteral("Edit10") : QStringLiteral("Edit1"));
        QTRY_COMPARE(target->text(), result);
    }

    // The next Start or Konec completes.
    f.click(f.button(answerField ? 2 : 1));
    QCOMPARE(target->text(), result);
    QCOMPARE(f.boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(f.boxes.errorBoxes, 0);
    if (answerField) {
        QCOMPARE(history(f).size(), 1);
    } else {
        QVERIFY(f.button(2)->isEnabled());
        QVERIFY(!f.label(64)->text().isEmpty());
    }
}

void TestInput::outsideTextWhileTheOtherBoundIsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("arriving");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    const QString crossed = QStringLiteral("hodnota od musí být menší nebo stejná jak do.");
    QTest::newRow("a lower bound above the one typed")
        << "10" << "1" << QStringList{crossed} << "10" << "1";
    QTest::newRow("letters in both") << "2-9" << "1abc" << QStringList{tableBoundOutOfRange, tableBoundOutOfRange}
                                     << "20" << "1";
}

// The child types in the upper table bound, and before leaving it text
// arrives in the lower one from an assistive technology. The child turned to
// the lower bound only after typing the upper one: the upper bound is judged
// against the lower bound as it stood, and then the arrived text.
void TestInput::outsideTextWhileTheOtherBoundIsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, arriving);
    QFETCH(QStringList, messages);
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    WindowFixture f;
    QStringList lowerSeen;
    QObject context;
    connect(qobject_cast<EditField *>(f.edit(65)), &EditField::editingDone, &context,
            [&] { lowerSeen << f.edit(66)->text(); });
    f.click(f.edit(65));
    f.key(Qt::Key_A, Qt::ControlModifier);
    f.type(typed);
    deliver(f, Way::AccessibleText, f.edit(66), arriving);
    if (QTest::currentTestFailed())
        return;

    QTRY_COMPARE(f.boxes.texts, messages);
    QCOMPARE(lowerSeen, QStringList{QStringLiteral("1")});
    QCOMPARE(f.edit(65)->text(), upper);
    QCOMPARE(f.edit(66)->text(), lower);
    QCOMPARE(f.boxes.errorBoxes, 0);
}

void TestInput::outsideTextInADisabledFieldIsTakenBack()
{
    WindowFixture f;
    f.click(f.button(1)); // the range fields are locked while the sheet runs
    auto *limit = f.edit(67);
    deliver(f, Way::AccessibleText, limit, QStringLiteral("abc"));
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(limit->text(), QStringLiteral("200"));
    QVERIFY(f.boxes.texts.isEmpty());
    f.click(f.button(2));
    QCOMPARE(f.boxes.errorBoxes, 0);
    QVERIFY(history(f).value(0).contains(QStringLiteral("do 200,")));
}

// Konec pressed before the check of a dropped text had its turn.
void TestInput::outsideTextIsCheckedBeforeKonecReadsIt()
{
    WindowFixture f;
    f.click(f.button(1));
    dropText(f.edit(5), QStringLiteral("1abc"));
    QVERIFY(f.button(2)->isEnabled());
    f.button(2)->click();
    QCOMPARE(f.boxes.texts, QStringList{answerNotNumber});
    QCOMPARE(f.boxes.errorBoxes, 0);
    QCOMPARE(history(f).size(), 1);
    QVERIFY(f.edit(5)->text().isEmpty());
}

void TestInput::emptiedFieldsLeaveNothingToUndo()
{
    WindowFixture f;
    f.click(f.button(1));
    f.type(QStringLiteral("17"));
    f.click(f.button(2));
    f.click(f.button(1));
    QCOMPARE(f.focusName(), QStringLiteral("Edit1"));
    QVERIFY(f.edit(1)->text().isEmpty());
    f.key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f.edit(1)->text().isEmpty());

    // A rejected answer cannot be brought back either, by key or menu.
    f.type(QStringLiteral("ab"));
    f.key(Qt::Key_Return);
    QCOMPARE(f.boxes.texts, QStringList{answerNotNumber});
    f.key(Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(f.edit(1)->text().isEmpty());
    QMenu *menu = openMenu(f, f.edit(1));
    QVERIFY(menu);
    QVERIFY(!menuEntry(menu, QStringLiteral("Undo"))->isEnabled());
    menu->close();
}

void TestInput::keysOnAFocusedButton_data()
{
    QTest::addColumn<int>("key");
    QTest::addRow("Return") << int(Qt::Key_Return);
    QTest::addRow("Enter") << int(Qt::Key_Enter);
    QTest::addRow("Space") << int(Qt::Key_Space);
}

void TestInput::keysOnAFocusedButton()
{
    QFETCH(int, key);
    WindowFixture f;
    QSignalSpy started(f.button(1), &QAbstractButton::clicked);
    QSignalSpy graded(f.button(2), &QAbstractButton::clicked);
    QCOMPARE(f.focusName(), QStringLiteral("Button1"));
    f.key(Qt::Key(key));
    QCOMPARE(started.count(), 1);
    QCOMPARE(f.focusName(), QStringLiteral("Edit1"));

    // The last answer sends the child to Konec, where the same key grades.
    for (int row = 1; row < 64; ++row) {
        f.type(QStringLiteral("1"));
        f.key(Qt::Key_Tab);
    }
    f.type(QStringLiteral("1"));
    f.key(Qt::Key_Return);
    QCOMPARE(f.focusName(), QStringLiteral("Button2"));
    f.key(Qt::Key(key));
    QCOMPARE(graded.count(), 1);
    QCOMPARE(history(f).size(), 1);
    QVERIFY(!f.button(2)->isDown());
    QCOMPARE(f.boxes.texts, QStringList());
}

void TestInput::accessiblePressFinishesTheFieldFirst_data()
{
    QTest::addColumn<bool>("konec");
    QTest::addRow("Konec, rejected answer") << true;
    QTest::addRow("Start, rejected table bound") << false;
}

void TestInput::accessiblePressFinishesTheFieldFirst()
{
    QFETCH(bool, konec);
    WindowFixture f;
    if (konec)
        f.click(f.button(1));
    else
        f.click(f.edit(65));
    f.type(QStringLiteral("abc"));
    QSignalSpy pressed(f.button(konec ? 2 : 1), &QAbstractButton::clicked);
    pressAccessibly(f.button(konec ? 2 : 1));
    QTRY_COMPARE(pressed.count(), 1);
    QTest::qWait(150);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(f.boxes.texts, QStringList{konec ? answerNotNumber : tableBoundOutOfRange});
    QCOMPARE(f.boxes.errorBoxes, 0);
    QVERIFY(!f.button(konec ? 2 : 1)->isDown());
    if (konec) {
        QCOMPARE(history(f).size(), 1);
        QVERIFY(f.edit(1)->text().isEmpty());
    } else {
        QCOMPARE(f.edit(65)->text(), QStringLiteral("20"));
        QVERIFY(f.button(2)->isEnabled());
    }
}

void TestInput::pressThatBringsAMessage_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("messages");
    for (const auto &[name, button] : {std::pair{"right", Qt::RightButton}, std::pair{"middle", Qt::MiddleButton}}) {
        QTest::addRow("%s press on another answer field", name) << button << "Edit5" << 1;
        QTest::addRow("%s press on a label", name) << button << "Label7" << 1;
        // A disabled button takes no press at all: the field is finished
        // when the child leaves it.
        QTest::addRow("%s press on the disabled Start", name) << button << "Button1" << 0;
    }
}

// The child is in the first row with a text that is no number and presses
// elsewhere with the right or the middle button. Where the press finishes
// the row, the message comes, and nothing more of the press happens: no
// context menu, no paste into the field under it. The keyboard is back in
// the first row, and the sheet goes on.
void TestInput::pressThatBringsAMessage()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, target);
    QFETCH(int, messages);
    WindowFixture f;
    f.click(f.button(1));
    auto *pressed = f.control(target);
    auto *other = f.edit(5);
    const bool selection = QGuiApplication::clipboard()->supportsSelection();
    if (selection)
        QGuiApplication::clipboard()->setText(QStringLiteral("77"), QClipboard::Selection);
    f.type(QStringLiteral("ab"));

    mouseClickAt(&f.form(), button, pressed->mapTo(&f.form(), pressed->rect().center()));
    QTest::qWait(50);
    QCOMPARE(f.boxes.texts.size(), messages);
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(other->text().isEmpty());
    QTRY_VERIFY(hasKeyboard(f, f.edit(1)));
    QCOMPARE(f.edit(1)->text(), messages ? QString() : QStringLiteral("ab"));

    answerAndTab(f, 1);
    QCOMPARE(f.focusName(), QStringLiteral("Edit2"));
    QTRY_VERIFY(hasKeyboard(f, f.edit(2)));
    QCOMPARE(f.boxes.texts.size(), messages);
    QCOMPARE(f.boxes.errorBoxes, 0);
}

void TestInput::keyboardAfterAMenu_data()
{
    QTest::addColumn<QString>("closedBy");
    QTest::addRow("an entry") << "entry";
    QTest::addRow("Paste, at the cursor") << "paste";
    QTest::addRow("Escape") << "escape";
    QTest::addRow("a click on another field") << "Edit40";
    QTest::addRow("a click on a label") << "Label7";
    QTest::addRow("a click on the disabled Start") << "Button1";
}

// A context menu of the field the child is in, closed in each way a child
// closes one: then the window is active, the keyboard is in a row (the
// clicked one, where the click reached it), what is typed lands there and
// Tab moves on.
void TestInput::keyboardAfterAMenu()
{
    QFETCH(QString, closedBy);
    WindowFixture f;
    f.click(f.button(1));
    f.type(QStringLiteral("4"));
    QGuiApplication::clipboard()->setText(QStringLiteral("2"));
    QMenu *menu = openMenu(f, f.edit(1));
    QVERIFY(menu);
    if (closedBy == u"entry" || closedBy == u"paste") {
        QAction *entry = closedBy == u"entry" ? menu->actions().constLast() : menuEntry(menu, QStringLiteral("Paste"));
        QVERIFY(entry);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    } else if (closedBy == u"escape") {
        QTest::keyClick(menu, Qt::Key_Escape);
    } else {
        QWidget *clicked = f.control(closedBy);
        QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {},
                          menu->mapFromGlobal(clicked->mapToGlobal(clicked->rect().center())));
    }
    QTRY_VERIFY(!QApplication::activePopupWidget());
    auto *field = qobject_cast<QLineEdit *>(f.focus());
    QVERIFY(field);
    QTRY_VERIFY(hasKeyboard(f, field));
    const int row = QStringView(field->objectName()).mid(4).toInt();
    QVERIFY(row == 1 || (closedBy == u"Edit40" && row == 40));
    // The menu left the cursor where the child had put it.
    if (closedBy == u"paste")
        QCOMPARE(field->text(), QStringLiteral("42"));

    answerAndTab(f, row);
    QCOMPARE(field->text(), QString::number(*expectedAnswer(f.label(row)->text())));
    QCOMPARE(f.focusName(), QStringLiteral("Edit%1").arg(row + 1));
    QTRY_VERIFY(hasKeyboard(f, f.edit(row + 1)));
    QCOMPARE(f.boxes.texts, QStringList());
}

// The program speaks Czech, and so do Qt's own words in it.
// The texts of a context menu's entries, without accelerators and shortcuts.
static QStringList entriesOf(const QMenu *menu)
{
    QStringList entries;
    const auto actions = menu->actions();
    for (const QAction *action : actions) {
        if (!action->isSeparator())
            entries << action->text().remove(u'&').section(u'\t', 0, 0);
    }
    return entries;
}

static void removeQtTranslations()
{
    const auto translators = qApp->findChildren<QTranslator *>();
    for (auto *translator : translators)
        QCoreApplication::removeTranslator(translator);
}

void TestInput::menusInCzech()
{
    if (!installCzechQtTexts())
        QSKIP("Qt's Czech translation (qt6-translations-l10n) is not installed");
    WindowFixture f;
    QMenu *menu = openMenu(f, f.edit(66));
    QVERIFY(menu);
    const QStringList entries = entriesOf(menu);
    menu->close();
    removeQtTranslations();
    for (const char *czech : {"Zpět", "Znovu", "Vyjmout", "Kopírovat", "Vložit", "Smazat", "Vybrat vše"})
        QVERIFY2(entries.contains(QString::fromUtf8(czech)), qPrintable(entries.join(u", ")));
}

// Where Qt's Czech translation is not installed (the package only recommends
// it), the program runs as ever and speaks Czech; Qt's own words alone are
// English.
void TestInput::onlyQtsWordsEnglishWithoutItsTranslation()
{
    removeQtTranslations();
    WindowFixture f;
    QCOMPARE(f.form().windowTitle(), texts::windowCaption);
    QCOMPARE(f.button(1)->text(), texts::start);
    QCOMPARE(f.button(2)->text(), texts::finish);
    QMenu *menu = openMenu(f, f.edit(66));
    QVERIFY(menu);
    const QStringList entries = entriesOf(menu);
    menu->close();
    for (const char *english : {"Undo", "Redo", "Cut", "Copy", "Paste", "Delete", "Select All"})
        QVERIFY2(entries.contains(QString::fromUtf8(english)), qPrintable(entries.join(u", ")));
}

QTEST_MAIN(TestInput)
#include "tst_input.moc"
