// SPDX-License-Identifier: GPL-3.0-or-later
// Real-input rows for the editing session's corners: a
// changed field disabled while the window is inactive, a box opened over
// another box, and text arriving in one range field while the other's check
// shows its box.

#include "app/editingsession.h"
#include "app/texts.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QSignalSpy>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

namespace {

} // namespace

class TestSessionCorners : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The child types in the table bound, another window takes the keyboard,
    // and an assistive technology unticks the table kind: Qt moves the
    // window's focus on without any focus event, so the session never hears
    // that the changed field left.
    void disabledWhileInactive_data()
    {
        QTest::addColumn<bool>("startAfter");
        QTest::newRow("the bound is checked: its letters give way to its default") << false;
        QTest::newRow("Start, ticked again, reads nothing unchecked") << true;
    }
    void disabledWhileInactive()
    {
        QFETCH(bool, startAfter);
        WindowFixture f;
        QLineEdit *bound = f.edit(66);
        f.click(bound);
        typeOver(f, QStringLiteral("ab"));
        QWidget other;
        other.setGeometry(0, 0, 50, 50);
        other.show();
        other.activateWindow();
        QTRY_VERIFY(!f.form().isActiveWindow());
        pressAccessibly(f.checkBox(1));
        QVERIFY(!bound->isEnabled());
        if (!startAfter) {
            QTRY_COMPARE(bound->text(), QStringLiteral("1"));
            QCOMPARE(f.boxes.texts, QStringList{texts::tableBoundOutOfRange});
            return;
        }
        pressAccessibly(f.checkBox(1));
        QVERIFY(bound->isEnabled());
        pressAccessibly(f.button(1));
        other.hide();
        f.form().activateWindow();
        QTRY_VERIFY(f.form().isActiveWindow());
        QTRY_VERIFY(f.edit(1)->isVisible());
        QCOMPARE(f.boxes.errorBoxes, 0);
    }

    // The program hides the field the child has typed letters in: they are
    // checked all the same, and give way to the field's default.
    void hiddenUnderTheChild()
    {
        WindowFixture f;
        QLineEdit *bound = f.edit(66);
        f.click(bound);
        typeOver(f, QStringLiteral("ab"));
        bound->hide();
        QTRY_COMPARE(f.boxes.texts, QStringList{texts::tableBoundOutOfRange});
        QCOMPARE(bound->text(), QStringLiteral("1"));
        QCOMPARE(f.boxes.errorBoxes, 0);
    }

    // A box is open over no field; an assistive technology unticks the last
    // kind under it, which opens a second box. Once that one has closed the
    // first is still open, and a press of Start is still dropped.
    void boxOverBox()
    {
        WindowFixture f;
        f.tick(f.checkBox(3));
        f.tick(f.checkBox(3));
        EditingSession *session = EditingSession::of(&f.form());
        QStringList seen;
        int opened = 0;
        QTimer inner;
        QWidget *outer = nullptr;
        // The answerer's own timer does not fire again while it waits in the
        // first box: the second box is answered by a timer of its own.
        QObject::connect(&inner, &QTimer::timeout, &inner, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box && box != outer) {
                ++opened;
                box->button(QMessageBox::Ok)->click();
            }
        });
        f.boxes.whileOpen = [&] {
            if (outer)
                return;
            outer = QApplication::activeModalWidget();
            ++opened;
            inner.start(20ms);
            pressAccessibly(f.checkBox(1)); // table ticked again
            pressAccessibly(f.checkBox(1)); // no kind: the second box, answered inside
            inner.stop();
            seen << QStringLiteral("under the first box: ") + stateName(*session);
            QSignalSpy clicked(f.button(1), &QAbstractButton::clicked);
            pressAccessibly(f.button(1));
            QVERIFY(QTest::qWaitFor([&] { return clicked.size() == 1; }));
            seen << QStringLiteral("pressed: ") + stateName(*session);
        };
        f.tick(f.checkBox(1));
        f.tick(f.checkBox(2));
        QTRY_VERIFY(opened >= 2);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY2(f.button(1)->isEnabled(), qPrintable(seen.join(u", "))); // Start did not run under the box
        QCOMPARE(seen, (QStringList{QStringLiteral("under the first box: Message"), QStringLiteral("pressed: Message")}));
        QTRY_VERIFY(f.form().isActiveWindow());
    }

    // The child types a table bound out of range; while its box is open an
    // assistive technology writes the other bound. The check of the first
    // bound goes on after its box and must not read the unchecked text.
    void otherBoundWrittenDuringBox()
    {
        WindowFixture f;
        f.click(f.edit(66));
        typeOver(f, QStringLiteral("30"));
        bool written = false;
        f.boxes.whileOpen = [&] {
            if (std::exchange(written, true))
                return;
            QLineEdit *upper = f.edit(65);
            QAccessible::queryAccessibleInterface(upper)->editableTextInterface()->replaceText(
                0, upper->text().size(), QStringLiteral("0"));
        };
        f.click(f.edit(67));
        QTRY_VERIFY(written);
        QTRY_VERIFY(f.boxes.texts.size() >= 2);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        // The bound's own box, then the other bound's: never "crossed" for a
        // text nobody had checked.
        QCOMPARE(f.boxes.texts.first(), QStringLiteral("Hodnota musí být číslo 1 - 20."));
        QCOMPARE(f.boxes.texts.at(1), QStringLiteral("Hodnota musí být číslo 1 - 20."));
    }

    // Text written into a bound while another field's box is open waits,
    // hidden behind the text last checked in that bound: the one the child
    // checked there, not the bound's first.
    void setAsideBehindLastChecked()
    {
        WindowFixture f;
        QLineEdit *upper = f.edit(65);
        f.click(upper);
        typeOver(f, QStringLiteral("15"));
        f.key(Qt::Key_Return);
        f.click(f.edit(66));
        typeOver(f, QStringLiteral("30"));
        QString shown;
        f.boxes.whileOpen = [&] {
            if (!shown.isNull())
                return;
            QAccessible::queryAccessibleInterface(upper)->editableTextInterface()->replaceText(
                0, upper->text().size(), QStringLiteral("0"));
            shown = upper->text();
        };
        f.click(f.edit(67));
        QTRY_VERIFY(!shown.isNull());
        QCOMPARE(shown, QStringLiteral("15"));
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestSessionCorners)
#include "tst_sessioncorners.moc"
