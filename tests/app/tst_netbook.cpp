// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen smaller than its design, a netbook's 800 x 480 (run
// on a virtual X server of that size): it shows what fits and scrolls, and
// the control the child is in lies wholly in view wherever the keyboard
// takes the child, down the sheet and back up to Konec.

#include "support/windowfixture.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Whether the child sees the whole control: each of its corners lies in the
// window, and there the window shows the control itself, not a scroll bar
// or what lies beside.
bool wholyInView(QWidget *window, const QWidget *control)
{
    const QRect at(control->mapTo(window, QPoint()), control->size());
    for (const QPoint corner : {at.topLeft(), at.topRight(), at.bottomLeft(), at.bottomRight()}) {
        if (!window->rect().contains(corner))
            return false;
        const QWidget *shown = window->childAt(corner);
        if (!shown || (shown != control && !control->isAncestorOf(shown)))
            return false;
    }
    return true;
}

// What brings the focus, or the view, to where the child may not see it.
enum class Deed {
    ArrowsAndPageDown, // keys the field leaves unused, which a scroll area would scroll by
    ClickOnHalfHiddenRow,
    RejectedAnswerLeftBehind, // the program sends the child back to a row scrolled out of view
};

} // namespace

class TestNetbook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyboardWalkKeepsTheChildInView();
    void theFocusedRowStaysInView_data();
    void theFocusedRowStaysInView();
    void tabGoesRoundVisibleControlsOnly();
};

void TestNetbook::keyboardWalkKeepsTheChildInView()
{
    WindowFixture f;
    TForm1 &form = f.form();
    QVERIFY2(form.width() < TForm1::designedSize.width() && form.height() < TForm1::designedSize.height(),
             "the screen has room for the whole window");

    f.click(f.button(1));
    for (int row = 1; row <= 64; ++row) {
        QCOMPARE(f.focusName(), QStringLiteral("Edit%1").arg(row));
        QVERIFY2(wholyInView(&form, f.edit(row)), qPrintable(f.focusName()));
        f.type(QStringLiteral("1"));
        f.key(Qt::Key_Tab);
    }
    // From the foot of the last column back up to Konec, above the rows.
    QCOMPARE(f.focusName(), QStringLiteral("Button2"));
    QVERIFY(wholyInView(&form, f.button(2)));

    f.key(Qt::Key_Space);
    QVERIFY(f.label(70)->text().contains(QStringLiteral("Počet chyb")));
    QVERIFY2(wholyInView(&form, f.focus()), qPrintable(f.focusName()));
    QVERIFY(f.boxes.texts.isEmpty());
}

void TestNetbook::theFocusedRowStaysInView_data()
{
    QTest::addColumn<Deed>("deed");
    QTest::addColumn<QString>("focused");
    QTest::newRow("arrows and PageDown in a row") << Deed::ArrowsAndPageDown << "Edit1";
    QTest::newRow("a click on a row half out of view") << Deed::ClickOnHalfHiddenRow << "Edit16";
    QTest::newRow("a rejected answer, its row scrolled away") << Deed::RejectedAnswerLeftBehind << "Edit16";
}

void TestNetbook::theFocusedRowStaysInView()
{
    QFETCH(Deed, deed);
    QFETCH(QString, focused);

    WindowFixture f;
    TForm1 &form = f.form();
    auto *area = form.findChild<QScrollArea *>();
    QVERIFY2(area, "the screen has room for the whole window");
    QScrollBar *bar = area->verticalScrollBar();
    f.click(f.button(1));
    QCOMPARE(f.focusName(), QStringLiteral("Edit1"));
    // Row 16 is the foot of the first column, below the view at its top.
    QLineEdit *const foot = f.edit(16);
    QVERIFY(!wholyInView(&form, foot));

    switch (deed) {
    case Deed::ArrowsAndPageDown:
        for (int press = 0; press < 6; ++press)
            f.key(Qt::Key_Down);
        f.key(Qt::Key_PageDown);
        break;
    case Deed::ClickOnHalfHiddenRow:
        f.type(QStringLiteral("1"));
        // The child drags the scroll bar until the row's upper half shows,
        // and clicks there.
        bar->setValue(foot->mapTo(area->widget(), QPoint()).y() + foot->height() / 2 - area->viewport()->height());
        QVERIFY(!wholyInView(&form, foot));
        f.click(foot, QPoint(foot->width() / 2, foot->height() / 4));
        break;
    case Deed::RejectedAnswerLeftBehind:
        f.type(QStringLiteral("1"));
        bar->setValue(bar->maximum());
        f.click(foot);
        f.type(QStringLiteral("ab"));
        // Back up to the top, where the child clicks another row.
        bar->setValue(0);
        QVERIFY(!wholyInView(&form, foot));
        f.click(f.edit(2));
        QTRY_COMPARE(f.boxes.texts, QStringList{QStringLiteral("Hodnota musí být číslo.")});
        break;
    }
    QTRY_COMPARE(f.focusName(), focused);
    QVERIFY2(wholyInView(&form, f.focus()), qPrintable(f.focusName()));
}

void TestNetbook::tabGoesRoundVisibleControlsOnly()
{
    WindowFixture f;
    TForm1 &form = f.form();
    QWidget *const first = f.focus();
    QVERIFY(first);
    int presses = 0;
    do {
        f.key(Qt::Key_Tab);
        QWidget *focus = f.focus();
        QVERIFY(focus);
        // On a control, not on the scroll area or what holds the controls.
        QVERIFY2(!focus->findChild<QPushButton *>(QStringLiteral("Button1")), qPrintable(f.focusName()));
        QVERIFY2(wholyInView(&form, focus), qPrintable(f.focusName()));
        QVERIFY2(++presses < 200, "Tab never comes back round");
    } while (f.focus() != first);
}

QTEST_MAIN(TestNetbook)
#include "tst_netbook.moc"
