// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told: the accessibility focus events as the child
// moves through the sheet (the last one is always where the child really
// is, and none goes to a control the focus only passed), the exercises named
// in words, and the history read by keyboard.

#include "support/windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// The controls that got the focus, in order: the ones a screen reader
// announces. Qt tells assistive technology of a focus move through its
// accessibility bridge where one is active; the focus-in events that go with
// it are seen everywhere.
QStringList focusEvents;

void recordFocus(QAccessibleEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(event->object());
    if (event->type() == QAccessible::Focus && widget && widget->window()->objectName() == u"Form1")
        focusEvents << widget->objectName();
}

class FocusRecorder : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the window's own controls: a message box's button is heard
        // with its box.
        if (event->type() == QEvent::FocusIn && !QAccessible::isActive() && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window()->objectName() == u"Form1")
            focusEvents << watched->objectName();
        return false;
    }
};

} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init() { focusEvents.clear(); }
    void focusEventsGoWhereTheChildIs_data();
    void focusEventsGoWhereTheChildIs();
    void historyReadByKeyboard();
    void rejectedAnswerToldOnceWithTheButton();
};

void TestScreenReader::initTestCase()
{
    // Qt sends accessibility events only where a platform bridge is active:
    // on X11 with a D-Bus session (see CMakeLists.txt).
    QAccessible::installUpdateHandler(recordFocus);
    qApp->installEventFilter(new FocusRecorder(this));
}

void TestScreenReader::focusEventsGoWhereTheChildIs_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("never");
    QTest::addRow("Start by Space") << "start" << "Edit1" << "Button2";
    QTest::addRow("empty answer, Tab") << "empty" << "Edit1" << "Edit2";
    QTest::addRow("rejected answer, Tab") << "rejected" << "Edit1" << "Edit2";
    QTest::addRow("rejected answer, Shift+Tab") << "rejected back" << "Edit2" << "Edit1";
    QTest::addRow("sum limit reset, Tab") << "limit" << "Edit67" << "CheckBox2";
}

void TestScreenReader::focusEventsGoWhereTheChildIs()
{
    QFETCH(QString, step);
    QFETCH(QString, focus);
    QFETCH(QString, never);
    WindowFixture f;
    QTRY_COMPARE(f.focusName(), QStringLiteral("Button1"));
    focusEvents.clear();
    if (step == u"limit") {
        f.click(f.edit(67));
        f.key(Qt::Key_A, Qt::ControlModifier);
        f.type(QStringLiteral("0"));
    } else {
        f.key(Qt::Key_Space); // Start has the focus when the window opens
        if (step == u"rejected")
            f.type(QStringLiteral("ab"));
        if (step == u"rejected back") {
            f.type(QStringLiteral("1"));
            f.key(Qt::Key_Tab);
            f.type(QStringLiteral("ab"));
        }
    }
    if (step != u"start") {
        focusEvents.clear();
        f.key(step == u"rejected back" ? Qt::Key_Backtab : Qt::Key_Tab,
              step == u"rejected back" ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QTRY_COMPARE(f.focusName(), focus);
    QTest::qWait(20);
    QVERIFY2(!focusEvents.contains(never), qPrintable(focusEvents.join(u',')));
    QTRY_VERIFY2(focusEvents.isEmpty() || focusEvents.last() == focus, qPrintable(focusEvents.join(u',')));
    if (step == u"start")
        QCOMPARE(focusEvents.value(focusEvents.size() - 1), focus);
    if (step == u"limit") {
        QCOMPARE(f.edit(67)->text(), QStringLiteral("200"));
        QCOMPARE(f.edit(67)->selectedText(), QStringLiteral("200")); // typing replaces it
    }
}

void TestScreenReader::historyReadByKeyboard()
{
    WindowFixture f;
    // Before the first Start the answer fields are hidden and unnamed.
    QCOMPARE(QAccessible::queryAccessibleInterface(f.edit(1))->text(QAccessible::Name), QString());
    for (int sheet = 0; sheet < 2; ++sheet) {
        f.click(f.button(1));
        QAccessibleInterface *row = QAccessible::queryAccessibleInterface(f.edit(1));
        QVERIFY(row->text(QAccessible::Name).contains(u"rovná se"));
        // Named by its own name alone, which each Start renews: no label
        // whose text a screen reader might keep from the last sheet.
        QVERIFY(row->relations(QAccessible::Labelled).isEmpty());
        f.click(f.button(2));
    }
    auto *memo = f.control<QPlainTextEdit>(QStringLiteral("Memo1"));
    QAccessibleInterface *history = QAccessible::queryAccessibleInterface(memo);
    // The result of the last sheet is told with the history.
    QVERIFY(history->text(QAccessible::Description).contains(u"počet chyb 64"));
    f.click(memo);
    f.key(Qt::Key_Home, Qt::ControlModifier);
    QAccessibleTextInterface *text = history->textInterface();
    QCOMPARE(text->cursorPosition(), 0);
    f.key(Qt::Key_Down);
    int start = 0, end = 0;
    const QString line = text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    QVERIFY2(line.startsWith(u"2."), qPrintable(line));
    QVERIFY(memo->isReadOnly());
}

void TestScreenReader::rejectedAnswerToldOnceWithTheButton()
{
    WindowFixture f;
    QString described;
    QStringList freeTexts;
    f.boxes.whileOpen = [&described, &freeTexts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        QAccessibleInterface *ok = QAccessible::queryAccessibleInterface(box->button(QMessageBox::Ok));
        described = ok->text(QAccessible::Description);
        // A screen reader reads the box's labels that label nothing as the
        // box's own text: the message is not one of them.
        QAccessibleInterface *boxInterface = QAccessible::queryAccessibleInterface(box);
        for (int i = 0; i < boxInterface->childCount(); ++i) {
            QAccessibleInterface *child = boxInterface->child(i);
            if (child->role() == QAccessible::StaticText && !child->text(QAccessible::Name).isEmpty()
                && child->relations(QAccessible::Labelled).isEmpty())
                freeTexts << child->text(QAccessible::Name);
        }
    };
    f.click(f.button(1));
    f.type(QStringLiteral("ab"));
    f.key(Qt::Key_Tab);
    QTRY_COMPARE(f.boxes.texts, QStringList{QStringLiteral("Hodnota musí být číslo.")});
    // A screen reader that cut the box's text short for a key it heard late
    // still reads it with the button the focus is on, and only there.
    QCOMPARE(described, QStringLiteral("Hodnota musí být číslo."));
    QCOMPARE(freeTexts, QStringList{});
}

QTEST_MAIN(TestScreenReader)
#include "tst_screenreader.moc"
