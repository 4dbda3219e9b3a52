// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/colors.h"
#include "app/conversions.h"
#include "app/editfield.h"
#include "app/editingsession.h"
#include "app/guard.h"
#include "app/messagebox.h"
#include "app/picturebox.h"
#include "app/placement.h"
#include "app/runtime.h"
#include "app/startup.h"
#include "app/weblink.h"
#include "support/exercises.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

// Receives the web addresses that the program asks the desktop to open.
// A small window of the layer's own controls: two fields, a button, a check
// box, a label and a picture.
struct LayerWindow
{
    // Builds, shows and activates the window, then waits until field a has the focus, so each test
    // starts with a as the field being edited. The positions set here matter to click(), which
    // aims at a control's geometry.
    LayerWindow()
    {
        window.setGeometry(100, 100, 400, 200);
        auto *session = new EditingSession(&window);
        a = new EditField(&window);
        a->setObjectName(QStringLiteral("a"));
        a->setGeometry(10, 10, 80, 25);
        b = new EditField(&window);
        b->setObjectName(QStringLiteral("b"));
        b->setGeometry(100, 10, 80, 25);
        button = new QPushButton(QStringLiteral("OK"), &window);
        button->setGeometry(200, 10, 80, 25);
        box = new QCheckBox(&window);
        box->setGeometry(300, 10, 20, 20);
        label = new QLabel(QStringLiteral("label"), &window);
        label->setGeometry(10, 60, 80, 20);
        picture = new PictureBox(QStringLiteral(":/pictures/logo.png"), PictureBox::Drawing::Unscaled, &window);
        picture->setGeometry(100, 60, 20, 20);
        // Just the two fields are adopted. The button and the check box are left out of the
        // session, so a click on them shows how ordinary Qt controls end the editing of a field.
        session->adopt(a);
        session->adopt(b);
        session->finishOnPress(label);
        // Unlike the label, the picture hands over a callback that performs its click.
        // pictureClickAfterABox() counts that this path gives one clicked signal and not two.
        session->finishOnPress(picture, [this] { picture->click(); });
        window.show();
        window.activateWindow();
        // Qt gives a widget the real focus only in an active window, so the wait must come before
        // setFocus(); otherwise the focus check below would depend on the window manager's speed.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        a->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), a);
    }
    // Clicks at a point in w's own coordinates. The default (-1, -1) marks "no point given" and
    // becomes the centre, so for a field of 80 x 25 the click lands near (39, 12).
    void click(QWidget *w, QPoint at = QPoint(-1, -1))
    {
        if (at == QPoint(-1, -1))
            at = w->rect().center();
        // The event goes to the native window and not to the widget, so Qt itself finds the
        // control under the point and moves the focus as it would for a real mouse. mapTo() needs
        // w to be a descendant of the window.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, w->mapTo(&window, at));
        // Runs what the click has posted, so that callers can check most results at once. Work
        // that takes longer still needs a QTRY_ macro in the test.
        QApplication::processEvents();
    }
    // Sends the key to the window, from where Qt passes it to whichever widget has the focus; a
    // test must therefore know where the focus is before calling this.
    void key(Qt::Key k, Qt::KeyboardModifiers m = {})
    {
        QTest::keyClick(window.windowHandle(), k, m);
        QApplication::processEvents();
    }

    // Held by value: when a LayerWindow goes out of scope the window closes and deletes its child
    // widgets, and the pointers below end with it.
    QWidget window;
    EditField *a, *b;
    QPushButton *button;
    QCheckBox *box;
    QLabel *label;
    PictureBox *picture;
};

// Qt Test runs the private slots in the order they are declared here, and calls a slot ending in
// _data first to fill the rows for the slot of the same name. Moving a declaration therefore
// changes the order of the run.
class TestWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Where the window opens, and that it keeps its size and stays on view.
    void placement_data();
    void placement();
    void windowStaysNormal_data();
    void windowStaysNormal();
    // The icon taskbars show: the theme's one for the program, else its own.
    void iconFromTheThemeOrItsOwn();
    // Drawn smaller where the desktop's scale makes the window larger than
    // its screen.
    void fittingFactor_data();
    void fittingFactor();
    void drawnSmallerToFit();
    // The layer over Qt.
    void editingDoneOnEnterRelease();
    void editingDoneOnLeaving_data();
    void editingDoneOnLeaving();
    void noEditingDoneWhenTheWindowGoesInactive();
    void noEditingDoneWhenTheProgramHidesTheField();
    void handlerKeepsTheFocusInItsField();
    void clickAfterABoxStillRunsOnce_data();
    void clickAfterABoxStillRunsOnce();
    void pictureClickAfterABox();
    void focusOnHiddenOrDisabledIsAnError();
    void escapedErrorShowsTheErrorBox();

    // The window.
    void idleStateAfterStartUp();
    void placesOfControls_data();
    void placesOfControls();
    void fieldsLieAboveLabels();
    void fontsAndPictures();
    void backgroundDrawnWithoutSeams_data();
    void backgroundDrawnWithoutSeams();
    void screenReaderNames_data();
    void screenReaderNames();
    void captionsLabelTheRangeFields();
    void tabOrderWhileIdle();
    void clickOnACaptionDoesNotTick();
    void logoOpensTheWebSite();
    void logoClickCommitsTheAnswerFirst();
    void startFillsTheSheet_data();
    void startFillsTheSheet();
    void tabMovesDownTheColumns();

    // Last: once the program is told to end, no later event loop runs.
    void cancelInTheErrorBoxEndsTheProgram();
};

// Follows one Enter through its two halves: the press leaves the count at 0, the release raises it
// to 1, and the focus stays in the field. Press and release are sent separately because a combined
// key click would hide which half counts.
void TestWindow::editingDoneOnEnterRelease()
{
    LayerWindow w;
    QSignalSpy done(w.a, &EditField::editingDone);
    QTest::keyPress(w.window.windowHandle(), Qt::Key_Return);
    QCOMPARE(done.count(), 0);
    QTest::keyRelease(w.window.windowHandle(), Qt::Key_Return);
    QCOMPARE(done.count(), 1);
    QCOMPARE(QApplication::focusWidget(), w.a);
    // A release without its press (the press went elsewhere) is no Enter.
    QTest::keyRelease(w.window.windowHandle(), Qt::Key_Enter);
    QCOMPARE(done.count(), 1);
}

// Each row names one way out of field a; editingDoneOnLeaving() turns the name into the action. A
// name it doesn't know falls to its last branch, which is how "program" gets there.
void TestWindow::editingDoneOnLeaving_data()
{
    QTest::addColumn<QString>("how");
    QTest::addRow("tab") << "tab";
    QTest::addRow("backtab") << "backtab";
    QTest::addRow("click on a field") << "field";
    QTest::addRow("click on a button") << "button";
    QTest::addRow("press on a label") << "label";
    QTest::addRow("press on a picture") << "picture";
    QTest::addRow("program") << "program";
}

// Leaves field a in the row's way and expects one signal from a and none from b. The zero for b
// matters where b receives the focus: being entered must not count as being edited.
void TestWindow::editingDoneOnLeaving()
{
    QFETCH(QString, how);
    LayerWindow w;
    QSignalSpy doneA(w.a, &EditField::editingDone);
    QSignalSpy doneB(w.b, &EditField::editingDone);
    if (how == u"tab")
        w.key(Qt::Key_Tab);
    else if (how == u"backtab")
        w.key(Qt::Key_Backtab, Qt::ShiftModifier);
    else if (how == u"field")
        w.click(w.b);
    else if (how == u"button")
        w.click(w.button);
    else if (how == u"label")
        w.click(w.label);
    else if (how == u"picture")
        w.click(w.picture);
    else
        focusControl(w.b);
    QCOMPARE(doneA.count(), 1);
    QCOMPARE(doneB.count(), 0);
    // A label takes no focus when pressed, yet the press finishes the editing. So for these two
    // rows the signal comes although the focus never leaves a.
    if (how == u"label" || how == u"picture")
        QCOMPARE(QApplication::focusWidget(), w.a);
}

// Takes the activation away twice, first by a message box and then by a second window, and expects
// no signal from either. The final Tab proves that the field was not silently marked as left: the
// count goes from 0 to 1.
void TestWindow::noEditingDoneWhenTheWindowGoesInactive()
{
    LayerWindow w;
    QSignalSpy done(w.a, &EditField::editingDone);
    BoxAnswerer boxes;
    showMessage(&w.window, QStringLiteral("hello"));
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("hello")});
    // The focus comes back only once the window is active again after the box, which the window
    // system may report late, hence the repeated check.
    QTRY_COMPARE(QApplication::focusWidget(), w.a);

    QWidget other;
    other.setGeometry(600, 100, 100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    w.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QCOMPARE(done.count(), 0);
    // The field still counts as entered: leaving it now is editing done.
    w.key(Qt::Key_Tab);
    QCOMPARE(done.count(), 1);
}

// Covers the two ways a program can take the focus from a field without the user leaving it:
// disabling it and hiding it. Qt moves the focus away by itself in both cases, and neither may
// look like finished editing.
void TestWindow::noEditingDoneWhenTheProgramHidesTheField()
{
    LayerWindow w;
    QSignalSpy doneA(w.a, &EditField::editingDone);
    QSignalSpy doneB(w.b, &EditField::editingDone);
    w.a->setEnabled(false);
    // Makes sure the focus really left the disabled field; without that, the zero count for a
    // would prove nothing.
    QVERIFY(QApplication::focusWidget() != w.a);
    w.b->setFocus();
    w.b->hide();
    QCOMPARE(doneA.count(), 0);
    QCOMPARE(doneB.count(), 0);
}

// The handler sends the focus back to a while it is on its way elsewhere. Tab and the click on b
// each raise doneA by one, giving 2, and b must stay silent although the focus was heading for it.
void TestWindow::handlerKeepsTheFocusInItsField()
{
    LayerWindow w;
    QSignalSpy doneB(w.b, &EditField::editingDone);
    int doneA = 0;
    // The connections below hang on this object. It is declared last, so it is destroyed first and
    // cuts them before the variables the lambda refers to, and the window, go away.
    QObject context;
    QObject::connect(w.a, &EditField::editingDone, &context, [&] {
        ++doneA;
        focusControl(w.a);
    });
    w.key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.a);
    w.click(w.b);
    QCOMPARE(QApplication::focusWidget(), w.a);
    QCOMPARE(doneA, 2);
    QCOMPARE(doneB.count(), 0);
    // A clicked button still runs its click, and the focus stays.
    QSignalSpy clicked(w.button, &QPushButton::clicked);
    w.click(w.button);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(QApplication::focusWidget(), w.a);
}

void TestWindow::clickAfterABoxStillRunsOnce_data()
{
    QTest::addColumn<bool>("checkBox");
    QTest::addRow("push button") << false;
    QTest::addRow("check box") << true;
}

// The press on the target takes the focus from a, whose handler opens a message box in the middle
// of the click. The click must survive that: it runs once, leaves the button up, and the focus
// ends in a.
void TestWindow::clickAfterABoxStillRunsOnce()
{
    QFETCH(bool, checkBox);
    LayerWindow w;
    BoxAnswerer boxes;
    QObject context;
    QObject::connect(w.a, &EditField::editingDone, &context, [&] {
        showMessage(&w.window, QStringLiteral("wrong"));
        focusControl(w.a);
    });
    QAbstractButton *target = checkBox ? static_cast<QAbstractButton *>(w.box) : w.button;
    QSignalSpy clicked(target, &QAbstractButton::clicked);
    if (checkBox) {
        // The check box is clicked at the point checkBoxIndicator() returns, not at the default
        // centre used for the push button.
        w.click(w.box, checkBoxIndicator(w.box));
    } else {
        w.click(w.button);
    }
    // The click may arrive only after the box has closed, so the first check waits for it. The
    // further 20 ms give a second, unwanted click time to turn up before the count is compared
    // again.
    QTRY_COMPARE(clicked.count(), 1);
    QTest::qWait(20);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(boxes.texts.size(), 1);
    // A button whose release was swallowed by the message box would stay drawn as pressed; this
    // catches that.
    QVERIFY(!target->isDown());
    QCOMPARE(QApplication::focusWidget(), w.a);
    if (checkBox)
        QVERIFY(w.box->isChecked());
    // The next click is an ordinary one.
    QObject::disconnect(w.a, nullptr, &context, nullptr);
    w.click(target);
    QCOMPARE(clicked.count(), 2);
}

// The same interrupted click for the picture, whose clicked signal comes through the session's
// callback. Here the handler doesn't return the focus, so just the one click and the one box are
// checked.
void TestWindow::pictureClickAfterABox()
{
    LayerWindow w;
    BoxAnswerer boxes;
    QObject context;
    QObject::connect(w.a, &EditField::editingDone, &context,
                     [&] { showMessage(&w.window, QStringLiteral("wrong")); });
    QSignalSpy clicked(w.picture, &PictureBox::clicked);
    w.click(w.picture);
    QTRY_COMPARE(clicked.count(), 1);
    QTest::qWait(20);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(boxes.texts.size(), 1);
}

// Tries focusControl() on a hidden field in the first round and on a disabled button in the
// second. Both must throw, and the focus must still be in a afterwards, so a failed call may not
// move it.
void TestWindow::focusOnHiddenOrDisabledIsAnError()
{
    LayerWindow w;
    for (bool hide : {true, false}) {
        if (hide)
            w.b->hide();
        else
            w.button->setEnabled(false);
        try {
            focusControl(hide ? static_cast<QWidget *>(w.b) : w.button);
            // Reached only if focusControl() returns normally, so a missing exception fails the
            // test instead of passing unnoticed.
            QFAIL("no error");
        } catch (const AppError &e) {
            QCOMPARE(e.message(), QStringLiteral("Cannot focus a disabled or invisible window"));
        }
    }
    QCOMPARE(QApplication::focusWidget(), w.a);
}

// strToInt() throws inside a handler wrapped by guarded(), which must end the handler, show the
// message and let the program go on. "after" is never recorded, so the second click brings the
// list to two entries, both "before".
void TestWindow::escapedErrorShowsTheErrorBox()
{
    LayerWindow w;
    BoxAnswerer boxes;
    QStringList steps;
    QObject context;
    QObject::connect(w.button, &QPushButton::clicked, &context, guarded(&w.window, [&] {
                         steps << QStringLiteral("before");
                         strToInt(QStringLiteral("1x"));
                         steps << QStringLiteral("after");
                     }));
    w.click(w.button);
    QCOMPARE(steps, QStringList{QStringLiteral("before")});
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("\"1x\" is an invalid integer")});
    // OK goes on: the window still takes input.
    w.click(w.button);
    QCOMPARE(steps.size(), 2);
}

// Answers the error box with Cancel and checks that the running event loop ends with code 1. The
// error is thrown from a timer of 0 ms so that it happens inside program.exec(), where there is a
// loop to end.
void TestWindow::cancelInTheErrorBoxEndsTheProgram()
{
    LayerWindow w;
    BoxAnswerer boxes;
    boxes.answer = QMessageBox::Cancel;
    QEventLoop program;
    QTimer::singleShot(0, &w.window, guarded(&w.window, [] { throw AppError(QStringLiteral("broken")); }));
    QCOMPARE(program.exec(), 1);
    QCOMPARE(boxes.texts, QStringList{QStringLiteral("broken")});
}

// Pins down the whole window before the first click, as the other tests of the form start from
// this state.
void TestWindow::idleStateAfterStartUp()
{
    WindowFixture f;
    TForm1 &form = f.form();
    QCOMPARE(form.windowTitle(), QStringLiteral("Cifrátor v.1.0"));
    QCOMPARE(form.geometry(), QRect(275, 120, 1014, 563));
    // Equal minimum and maximum sizes are what keep the user from resizing the window; the
    // geometry above alone would not show that.
    QCOMPARE(form.minimumSize(), QSize(1014, 563));
    QCOMPARE(form.maximumSize(), QSize(1014, 563));
    QVERIFY(form.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));

    QVERIFY(f.button(1)->isEnabled());
    QVERIFY(!f.button(2)->isEnabled());
    QCOMPARE(f.focusName(), QStringLiteral("Button1"));
    QVERIFY(f.checkBox(1)->isChecked() && f.checkBox(2)->isChecked() && !f.checkBox(3)->isChecked());
    // The numbering runs against the meaning: Edit66 is the lower bound of the table and Edit65
    // the upper one, so the sheet starts out with 1 to 20. Edit67 is the limit for sums.
    QCOMPARE(f.edit(66)->text(), QStringLiteral("1"));
    QCOMPARE(f.edit(65)->text(), QStringLiteral("20"));
    QCOMPARE(f.edit(67)->text(), QStringLiteral("200"));
    for (int n : {65, 66, 67})
        QVERIFY(f.edit(n)->isEnabled());
    for (int n : {65, 66, 75, 77})
        QVERIFY(f.label(n)->isEnabled() && f.label(n)->isVisible());
    for (int row = 1; row <= 64; ++row) {
        QVERIFY(f.label(row)->text().isEmpty());
        // isHidden() asks whether the control itself was hidden, while isVisible() also depends on
        // its parents. Text is compared as well, so that no old answer can appear once the fields
        // are shown.
        QVERIFY(f.edit(row)->isHidden());
        QVERIFY(f.edit(row)->text().isEmpty());
    }
    QVERIFY(f.label(70)->text().isEmpty() && f.label(70)->isVisible());
    QCOMPARE(f.label(71)->text(), QStringLiteral("Label71"));
    // Label76 holds the mode number. With the first two boxes ticked it is 3, the mode whose
    // operators in startFillsTheSheet_data() are those of modes 1 and 2 together.
    QCOMPARE(f.label(76)->text(), QStringLiteral("3"));
    QCOMPARE(f.label(68)->text(), QStringLiteral("0"));
    for (int n : {67, 68, 69, 71, 72, 73, 76})
        QVERIFY(f.label(n)->isHidden());
    // The timer exists from the start with its interval of 1000 ms but must not run until a sheet
    // is begun; startFillsTheSheet() checks that it does then.
    QVERIFY(!f.control<QTimer>(QStringLiteral("Timer1"))->isActive());
    QCOMPARE(f.control<QTimer>(QStringLiteral("Timer1"))->interval(), 1000);
    auto *memo = f.control<QPlainTextEdit>(QStringLiteral("Memo1"));
    QVERIFY(memo->toPlainText().isEmpty() && memo->isReadOnly());
}

void TestWindow::placesOfControls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");

    // The answer rows stand in four columns of 16, 28 pixels apart: Edit1 is at y 72 and Edit16 at
    // 72 + 15 * 28 = 492, then Edit17 starts the next column at 72 again. The rows picked here are
    // mostly the ends of columns and places off that grid.
    QTest::newRow("Label1") << "Label1" << QRect(11, 76, 90, 19);
    QTest::newRow("Edit1") << "Edit1" << QRect(100, 72, 35, 27);
    QTest::newRow("Edit16") << "Edit16" << QRect(100, 492, 35, 27);
    QTest::newRow("Label17") << "Label17" << QRect(139, 76, 90, 19);
    QTest::newRow("Edit17") << "Edit17" << QRect(228, 72, 35, 27);
    QTest::newRow("Label36") << "Label36" << QRect(268, 158, 90, 19);
    QTest::newRow("Edit36") << "Edit36" << QRect(357, 156, 35, 27);
    QTest::newRow("Label52") << "Label52" << QRect(396, 158, 90, 19);
    QTest::newRow("Edit64") << "Edit64" << QRect(485, 492, 35, 27);
    QTest::newRow("Button1") << "Button1" << QRect(420, 31, 75, 25);
    QTest::newRow("Button2") << "Button2" << QRect(549, 31, 75, 25);
    QTest::newRow("Edit65") << "Edit65" << QRect(187, 9, 29, 23);
    QTest::newRow("Edit66") << "Edit66" << QRect(138, 9, 27, 23);
    QTest::newRow("Edit67") << "Edit67" << QRect(184, 34, 32, 23);
    QTest::newRow("Memo1") << "Memo1" << QRect(536, 72, 464, 447);
    QTest::newRow("CheckBox1") << "CheckBox1" << QRect(24, 11, 20, 19);
    QTest::newRow("CheckBox2") << "CheckBox2" << QRect(24, 36, 20, 19);
    QTest::newRow("CheckBox3") << "CheckBox3" << QRect(227, 36, 20, 19);
    // The background is larger than the window, 1016 x 590 against 1014 x 563, so its right and
    // bottom edges are cut off.
    QTest::newRow("Image1") << "Image1" << QRect(0, 0, 1016, 590);
    QTest::newRow("Image2") << "Image2" << QRect(862, 7, 147, 47);
    QTest::newRow("Label68") << "Label68" << QRect(475, 11, 24, 18);
}

// Compares one control with its design place at full size, then at 0.75, then at full size again.
void TestWindow::placesOfControls()
{
    QFETCH(QString, name);
    QFETCH(QRect, place);
    WindowFixture f;
    QWidget *w = f.control(name);
    QVERIFY(w);
    QCOMPARE(w->geometry(), place);

    // Drawn smaller to fit a screen, every place keeps its proportions, to
    // the pixel; and back at full size, the design's places come back.
    f.form().fitToScreen(0.75);
    const QRect small = w->geometry();
    // Allows one pixel for rounding. A field 35 wide becomes 26.25 at 0.75, so 26 and 27 both
    // pass.
    const auto near = [](int drawn, qreal design) { return std::abs(drawn - design) <= 1; };
    QVERIFY2(near(small.x(), place.x() * 0.75) && near(small.y(), place.y() * 0.75)
                 && near(small.width(), place.width() * 0.75) && near(small.height(), place.height() * 0.75),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(small.x()).arg(small.y()).arg(small.width()).arg(small.height())));
    // The places must come back exactly, not just nearly. Working back from the shrunken, rounded
    // places could miss by a pixel.
    f.form().fitToScreen(1);
    QCOMPARE(w->geometry(), place);
}

// Follows a whole sheet at three quarters of the size and then returns to full size. Unlike
// placesOfControls(), it looks at fonts, at labels that size themselves to their text, and at the
// drawn window.
void TestWindow::drawnSmallerToFit()
{
    WindowFixture f;
    const QString caption = f.label(66)->text();
    const int captionWidth = f.label(66)->width();
    f.form().fitToScreen(0.75);
    // 1014 * 0.75 is 760.5 and 563 * 0.75 is 422.25, so the size is rounded to the nearest pixel:
    // 761 x 422.
    QCOMPARE(f.form().size(), QSize(761, 422));
    // Fonts, the letters set closer and self-sizing captions shrink alike.
    QCOMPARE(QFontInfo(f.label(1)->font()).pixelSize(), 12);
    QCOMPARE(QFontInfo(f.edit(64)->font()).pixelSize(), 12);
    // The button is compared with the application's font, not with a fixed number, because that
    // font differs between desktops.
    QVERIFY(QFontInfo(f.button(1)->font()).pointSizeF() < QFontInfo(QApplication::font()).pointSizeF());
    QCOMPARE(f.label(66)->text(), caption);
    // The width of a self-sizing label follows from its letters, and these are rounded one by one,
    // so it may be two pixels off the exact three quarters.
    QVERIFY2(std::abs(f.label(66)->width() - captionWidth * 0.75) <= 2, qPrintable(QString::number(f.label(66)->width())));

    // A sheet at that size: the result line takes its text's size, and the
    // rows are marked.
    f.click(f.button(1));
    // Start puts the focus into Edit1, so the typed answer to the first exercise lands there.
    // Being right, it is marked lime once Konec is clicked; the other 63 fields stay empty.
    f.type(QString::number(*expectedAnswer(f.label(1)->text())));
    f.click(f.button(2));
    QCOMPARE(colors::background(f.edit(1)), colors::lime);
    // A label narrower than its size hint would cut off the result text, and one reaching below
    // the form would be hidden by its edge.
    QVERIFY(f.label(70)->width() >= f.label(70)->sizeHint().width());
    QVERIFY(f.label(70)->geometry().bottom() < f.form().height());
    // The logo is drawn at the window's size.
    const QImage shot = f.form().grab().toImage();
    QCOMPARE(shot.size(), QSize(761, 422));
    const QRect logo = f.control(QStringLiteral("Image2"))->geometry();
    QVERIFY(logo.right() < shot.width());

    f.form().fitToScreen(1);
    QCOMPARE(f.form().size(), QSize(1014, 563));
    QCOMPARE(QFontInfo(f.label(1)->font()).pixelSize(), 16);
    QCOMPARE(f.label(66)->width(), captionWidth);
}

// Rows for the factor by which the window is shrunk. The space left is the available area less the
// frame, and the smaller of the two ratios, width and height, decides; the result never exceeds 1.
void TestWindow::fittingFactor_data()
{
    QTest::addColumn<QSize>("available"); // in Qt's pixels
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<qreal>("desktopScale");
    QTest::addColumn<qreal>("factor");

    const QMargins openbox(1, 20, 1, 1);
    QTest::newRow("fits at 100 %") << QSize(1920, 1080) << openbox << 1.0 << 1.0;
    QTest::newRow("fits at 150 %") << QSize(1280, 720) << openbox << 1.5 << 1.0;
    // 1366 x 768 at 150 %: as high as the area and frame allow.
    QTest::newRow("too high") << QSize(910, 511) << openbox << 1.5 << (511.0 - 21) / 563;
    // 1920 x 1080 at 200 %.
    QTest::newRow("too high at 200 %") << QSize(960, 540) << QMargins(1, 13, 1, 1) << 2.0 << (540.0 - 14) / 563;
    // Here the height has room to spare, so the width alone decides: 800 / 1014 is about 0.79.
    QTest::newRow("too wide") << QSize(800, 1000) << QMargins() << 1.5 << 800.0 / 1014;
    // Never below the design's own size on the screen.
    QTest::newRow("a netbook at 200 %") << QSize(512, 280) << openbox << 2.0 << 0.5;
    // The height falls short, 539 / 563, but at a scale of 1 the lower limit is 1 as well, so the
    // window isn't shrunk.
    QTest::newRow("a netbook at 100 %") << QSize(1024, 560) << openbox << 1.0 << 1.0;
    QTest::newRow("no area known") << QSize() << QMargins() << 2.0 << 1.0;
}

void TestWindow::fittingFactor()
{
    QFETCH(QSize, available);
    QFETCH(QMargins, frame);
    QFETCH(qreal, desktopScale);
    QFETCH(qreal, factor);
    // The leading :: is needed because this test has the same name as the function it checks and
    // would otherwise hide it.
    QCOMPARE(::fittingFactor(QSize(1014, 563), frame, available, desktopScale), factor);
}

// childAt() returns the topmost visible child at a point, so points shared by two controls tell
// which of them lies above and would get a click there.
void TestWindow::fieldsLieAboveLabels()
{
    WindowFixture f;
    // Hidden controls are passed over by childAt(), so Edit1 can be found only after the start.
    f.click(f.button(1)); // shows the answer fields
    // Label75's caption reaches Edit67, a label overlaps its row's field by a
    // pixel, and the background lies under everything.
    QCOMPARE(f.form().childAt(185, 40), f.edit(67));
    // Label1 covers x 11 to 100 and Edit1 begins at x 100, so this is the one column of pixels
    // they share.
    QCOMPARE(f.form().childAt(100, 80), static_cast<QWidget *>(f.edit(1)));
    QCOMPARE(f.form().childAt(1005, 550)->objectName(), QStringLiteral("Image1"));
    QCOMPARE(f.form().childAt(900, 20)->objectName(), QStringLiteral("Image2"));
}

// Checks the fonts of a few controls, then the two pictures, then how the background is drawn.
void TestWindow::fontsAndPictures()
{
    WindowFixture f;
    for (const QString &name : {QStringLiteral("Label1"), QStringLiteral("Edit64"), QStringLiteral("Label70"),
                                QStringLiteral("Label66"), QStringLiteral("Label74")}) {
        const QFont font = f.control(name)->font();
        QCOMPARE(font.pixelSize(), 16);
        // Label66 and Label74 are the plain ones of this list; Label1, Edit64 and Label70 must be
        // bold.
        QCOMPARE(font.bold(), !name.startsWith(QStringLiteral("Label6")) && name != u"Label74");
        const QString family = QFontInfo(font).family();
        // Liberation Sans has the same letter widths as Arial and commonly replaces it on Linux,
        // so the layout holds with either.
        QVERIFY2(family == u"Arial" || family == u"Liberation Sans", qPrintable(family));
    }
    QCOMPARE(f.label(1)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    const QImage background = f.control<PictureBox>(QStringLiteral("Image1"))->picture();
    const QImage logo = f.control<PictureBox>(QStringLiteral("Image2"))->picture();
    QCOMPARE(background.size(), QSize(300, 200));
    QCOMPARE(logo.size(), QSize(137, 40));
    QVERIFY(logo.hasAlphaChannel());
    // A fully transparent corner shows that the logo kept its alpha channel with real use and will
    // not cover the background with a box.
    QCOMPARE(logo.pixelColor(0, 0).alpha(), 0);
    // The background is stretched over the whole window, not tiled: at the
    // bottom right, below the history, the window shows the picture's right
    // edge, where a tiling would show its middle again.
    const QImage shot = f.form().grab().toImage();
    QCOMPARE(shot.size(), QSize(1014, 563));
    // Right of and below the history, which ends at x 1000 and y 519, so nothing but the
    // background is drawn here. Tiling would show the picture's pixel (108, 152), stretching one
    // near its bottom right corner.
    const QPoint at(1008, 552);
    const QColor drawn = shot.pixelColor(at);
    const QColor stretched =
        background.scaled(1016, 590, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(at);
    const QColor tiled = background.pixelColor(at.x() % background.width(), at.y() % background.height());
    // The difference between two colours is the largest one among red, green and blue.
    const auto step = [](const QColor &a, const QColor &b) {
        return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
    };
    QVERIFY2(step(drawn, stretched) <= 8, qPrintable(drawn.name() + u' ' + stretched.name()));
    // Together with the check above this needs the two expected colours to lie more than 16 apart
    // at this point. A new background picture without such a difference there would need another
    // point.
    QVERIFY2(step(drawn, tiled) > 24, qPrintable(drawn.name() + u' ' + tiled.name()));
}

void TestWindow::backgroundDrawnWithoutSeams_data()
{
    QTest::addColumn<QRect>("area");
    QTest::newRow("whole window") << QRect(0, 0, 1016, 590);
    QTest::newRow("part across bands") << QRect(13, 37, 500, 151);
    QTest::newRow("one line") << QRect(0, 64, 1016, 1);
}

// The background is painted band by band; any area of it must come out as
// one stretched drawing of the picture.
void TestWindow::backgroundDrawnWithoutSeams()
{
    QFETCH(QRect, area);
    WindowFixture f;
    auto *background = f.control<PictureBox>(QStringLiteral("Image1"));

    // The reference: the picture drawn once over the full size with smooth scaling. It needs the
    // same scaling hint as the widget's look, or the comparison would measure the scaling method
    // and not the seams.
    QImage whole(background->size(), QImage::Format_RGB32);
    QPainter painter(&whole);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(whole.rect(), background->picture());
    painter.end();

    QImage drawn(background->size(), QImage::Format_RGB32);
    // Anything the widget fails to paint stays black and so stands out as a large difference.
    // Without this the image's memory would hold undefined values.
    drawn.fill(Qt::black);
    // render() puts the top left of the region at the given offset, so passing the area's own
    // corner keeps widget and image coordinates equal. The flag leaves out the window background,
    // which could otherwise fill a gap.
    background->render(&drawn, area.topLeft(), QRegion(area), QWidget::DrawChildren);
    int worst = 0;
    // bottom() and right() of a QRect are the last row and column inside it, hence <=. The row
    // "one line" has top and bottom both at 64 and is still compared once.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb a = drawn.pixel(x, y), b = whole.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    }
    // A repaint of part of the picture may be one step of colour off the
    // whole drawing, as Qt's scaling starts at the repainted part's edge; a
    // seam or a band left out is far more.
    QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
}

void TestWindow::screenReaderNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("table box") << "CheckBox1" << "Násobilka od";
    QTest::newRow("sums box") << "CheckBox2" << "Sčítání a odčítání do";
    QTest::newRow("simpler box") << "CheckBox3" << "Jednodušší způsob";
    QTest::newRow("table from") << "Edit66" << "Násobilka od";
    QTest::newRow("table to") << "Edit65" << "Násobilka do";
    // The label of that field says only "do" on the screen.
    QTest::newRow("table to caption") << "Label65" << "Násobilka do";
    QTest::newRow("sum limit") << "Edit67" << "Sčítání a odčítání do";
    QTest::newRow("start") << "Button1" << "Start";
    QTest::newRow("finish") << "Button2" << "Konec";
    QTest::newRow("history") << "Memo1" << "Historie zkoušení";
}

// Asks Qt's accessibility interface for the name, the same way assistive programs get it, and not
// the control's visible text.
void TestWindow::screenReaderNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    WindowFixture f;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(f.control(control));
    QVERIFY(accessible);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

// A screen reader finds the caption beside each range field as its label.
void TestWindow::captionsLabelTheRangeFields()
{
    WindowFixture f;
    // The numbers of field and caption don't always match: Edit67 belongs to Label75. Exactly one
    // label is expected, as a second would be read out too.
    for (const auto &[field, caption] : {std::pair{65, 65}, std::pair{66, 66}, std::pair{67, 75}}) {
        const auto labels = QAccessible::queryAccessibleInterface(f.edit(field))->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0].first->object(), f.label(caption));
    }
}

void TestWindow::tabOrderWhileIdle()
{
    WindowFixture f;
    // The order follows neither the numbers nor the places on the screen, so it is written out.
    // Button2 is missing because it is disabled while idle.
    const QStringList forward = {QStringLiteral("Edit65"), QStringLiteral("Edit66"), QStringLiteral("Memo1"),
                                 QStringLiteral("CheckBox1"), QStringLiteral("Edit67"), QStringLiteral("CheckBox2"),
                                 QStringLiteral("CheckBox3"), QStringLiteral("Button1")};
    for (const QString &name : forward) {
        f.key(Qt::Key_Tab);
        QCOMPARE(f.focusName(), name);
    }
    // After the way forward the focus is on Button1, the last entry, so the way back starts one
    // before it, at index 6, and ends at index 0.
    for (qsizetype k = forward.size() - 2; k >= 0; --k) {
        f.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(f.focusName(), forward[k]);
    }
    // The range fields were entered and left several times with valid values, which may not bring
    // up any message.
    QVERIFY(f.boxes.texts.isEmpty());
}

// The captions beside the check boxes are separate labels. Clicking them must change neither a
// tick nor the mode number in Label76.
void TestWindow::clickOnACaptionDoesNotTick()
{
    WindowFixture f;
    for (int n : {66, 75, 77})
        f.click(f.label(n));
    QVERIFY(f.checkBox(1)->isChecked() && f.checkBox(2)->isChecked() && !f.checkBox(3)->isChecked());
    QCOMPARE(f.label(76)->text(), QStringLiteral("3"));
}

// UrlCatcher records the addresses, so the test can count them. The first part goes through clicks
// on the form, the second calls openWebAddress() directly.
void TestWindow::logoOpensTheWebSite()
{
    {
        const UrlCatcher catcher;
        WindowFixture f;
        // The pointer over the logo shows a hand, as over a link.
        QCOMPARE(f.control(QStringLiteral("Image2"))->cursor().shape(), Qt::PointingHandCursor);
        f.click(f.control(QStringLiteral("Image2")));
        QCOMPARE(catcher.opened.size(), 1);
        QVERIFY(catcher.opened[0].scheme().startsWith(QStringLiteral("http")));
        f.click(f.control(QStringLiteral("Image1")));
        QCOMPARE(catcher.opened.size(), 1);
        // A press on the logo that the child moves off it before letting go
        // opens nothing.
        const QRect logo = f.control(QStringLiteral("Image2"))->geometry();
        QTest::mousePress(f.form().windowHandle(), Qt::LeftButton, {}, logo.center());
        // The release is 10 pixels left of the logo and 10 below it. Qt still delivers it to the
        // widget that was pressed, so the widget itself must see that the pointer has gone.
        QTest::mouseRelease(f.form().windowHandle(), Qt::LeftButton, {}, logo.bottomLeft() + QPoint(-10, 10));
        QApplication::processEvents();
        QCOMPARE(catcher.opened.size(), 1);
    }

    // Nothing but a web address is ever opened.
    QVERIFY(!openWebAddress(QUrl(QStringLiteral("file:///etc/passwd"))));
    QVERIFY(!openWebAddress(QUrl(QStringLiteral("javascript:alert(1)"))));
    const UrlCatcher catcher;
    // The scheme is right but there is no host between the slashes, so checking the scheme alone
    // would not be enough to refuse it.
    QVERIFY(!openWebAddress(QUrl(QStringLiteral("http:///etc/passwd"))));
    QVERIFY(catcher.opened.isEmpty());
}

// A wrong answer is still in the field when the logo is clicked. The answer must be handled first,
// with its message, and the address opened only after that.
void TestWindow::logoClickCommitsTheAnswerFirst()
{
    const UrlCatcher catcher;
    WindowFixture f;
    f.click(f.button(1));
    f.type(QStringLiteral("ab"));
    // Starts at -1 so that a box that never opened can't be mistaken for one that opened before
    // any address, which gives 0.
    int openedWhenBoxShown = -1;
    f.boxes.whileOpen = [&] { openedWhenBoxShown = int(catcher.opened.size()); };
    f.click(f.control(QStringLiteral("Image2")));
    QCOMPARE(f.boxes.texts, QStringList{QStringLiteral("Hodnota musí být číslo.")});
    QCOMPARE(openedWhenBoxShown, 0);
    QTRY_COMPARE(catcher.opened.size(), 1);
    QCOMPARE(f.focusName(), QStringLiteral("Edit1"));
    // The refused text is cleared and the focus is kept in the same field, so the answer can be
    // typed again at once.
    QVERIFY(f.edit(1)->text().isEmpty());
}

// Each row gives a mode and the operators its exercises may use. Modes 11 to 13 have the same
// operators as 1 to 3.
void TestWindow::startFillsTheSheet_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("operators");
    QTest::addRow("mode 1") << 1 << ".:";
    QTest::addRow("mode 2") << 2 << "+-";
    QTest::addRow("mode 3") << 3 << ".:+-";
    QTest::addRow("mode 11") << 11 << ".:";
    QTest::addRow("mode 12") << 12 << "+-";
    QTest::addRow("mode 13") << 13 << ".:+-";
}

// Starts a sheet in the given mode and checks the locked settings, the running clock and every one
// of the 64 exercises.
void TestWindow::startFillsTheSheet()
{
    QFETCH(int, mode);
    QFETCH(QString, operators);
    WindowFixture f;
    f.chooseMode(mode);
    QCOMPARE(f.label(76)->text(), QString::number(mode));
    f.click(f.button(1));

    for (const char *name : {"Edit65", "Edit66", "Edit67", "Label65", "Label66", "Label75", "Label77",
                             "CheckBox1", "CheckBox2", "CheckBox3"})
        QVERIFY2(!f.control(QString::fromLatin1(name))->isEnabled(), name);
    QVERIFY(f.button(2)->isEnabled());
    QVERIFY(!f.button(1)->isEnabled());
    QVERIFY(f.control<QTimer>(QStringLiteral("Timer1"))->isActive());
    // Accepts 0 or 1 second, since the timer may already have ticked once on a slow machine before
    // the text is read.
    static const QRegularExpression line(QStringLiteral("^Celkový čas: 0:00:0[01]$"));
    QVERIFY2(line.match(f.label(70)->text()).hasMatch(), qPrintable(f.label(70)->text()));
    QCOMPARE(colors::fontColor(f.label(70)), colors::black);
    // Before the start this label still reads "Label71"; now its text must be a time.
    QVERIFY(parseTime(f.label(71)->text()));

    QSet<QChar> seen;
    for (int row = 1; row <= 64; ++row) {
        const QString text = f.label(row)->text();
        const auto m = exerciseForm().match(text);
        QVERIFY2(m.hasMatch() && text.size() <= 12, qPrintable(text));
        QVERIFY2(operators.contains(m.captured(2)), qPrintable(text));
        // expectedAnswer() must give a value for the text, so the exercise can be solved and not
        // merely have the right form.
        QVERIFY(expectedAnswer(text));
        seen.insert(m.captured(2).at(0));
        QVERIFY(f.edit(row)->isVisible());
        QVERIFY(f.edit(row)->text().isEmpty());
        QCOMPARE(colors::background(f.edit(row)), colors::white);
    }
    // Two different operators are enough even in modes 3 and 13, which allow four, so the test
    // doesn't depend on how often each one is drawn.
    QVERIFY(seen.size() >= 2);
    QCOMPARE(f.focusName(), QStringLiteral("Edit1"));
    QVERIFY(f.boxes.texts.isEmpty());
}

// Types "1" into each field and goes on with Tab, expecting the rows in number order. The answer
// may be wrong but is a number, so leaving a field shows no message.
void TestWindow::tabMovesDownTheColumns()
{
    WindowFixture f;
    f.click(f.button(1));
    for (int row = 1; row <= 63; ++row) {
        QCOMPARE(f.focusName(), QStringLiteral("Edit%1").arg(row));
        f.type(QStringLiteral("1"));
        f.key(Qt::Key_Tab);
    }
    QCOMPARE(f.focusName(), QStringLiteral("Edit64"));
    f.type(QStringLiteral("1"));
    f.key(Qt::Key_Tab); // Start and both table bounds are disabled: on to Konec
    QCOMPARE(f.focusName(), QStringLiteral("Button2"));
    QVERIFY(f.boxes.texts.isEmpty());
}

// Each row gives the usable part of a screen and where the window should open. It wants to be at
// (275, 120) and is moved just as far as needed to fit.
void TestWindow::placement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("1920 x 1080") << QRect(0, 0, 1920, 1080) << QPoint(275, 120);
    // The right edge limits it: 1280 - 1014 = 266, while the height leaves 120 as it is.
    QTest::newRow("1280 x 720") << QRect(0, 0, 1280, 720) << QPoint(266, 120);
    QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 768) << QPoint(10, 120);
    QTest::newRow("1024 x 768, panel on top") << QRect(0, 30, 1024, 738) << QPoint(10, 120);
    // Both directions are limited: 1024 - 1014 = 10 and 570 - 563 = 7.
    QTest::newRow("1024 x 600, panel below") << QRect(0, 0, 1024, 570) << QPoint(10, 7);
    // Too small in both directions, so the top left corner wins and the window runs over the right
    // and bottom edges.
    QTest::newRow("smaller than the window") << QRect(0, 0, 800, 480) << QPoint(0, 0);
    // The wanted x of 275 lies left of this screen, so it is raised to the screen's left edge at
    // 1920.
    QTest::newRow("second screen") << QRect(1920, 0, 1280, 720) << QPoint(1920, 120);
}

void TestWindow::placement()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, at);
    QCOMPARE(placeWithin(QPoint(275, 120), QSize(1014, 563), available), at);
}

void TestWindow::windowStaysNormal_data()
{
    QTest::addColumn<int>("state");
    QTest::addRow("minimised") << int(Qt::WindowMinimized);
    QTest::addRow("maximised") << int(Qt::WindowMaximized);
    QTest::addRow("full screen") << int(Qt::WindowFullScreen);
}

// Puts the window into a state it should not stay in and waits for it to return to normal. The
// change may pass through the window manager, so it is checked repeatedly; the size must then be
// the design's again.
void TestWindow::windowStaysNormal()
{
    QFETCH(int, state);
    WindowFixture f;
    f.form().setWindowState(Qt::WindowState(state));
    QTRY_COMPARE(f.form().windowState(), Qt::WindowNoState);
    QCOMPARE(f.form().size(), QSize(1014, 563));
}

void TestWindow::iconFromTheThemeOrItsOwn()
{
    const QStringList searchPaths = QIcon::themeSearchPaths();
    const QString themeName = QIcon::themeName();
    const QString fallbackThemeName = QIcon::fallbackThemeName();
    // The icon theme settings hold for the whole program. The guard restores them even when a
    // failed check returns early, so later tests see the usual ones.
    const auto restore = qScopeGuard([&] {
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(themeName);
        QIcon::setFallbackThemeName(fallbackThemeName);
    });
    // Two icon themes, made before Qt looks into either: one without the
    // program's icon, one with it installed (a plain magenta square).
    QTemporaryDir themes;
    QVERIFY(themes.isValid());
    for (const char *name : {"without", "with"}) {
        const QString theme = themes.filePath(QString::fromLatin1(name));
        QVERIFY(QDir().mkpath(theme + QStringLiteral("/48x48/apps")));
        // The file object ends with each round of the loop, which closes and writes out the index
        // before Qt reads it. A theme is recognised by this file, and its Directories entry names
        // the folders that are searched.
        QFile index(theme + QStringLiteral("/index.theme"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=" + QByteArray(name) + "\nDirectories=48x48/apps\n\n"
                    "[48x48/apps]\nSize=48\nType=Fixed\n");
    }
    QImage installed(48, 48, QImage::Format_ARGB32);
    installed.fill(Qt::magenta);
    // The file name without its ending is the name under which the icon is looked up in the theme,
    // so it must match the one programIcon() asks for.
    QVERIFY(installed.save(themes.filePath(QStringLiteral("with/48x48/apps/cz.cifrator.Cifrator.png"))));
    QIcon::setThemeSearchPaths({themes.path()});
    // Qt turns to the fallback theme when the current one lacks an icon. Pointing it at the theme
    // without the icon keeps the machine's own themes from supplying one.
    QIcon::setFallbackThemeName(QStringLiteral("without"));

    // Where the theme lacks it: the program's own drawing, in every size.
    QIcon::setThemeName(QStringLiteral("without"));
    const QImage own(QStringLiteral(":/pictures/icons/cifrator-48.png"));
    QVERIFY(!own.isNull());
    const QImage shown = programIcon().pixmap(QSize(48, 48)).toImage();
    // The sizes must agree before the three points are compared, since the same point in a picture
    // of another size would show something else.
    QCOMPARE(shown.size(), own.size());
    for (const QPoint at : {QPoint(24, 24), QPoint(10, 30), QPoint(2, 2)})
        QCOMPARE(shown.pixelColor(at), own.pixelColor(at));
    for (int size : {16, 32, 256})
        QVERIFY2(programIcon().availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));

    // Where the theme has it: that one.
    QIcon::setThemeName(QStringLiteral("with"));
    QCOMPARE(programIcon().pixmap(QSize(48, 48)).toImage().pixelColor(24, 24), QColor(Qt::magenta));
}

// Creates the QApplication the widgets need and runs the slots of TestWindow. The .moc file is
// included after it because a class with Q_OBJECT in a .cpp file needs its generated code in that
// same file.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
