// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen smaller than its design, a netbook's 800 x 480 (run
// on a virtual X server of that size): it shows what fits and scrolls, and
// the control the child is in lies wholly in view wherever the keyboard
// takes the child, down the sheet and back up to Konec.

#include "support/windowfixture.h"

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

} // namespace

class TestNetbook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyboardWalkKeepsTheChildInView();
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

QTEST_MAIN(TestNetbook)
#include "tst_netbook.moc"
