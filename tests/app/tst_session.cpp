// SPDX-License-Identifier: GPL-3.0-or-later
// The editing session's map, edge by edge, on the real window through real
// input: the state before, the state seen while the edge runs (a field's
// check, an open box, an open menu), the state after, and what the edge does.

#include "app/editfield.h"
#include "app/editingsession.h"
#include "app/messagebox.h"
#include "app/pushbutton.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString answerNotNumber = QStringLiteral("Hodnota musí být číslo.");
const QString tableBoundOutOfRange = QStringLiteral("Hodnota musí být číslo 1 - 20.");
const QString sumLimitOutOfRange = QStringLiteral("Hodnota musí být číslo od 1 do 200.");
const QString noKindTicked = QStringLiteral("Musí být zatržena alespoň jedna volba.");

enum class Edge {
    FocusIntoField,
    FocusIntoAnotherField,
    Typing,
    Tab,
    EnterReleased,
    FocusLeavesByMouse,
    PressOnLabel,
    PressOnPictureWithMessage,
    ButtonPressed,
    ProgramMovesOn,
    FieldDisabled,
    CheckShowsBox,
    CheckEndsElsewhere,
    LeftPressSpent,
    RightPressSpent,
    HandlerShowsBox,
    MenuOpensAndHides,
    PressDuringMenu,
    HistoryMenu,
    MenuGap,
    QueueEmptied,
    EnterOnButton,
    EnterLeavesButton,
    PressHeldThroughBox,
    TextUnderMenu,
    PressDuringBox,
    QueueCannotEdit,
    ArrivedWhileTyping,
    ArrivedElsewhere,
    TextElsewhereUnderMenu,
    TextDuringBox,
    TypingAfterStart,
    ClickAfterStart,
    DisabledByToggle66,
    DisabledByToggle67,
    DisabledValidByToggle,
    TextDuringCheck,
    MiddlePressSpent,
    QueueInOrder,
    BoxGivesFocusBack,
    CtrlTab,
    EnterRepeats,
    KeypadEnterReleased,
    RightPressOnPictureWithMessage,
    RightPressKept,
};

// What a state looks like in a row: its name, and for Editing the field and
// how far the child is with it.
QString describe(const EditingSession &session)
{
    const auto *editing = std::get_if<editing::Editing>(&session.state().mode);
    if (!editing)
        return stateName(session);
    static constexpr QStringView progress[] = {u"untouched", u"changed", u"finished"};
    const QWidget *field = session.control(editing->field);
    return QStringLiteral("Editing %1 %2")
        .arg(field ? field->objectName() : QStringLiteral("-"), progress[int(editing->progress)]);
}

// Records the session's state whenever a field's check runs, a box is open
// or a menu is open.
struct Recorder
{
    explicit Recorder(WindowFixture &f) : f(f), session(EditingSession::of(&f.form()))
    {
        const auto fields = f.form().findChildren<EditField *>();
        for (EditField *field : fields)
            QObject::connect(field, &EditField::editingDone, &context, [this, field] {
                seen << QStringLiteral("check %1: %2").arg(field->objectName(), stateName(*session));
            });
        f.boxes.whileOpen = [this] { seen << QStringLiteral("box: ") + stateName(*session); };
    }
    QString now() const { return describe(*session); }
    // Opens the context menu of control by a right click, noting the state
    // while it is open.
    QMenu *menuOf(QWidget *control)
    {
        QMenu *menu = openMenu(f, control);
        if (!menu)
            return nullptr;
        seen << QStringLiteral("menu: ") + stateName(*session);
        // At the pointer: a corner of the menu there, or as near as the
        // screen leaves it room.
        const QRect screen = menu->screen()->availableGeometry();
        const QPoint pointer = control->mapToGlobal(control->rect().center());
        const QPoint near(qBound(screen.left(), pointer.x(), screen.right()),
                          qBound(screen.top(), pointer.y(), screen.bottom()));
        if (!menu->geometry().adjusted(-2, -2, 2, 2).contains(near))
            seen << QStringLiteral("menu at %1,%2, the pointer at %3,%4")
                        .arg(menu->x())
                        .arg(menu->y())
                        .arg(pointer.x())
                        .arg(pointer.y());
        return menu;
    }

    WindowFixture &f;
    EditingSession *session;
    QStringList seen;
    QObject context;
};

void closeByEscape(QMenu *menu)
{
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// Text put into a field as an assistive technology puts it.
void insertAccessibly(QWidget *field, const QString &text)
{
    QAccessible::queryAccessibleInterface(field)->editableTextInterface()->insertText(0, text);
}

void press(WindowFixture &f, Qt::MouseButton button, QWidget *w)
{
    mouseClickAt(&f.form(), button, w->mapTo(&f.form(), w->rect().center()));
    QApplication::processEvents();
}

// Which control has the window's focus whenever a field's check runs (the
// control Qt gives the focus back to when a box closes), and every focus
// event that a control of the window other than the field left receives.
class FocusLog : public QObject
{
    Q_OBJECT

public:
    FocusLog(WindowFixture &f, QWidget *left) : window_(&f.form()), left_(left)
    {
        const auto fields = f.form().findChildren<EditField *>();
        for (EditField *field : fields)
            connect(field, &EditField::editingDone, this, [this, field] {
                const QWidget *focus = window_->focusWidget();
                seen << QStringLiteral("check %1 in %2")
                            .arg(field->objectName(), focus ? focus->objectName() : QStringLiteral("-"));
            });
        qApp->installEventFilter(this);
    }
    ~FocusLog() override { qApp->removeEventFilter(this); }

    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && watched != left_ && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == window_)
            seen << watched->objectName() + (type == QEvent::FocusIn ? QStringLiteral(" in") : QStringLiteral(" out"));
        return false;
    }

private:
    QWidget *window_;
    QWidget *left_;
};

// A point of the window where only its background picture lies.
QPoint backgroundSpot(WindowFixture &f)
{
    QWidget *background = f.control(QStringLiteral("Image1"));
    for (int y = 2; y < f.form().height(); y += 4) {
        for (int x = 2; x < f.form().width(); x += 4) {
            if (f.form().childAt(x, y) == background)
                return {x, y};
        }
    }
    return {-1, -1};
}

} // namespace

Q_DECLARE_METATYPE(Edge)

class TestSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void edges_data();
    void edges();
    void tabFinishesFirst_data();
    void tabFinishesFirst();
    void interruptedPressLetGo_data();
    void interruptedPressLetGo();
};

void TestSession::edges_data()
{
    QTest::addColumn<Edge>("edge");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("during");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("messages");

    const QStringList none;
    QTest::newRow("Idle -- focus into a field --> Editing")
        << Edge::FocusIntoField << "Idle" << none << "Editing Edit66 untouched" << none;
    QTest::newRow("Editing -- focus into another field unheard --> Editing, the changed one queued")
        << Edge::FocusIntoAnotherField << "Editing Edit66 changed"
        << QStringList{u"box: Message"_s, u"check Edit66: Checking"_s} << "Editing Edit67 untouched"
        << QStringList{tableBoundOutOfRange};
    QTest::newRow("Editing -- text typed in the field the program focused --> Editing changed")
        << Edge::TypingAfterStart << "Editing Edit1 untouched" << none << "Editing Edit1 changed" << none;
    QTest::newRow("Editing -- typing --> Editing changed")
        << Edge::Typing << "Editing Edit66 untouched" << none << "Editing Edit66 changed" << none;
    QTest::newRow("Editing -- Tab --> Checking --> Editing the next")
        << Edge::Tab << "Editing Edit65 changed" << QStringList{u"check Edit65: Checking"_s}
        << "Editing Edit66 untouched" << none;
    QTest::newRow("Editing -- Enter released --> Checking --> Editing finished")
        << Edge::EnterReleased << "Editing Edit66 changed" << QStringList{u"check Edit66: Checking"_s}
        << "Editing Edit66 finished" << none;
    QTest::newRow("Editing -- a click elsewhere --> Checking --> Editing the clicked")
        << Edge::FocusLeavesByMouse << "Editing Edit66 changed" << QStringList{u"check Edit66: Checking"_s}
        << "Editing Edit67 untouched" << none;
    QTest::newRow("Editing -- a press on a label --> Checking --> Editing finished")
        << Edge::PressOnLabel << "Editing Edit66 changed" << QStringList{u"check Edit66: Checking"_s}
        << "Editing Edit66 finished" << none;
    QTest::newRow("Editing -- a press on a picture that brings a message: the picture clicked once")
        << Edge::PressOnPictureWithMessage << "Editing Edit66 changed"
        << QStringList{u"box: Message"_s, u"check Edit66: Checking"_s} << "Editing Edit66 finished"
        << QStringList{tableBoundOutOfRange};
    QTest::newRow("Editing -- a button pressed --> Checking, then the handler")
        << Edge::ButtonPressed << "Editing Edit66 changed" << QStringList{u"check Edit66: Checking"_s}
        << "Editing Edit1 untouched" << none;
    QTest::newRow("Editing -- the program moves the child on --> Idle, no check")
        << Edge::ProgramMovesOn << "Editing Edit5 finished" << none << "Editing Edit1 untouched" << none;
    QTest::newRow("Editing -- the field disabled --> Idle, no check")
        << Edge::FieldDisabled << "Editing Edit66 changed" << none << "Idle" << none;
    QTest::newRow("Checking -- the handler shows a box --> Message --> Checking")
        << Edge::CheckShowsBox << "Editing Edit67 changed"
        << QStringList{u"box: Message"_s, u"check Edit67: Checking"_s} << "Editing Edit67 finished"
        << QStringList{sumLimitOutOfRange};
    QTest::newRow("Checking -- the focus ends on no field --> Idle")
        << Edge::CheckEndsElsewhere << "Editing Edit66 changed" << QStringList{u"check Edit66: Checking"_s} << "Idle"
        << none;
    QTest::newRow("Checking -- a left press that brought a box: clicked once after it")
        << Edge::LeftPressSpent << "Editing Edit1 changed"
        << QStringList{u"box: Message"_s, u"check Edit1: Checking"_s} << "Editing Edit1 finished"
        << QStringList{answerNotNumber};
    QTest::newRow("Checking -- a right press that brought a box: dropped")
        << Edge::RightPressSpent << "Editing Edit1 changed"
        << QStringList{u"box: Message"_s, u"check Edit1: Checking"_s} << "Editing Edit1 finished"
        << QStringList{answerNotNumber};
    QTest::newRow("Idle -- a handler shows a box --> Message --> Idle")
        << Edge::HandlerShowsBox << "Idle" << QStringList{u"box: Message"_s} << "Idle" << QStringList{noKindTicked};
    QTest::newRow("Editing -- a menu opens --> Popup -- it hides --> Editing")
        << Edge::MenuOpensAndHides << "Editing Edit66 changed" << QStringList{u"menu: Popup"_s}
        << "Editing Edit66 changed" << none;
    QTest::newRow("Popup -- a button pressed by an assistive technology: dropped, the menu kept")
        << Edge::PressDuringMenu << "Editing Edit66 changed" << QStringList{u"menu: Popup"_s, u"pressed: Popup"_s}
        << "Editing Edit66 changed" << none;
    QTest::newRow("Idle -- the history's menu opens --> Popup -- it hides --> Idle")
        << Edge::HistoryMenu << "Idle" << QStringList{u"menu: Popup"_s} << "Idle" << none;
    QTest::newRow("Popup -- hidden by a click on another field, a rejected text --> Checking")
        << Edge::MenuGap << "Editing Edit1 changed"
        << QStringList{u"menu: Popup"_s, u"box: Message"_s, u"check Edit1: Checking"_s} << "Editing Edit1 finished"
        << QStringList{answerNotNumber};
    QTest::newRow("Idle -- the queue emptied --> Checking of text from outside")
        << Edge::QueueEmptied << "Idle" << QStringList{u"box: Message"_s, u"check Edit67: Checking"_s}
        << "Editing Edit67 finished" << QStringList{sumLimitOutOfRange};
    QTest::newRow("Idle -- Return released on the button where it went down: pressed")
        << Edge::EnterOnButton << "Idle" << none << "Editing Edit1 untouched" << none;
    QTest::newRow("Idle -- Return released elsewhere: nothing pressed")
        << Edge::EnterLeavesButton << "Idle" << none << "Editing Edit65 untouched" << none;
    QTest::newRow("Checking -- a press held through its box: clicked once on its release")
        << Edge::PressHeldThroughBox << "Editing Edit1 changed"
        << QStringList{u"box: Message"_s, u"check Edit1: Checking"_s, u"held: Editing"_s} << "Editing Edit1 finished"
        << QStringList{answerNotNumber};
    QTest::newRow("Popup -- text put into the field under it --> Editing changed")
        << Edge::TextUnderMenu << "Editing Edit66 untouched" << QStringList{u"menu: Popup"_s, u"text: Popup"_s}
        << "Editing Edit66 changed" << none;
    QTest::newRow("Message -- a button pressed by an assistive technology: dropped, the box kept")
        << Edge::PressDuringBox << "Idle" << QStringList{u"box: Message"_s, u"pressed: Message"_s} << "Idle"
        << QStringList{noKindTicked};
    QTest::newRow("Idle -- text from outside in a field the child cannot edit: taken back")
        << Edge::QueueCannotEdit << "Idle" << none << "Idle" << none;
    QTest::newRow("Editing -- text from outside: the field being typed in checked first")
        << Edge::ArrivedWhileTyping << "Editing Edit66 changed"
        << QStringList{u"check Edit66: Checking"_s, u"box: Message"_s, u"check Edit67: Checking"_s}
        << "Editing Edit67 finished" << QStringList{sumLimitOutOfRange};
    QTest::newRow("Checking -- text from outside checked, the child still in a field --> Editing as before")
        << Edge::ArrivedElsewhere << "Editing Edit66 finished" << QStringList{u"check Edit67: Checking"_s}
        << "Editing Edit66 finished" << none;
    QTest::newRow("Popup -- text from outside in another field: checked once the menu hides")
        << Edge::TextElsewhereUnderMenu << "Editing Edit66 untouched"
        << QStringList{u"menu: Popup"_s, u"text: Popup"_s, u"box: Message"_s, u"check Edit67: Checking"_s}
        << "Editing Edit67 finished" << QStringList{sumLimitOutOfRange};
    QTest::newRow("Message -- text from outside in a field: checked once the box closes")
        << Edge::TextDuringBox << "Idle" << QStringList{u"box: Message"_s, u"box: Message"_s, u"check Edit67: Checking"_s}
        << "Editing Edit67 finished" << QStringList{noKindTicked, sumLimitOutOfRange};
    QTest::newRow("Editing -- after Start by an assistive technology, a click on another row checks row 1")
        << Edge::ClickAfterStart << "Editing Edit1 untouched" << QStringList{u"check Edit1: Checking"_s}
        << "Editing Edit1 finished" << none;
    QTest::newRow("Editing -- a changed table bound disabled by a toggle: checked, then Start")
        << Edge::DisabledByToggle66 << "Editing Edit66 changed" << QStringList{u"box: Message"_s, u"check Edit66: Checking"_s}
        << "Editing Edit1 untouched" << QStringList{tableBoundOutOfRange};
    QTest::newRow("Editing -- a changed sum limit disabled by a toggle: checked, then Start")
        << Edge::DisabledByToggle67 << "Editing Edit67 changed" << QStringList{u"box: Message"_s, u"check Edit67: Checking"_s}
        << "Editing Edit1 untouched" << QStringList{sumLimitOutOfRange};
    QTest::newRow("Editing -- a table bound typed right and disabled by a toggle: checked, kept as typed")
        << Edge::DisabledValidByToggle << "Editing Edit66 changed" << QStringList{u"check Edit66: Checking"_s}
        << "Editing Edit1 untouched" << none;
    QTest::newRow("Message -- text from outside changed again during the check before it: checked as it is")
        << Edge::TextDuringCheck << "Editing Edit66 changed"
        << QStringList{u"box: Message"_s, u"box: Message"_s, u"check Edit66: Checking"_s, u"check Edit67: Checking"_s}
        << "Editing Edit66 finished" << QStringList{tableBoundOutOfRange};
    QTest::newRow("Checking -- a middle press that brought a box: dropped, nothing clicked")
        << Edge::MiddlePressSpent << "Editing Edit1 changed"
        << QStringList{u"box: Message"_s, u"check Edit1: Checking"_s} << "Editing Edit1 finished"
        << QStringList{answerNotNumber};
    QTest::newRow("Message -- the box closes: the focus back on the field that had it")
        << Edge::BoxGivesFocusBack << "Editing Edit66 changed"
        << QStringList{u"box: Message"_s, u"check Edit66: Checking"_s} << "Editing Edit66 finished"
        << QStringList{tableBoundOutOfRange};
    QTest::newRow("Editing -- Ctrl+Tab: no focus move, nothing finished")
        << Edge::CtrlTab << "Editing Edit66 changed" << none << "Editing Edit66 changed" << none;
    QTest::newRow("Editing -- Return held until it repeats: one check, on its last release")
        << Edge::EnterRepeats << "Editing Edit66 changed" << QStringList{u"check Edit66: Checking"_s}
        << "Editing Edit66 finished" << none;
    QTest::newRow("Editing -- keypad Enter released --> Checking --> Editing finished")
        << Edge::KeypadEnterReleased << "Editing Edit66 changed" << QStringList{u"check Edit66: Checking"_s}
        << "Editing Edit66 finished" << none;
    QTest::newRow("Editing -- a right press on the logo that brings a message: nothing opened")
        << Edge::RightPressOnPictureWithMessage << "Editing Edit66 changed"
        << QStringList{u"box: Message"_s, u"check Edit66: Checking"_s} << "Editing Edit66 finished"
        << QStringList{tableBoundOutOfRange};
    QTest::newRow("Editing -- row 1 empty, a right press on another row: no menu, the child kept")
        << Edge::RightPressKept << "Editing Edit1 untouched" << QStringList{u"check Edit1: Checking"_s}
        << "Editing Edit1 finished" << none;
    QTest::newRow("Idle -- the queue: first come, first served")
        << Edge::QueueInOrder << "Idle"
        << QStringList{u"box: Message"_s, u"check Edit67: Checking"_s, u"box: Message"_s, u"check Edit65: Checking"_s}
        << "Editing Edit67 finished" << QStringList{sumLimitOutOfRange, tableBoundOutOfRange};
}

void TestSession::edges()
{
    QFETCH(Edge, edge);
    QFETCH(QString, before);
    QFETCH(QStringList, during);
    QFETCH(QString, after);
    QFETCH(QStringList, messages);

    WindowFixture f;
    UrlCatcher urls;
    Recorder r(f);
    QObject context;
    // Where the row begins: a range field, a running sheet, or no field.
    switch (edge) {
    case Edge::FocusIntoField:
    case Edge::HandlerShowsBox:
    case Edge::QueueEmptied:
    case Edge::QueueInOrder:
    case Edge::PressDuringBox:
    case Edge::QueueCannotEdit:
    case Edge::TextDuringBox:
        f.tick(f.checkBox(3));
        f.tick(f.checkBox(3));
        break;
    case Edge::EnterOnButton:
    case Edge::EnterLeavesButton:
        f.tick(f.checkBox(3));
        f.tick(f.checkBox(3));
        f.button(1)->setFocus(Qt::TabFocusReason);
        break;
    case Edge::TextUnderMenu:
    case Edge::TextElsewhereUnderMenu:
        f.click(f.edit(66));
        break;
    case Edge::Typing:
        f.click(f.edit(66));
        break;
    case Edge::TypingAfterStart:
    case Edge::ClickAfterStart:
        // A graded sheet, the child in a range field, and Start pressed by an
        // assistive technology: Start disables the range fields, and Qt hands
        // the focus on to the first row, shown since the first sheet, before
        // Start sends the child there.
        f.click(f.button(1));
        pressAccessibly(f.button(2));
        QTRY_VERIFY(f.button(1)->isEnabled());
        f.click(f.edit(67));
        pressAccessibly(f.button(1));
        QTRY_VERIFY(!f.button(1)->isEnabled());
        QTRY_COMPARE(f.focusName(), QStringLiteral("Edit1"));
        break;
    case Edge::DisabledByToggle66:
    case Edge::DisabledByToggle67:
    case Edge::DisabledValidByToggle: {
        // A value checked first, then another typed over it.
        QLineEdit *field = f.edit(edge == Edge::DisabledByToggle67 ? 67 : 66);
        f.click(field);
        typeOver(f, QStringLiteral("15"));
        f.key(Qt::Key_Return);
        typeOver(f, edge == Edge::DisabledValidByToggle ? QStringLiteral("12") : QStringLiteral("ab"));
        break;
    }
    case Edge::Tab:
        f.click(f.edit(65));
        typeOver(f, QStringLiteral("9"));
        break;
    case Edge::CheckShowsBox:
        f.click(f.edit(67));
        typeOver(f, QStringLiteral("x"));
        break;
    case Edge::ProgramMovesOn:
        // A graded sheet, the child still in an answer field: Start empties
        // that field and moves the child to the first row.
        f.click(f.button(1));
        for (int row = 1; row <= 4; ++row) {
            f.type(QString::number(*expectedAnswer(f.label(row)->text())));
            f.key(Qt::Key_Tab);
        }
        f.type(QStringLiteral("7"));
        pressAccessibly(f.button(2));
        QTRY_VERIFY(f.button(1)->isEnabled());
        break;
    case Edge::CheckEndsElsewhere:
        f.click(f.edit(66));
        typeOver(f, QStringLiteral("2"));
        break;
    case Edge::ArrivedElsewhere:
        f.click(f.edit(66));
        typeOver(f, QStringLiteral("2"));
        f.key(Qt::Key_Return);
        break;
    case Edge::RightPressKept:
        f.click(f.button(1));
        QTRY_COMPARE(f.focusName(), QStringLiteral("Edit1"));
        break;
    case Edge::LeftPressSpent:
    case Edge::RightPressSpent:
    case Edge::MiddlePressSpent:
    case Edge::MenuGap:
    case Edge::PressHeldThroughBox:
        f.click(f.button(1));
        f.type(QStringLiteral("ab"));
        break;
    case Edge::HistoryMenu:
        f.click(f.control(QStringLiteral("Memo1")));
        break;
    default:
        f.click(f.edit(66));
        typeOver(f, edge == Edge::PressOnPictureWithMessage || edge == Edge::RightPressOnPictureWithMessage
                                || edge == Edge::FocusIntoAnotherField
                                || edge == Edge::TextDuringCheck || edge == Edge::BoxGivesFocusBack
                        ? QStringLiteral("ab")
                        : QStringLiteral("2"));
        break;
    }
    QCOMPARE(r.now(), before);
    r.seen.clear();

    switch (edge) {
    case Edge::FocusIntoField:
        f.click(f.edit(66));
        break;
    case Edge::FocusIntoAnotherField:
        // The window is not active when the focus moves (as when a click
        // reaches it while another window has the keyboard): the field hears
        // of nothing until the window comes back.
        {
            QWidget other;
            other.setGeometry(0, 0, 50, 50);
            other.show();
            other.activateWindow();
            QTRY_VERIFY(!f.form().isActiveWindow());
            f.edit(67)->setFocus(Qt::MouseFocusReason);
            other.hide();
            f.form().activateWindow();
        }
        QTRY_VERIFY(!f.boxes.texts.isEmpty());
        break;
    case Edge::Typing:
    case Edge::TypingAfterStart:
        f.type(QStringLiteral("5"));
        break;
    case Edge::Tab:
        f.key(Qt::Key_Tab);
        break;
    case Edge::EnterReleased:
        f.key(Qt::Key_Return);
        break;
    case Edge::FocusLeavesByMouse:
        f.click(f.edit(67));
        break;
    case Edge::PressOnLabel:
        f.click(f.label(75));
        break;
    case Edge::PressOnPictureWithMessage:
        f.click(f.control(QStringLiteral("Image2")), QPoint(10, 10));
        QCOMPARE(urls.opened.size(), 1);
        break;
    case Edge::RightPressOnPictureWithMessage: {
        QWidget *logo = f.control(QStringLiteral("Image2"));
        mouseClickAt(&f.form(), Qt::RightButton, logo->mapTo(&f.form(), QPoint(10, 10)));
        QTRY_COMPARE(f.boxes.texts.size(), 1);
        QTest::qWait(20);
        QCOMPARE(urls.opened.size(), 0);
        break;
    }
    case Edge::KeypadEnterReleased:
        f.key(Qt::Key_Enter, Qt::KeypadModifier);
        break;
    case Edge::RightPressKept:
        press(f, Qt::RightButton, f.edit(5));
        QTest::qWait(20);
        QVERIFY(!QApplication::activePopupWidget());
        QCOMPARE(f.focusName(), QStringLiteral("Edit1"));
        break;
    case Edge::ButtonPressed:
        pressAccessibly(f.button(1));
        break;
    case Edge::ProgramMovesOn: {
        int checks = 0;
        connect(qobject_cast<EditField *>(f.edit(5)), &EditField::editingDone, &context, [&] { ++checks; });
        pressAccessibly(f.button(1));
        QCOMPARE(checks, 0);
        break;
    }
    case Edge::FieldDisabled:
        pressAccessibly(f.checkBox(1));
        QVERIFY(!f.edit(66)->isEnabled());
        break;
    case Edge::CheckShowsBox: {
        // The Tab finishes the field before the focus moves: the focus never
        // steps to the next control and back.
        QStringList focused;
        connect(qApp, &QApplication::focusChanged, &context, [&](QWidget *, QWidget *now) {
            if (now && now->window() == &f.form())
                focused << now->objectName();
        });
        f.key(Qt::Key_Tab);
        QTRY_COMPARE(f.focusName(), QStringLiteral("Edit67"));
        focused.removeAll(QStringLiteral("Edit67"));
        QVERIFY2(focused.isEmpty(), qPrintable(focused.join(u',')));
        break;
    }
    case Edge::CheckEndsElsewhere:
        f.click(f.control(QStringLiteral("Memo1")));
        QCOMPARE(f.focusName(), QStringLiteral("Memo1"));
        break;
    case Edge::LeftPressSpent: {
        // The child lets go of the button while the box is open, as a child
        // does: the box takes the release, and the press reaches Konec only
        // after the box. Spent there, Konec is pressed once, by the click.
        QSignalSpy pressed(f.button(2), &QAbstractButton::pressed);
        const QPoint at = f.button(2)->mapTo(&f.form(), f.button(2)->rect().center());
        f.boxes.whileOpen = [&] {
            r.seen << QStringLiteral("box: ") + stateName(*r.session);
            QTest::mouseRelease(f.form().windowHandle(), Qt::LeftButton, {}, at);
        };
        QTest::mousePress(f.form().windowHandle(), Qt::LeftButton, {}, at);
        // Konec was clicked once: one sheet graded.
        QTRY_VERIFY(!f.control<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText().isEmpty());
        QCOMPARE(f.control<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText().count(u'\n'), 0);
        QVERIFY(!f.button(2)->isDown());
        QCOMPARE(pressed.size(), 1);
        break;
    }
    case Edge::RightPressSpent:
        press(f, Qt::RightButton, f.edit(5));
        QTest::qWait(20);
        QVERIFY(!QApplication::activePopupWidget());
        break;
    case Edge::HandlerShowsBox:
        f.tick(f.checkBox(1));
        f.tick(f.checkBox(2));
        break;
    case Edge::MenuOpensAndHides: {
        QMenu *menu = r.menuOf(f.edit(66));
        QVERIFY(menu);
        closeByEscape(menu);
        break;
    }
    case Edge::PressDuringMenu: {
        QMenu *menu = r.menuOf(f.edit(66));
        QVERIFY(menu);
        // Qt's press action clicks the button a moment later, as a click
        // the child could see.
        QSignalSpy clicked(f.button(1), &QAbstractButton::clicked);
        pressAccessibly(f.button(1));
        QTRY_COMPARE(clicked.size(), 1);
        r.seen << QStringLiteral("pressed: ") + stateName(*r.session);
        QVERIFY(QApplication::activePopupWidget() == menu);
        QVERIFY(f.button(1)->isEnabled()); // Start did not run
        closeByEscape(menu);
        break;
    }
    case Edge::HistoryMenu: {
        // The history's menu is asked for on its viewport.
        QMenu *menu = r.menuOf(f.control(QStringLiteral("Memo1")));
        QVERIFY(menu);
        closeByEscape(menu);
        // The keyboard comes back to the history.
        QTRY_COMPARE(f.focusName(), QStringLiteral("Memo1"));
        break;
    }
    case Edge::MenuGap: {
        QMenu *menu = r.menuOf(f.edit(1));
        QVERIFY(menu);
        // The menu closes, and a click reaches another field before the
        // next turn of the event loop.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTest::mouseClick(f.form().windowHandle(), Qt::LeftButton, {}, f.edit(40)->mapTo(&f.form(), QPoint(5, 5)));
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QVERIFY(f.edit(40)->text().isEmpty());
        QTRY_COMPARE(f.boxes.texts.size(), 1);
        break;
    }
    case Edge::QueueEmptied:
        insertAccessibly(f.edit(67), QStringLiteral("x"));
        QTRY_COMPARE(f.boxes.texts.size(), 1);
        break;
    case Edge::EnterOnButton:
        f.key(Qt::Key_Return);
        QVERIFY(f.edit(1)->isVisible());
        break;
    case Edge::EnterLeavesButton:
        QTest::keyPress(f.form().windowHandle(), Qt::Key_Return);
        f.key(Qt::Key_Tab);
        QTest::keyRelease(f.form().windowHandle(), Qt::Key_Return);
        QApplication::processEvents();
        QVERIFY(f.button(1)->isEnabled()); // Start did not run
        QVERIFY(!f.edit(1)->isVisible());
        QVERIFY(!f.button(1)->isDown());
        break;
    case Edge::PressHeldThroughBox: {
        // The box is answered by its key while the child still holds the
        // mouse button on Konec; Konec is clicked once, on the release.
        auto *history = f.control<QPlainTextEdit>(QStringLiteral("Memo1"));
        const QPoint at = f.button(2)->mapTo(&f.form(), f.button(2)->rect().center());
        QTest::mousePress(f.form().windowHandle(), Qt::LeftButton, {}, at);
        QTest::qWait(20);
        QVERIFY(history->toPlainText().isEmpty());
        r.seen << QStringLiteral("held: ") + stateName(*r.session);
        QTest::mouseRelease(f.form().windowHandle(), Qt::LeftButton, {}, at);
        QTRY_VERIFY(!history->toPlainText().isEmpty());
        QCOMPARE(history->toPlainText().count(u'\n'), 0);
        break;
    }
    case Edge::TextUnderMenu: {
        QMenu *menu = r.menuOf(f.edit(66));
        QVERIFY(menu);
        insertAccessibly(f.edit(66), QStringLiteral("5"));
        r.seen << QStringLiteral("text: ") + stateName(*r.session);
        closeByEscape(menu);
        break;
    }
    case Edge::TextElsewhereUnderMenu: {
        QMenu *menu = r.menuOf(f.edit(66));
        QVERIFY(menu);
        insertAccessibly(f.edit(67), QStringLiteral("x"));
        QTest::qWait(20);
        r.seen << QStringLiteral("text: ") + stateName(*r.session);
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_COMPARE(f.boxes.texts.size(), 1);
        break;
    }
    case Edge::TextDuringBox: {
        bool inserted = false;
        f.boxes.whileOpen = [&] {
            r.seen << QStringLiteral("box: ") + stateName(*r.session);
            // The session hears of it while the box is still open.
            if (!std::exchange(inserted, true)) {
                insertAccessibly(f.edit(67), QStringLiteral("x"));
                QTest::qWait(20);
            }
        };
        f.tick(f.checkBox(1));
        f.tick(f.checkBox(2));
        QTRY_COMPARE(f.boxes.texts.size(), 2);
        break;
    }
    case Edge::PressDuringBox: {
        QSignalSpy clicked(f.button(1), &QAbstractButton::clicked);
        f.boxes.whileOpen = [&] {
            r.seen << QStringLiteral("box: ") + stateName(*r.session);
            pressAccessibly(f.button(1));
            QVERIFY(QTest::qWaitFor([&] { return clicked.size() == 1; }));
            r.seen << QStringLiteral("pressed: ") + stateName(*r.session);
        };
        f.tick(f.checkBox(1));
        f.tick(f.checkBox(2));
        QCOMPARE(clicked.size(), 1);
        QVERIFY(!f.edit(1)->isVisible()); // Start did not run
        break;
    }
    case Edge::QueueCannotEdit:
        // The rows are hidden until the first Start.
        insertAccessibly(f.edit(5), QStringLiteral("7"));
        QTRY_VERIFY(f.edit(5)->text().isEmpty());
        break;
    case Edge::ArrivedElsewhere: {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(f.edit(67));
        accessible->editableTextInterface()->replaceText(0, f.edit(67)->text().size(), QStringLiteral("150"));
        QTRY_COMPARE(r.seen.size(), 1);
        QCOMPARE(f.edit(67)->text(), QStringLiteral("150"));
        break;
    }
    case Edge::ClickAfterStart:
        // Row 1 is left empty: its check keeps the child there.
        f.click(f.edit(5));
        QCOMPARE(f.focusName(), QStringLiteral("Edit1"));
        break;
    case Edge::DisabledByToggle66:
    case Edge::DisabledByToggle67:
    case Edge::DisabledValidByToggle: {
        // The toggle moves no focus first: Qt moves it out of the field
        // that the unticked kind disables. What the child typed is checked
        // all the same: letters are reported and give way to the field's
        // default, a right value stays as typed.
        const bool table = edge != Edge::DisabledByToggle67;
        QLineEdit *field = f.edit(table ? 66 : 67);
        const QString result = edge == Edge::DisabledValidByToggle ? QStringLiteral("12")
                               : table                            ? QStringLiteral("1")
                                                                  : QStringLiteral("200");
        pressAccessibly(f.checkBox(table ? 1 : 2));
        QVERIFY(!field->isEnabled());
        QTRY_COMPARE(r.seen.isEmpty(), false);
        QTRY_COMPARE(field->text(), result);
        // Start reads the bounds and the limit: nothing unchecked is left.
        pressAccessibly(f.button(1));
        QTRY_VERIFY(f.edit(1)->isVisible());
        QCOMPARE(field->text(), result);
        break;
    }
    case Edge::TextDuringCheck: {
        // The text put into the sum limit waits, hidden, while the table
        // bound the child typed in is checked; changed again while that
        // check's box is open, it is checked as it then is.
        auto *limit = f.edit(67);
        bool changed = false;
        f.boxes.whileOpen = [&] {
            r.seen << QStringLiteral("box: ") + stateName(*r.session);
            if (!std::exchange(changed, true)) {
                QCOMPARE(limit->text(), QStringLiteral("200"));
                QAccessible::queryAccessibleInterface(limit)->editableTextInterface()->replaceText(
                    0, limit->text().size(), QStringLiteral("150"));
                r.seen << QStringLiteral("box: ") + stateName(*r.session);
            }
        };
        insertAccessibly(limit, QStringLiteral("x"));
        QTRY_COMPARE(r.seen.size(), 4);
        QCOMPARE(limit->text(), QStringLiteral("150"));
        break;
    }
    case Edge::MiddlePressSpent: {
        auto *history = f.control<QPlainTextEdit>(QStringLiteral("Memo1"));
        press(f, Qt::MiddleButton, f.button(2));
        QTest::qWait(50);
        QVERIFY(history->toPlainText().isEmpty());
        QVERIFY(f.button(2)->isEnabled());
        break;
    }
    case Edge::BoxGivesFocusBack:
        // A box drawn inside the window (on Wayland) takes the window's
        // focus with it; here the box moves it elsewhere while it is open.
        f.boxes.whileOpen = [&] {
            r.seen << QStringLiteral("box: ") + stateName(*r.session);
            f.edit(65)->setFocus();
        };
        f.key(Qt::Key_Return);
        QCOMPARE(f.focusName(), QStringLiteral("Edit66"));
        break;
    case Edge::CtrlTab:
        f.key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(f.focusName(), QStringLiteral("Edit66"));
        break;
    case Edge::EnterRepeats: {
        // A key held down repeats as presses and releases marked as such;
        // only the last release is the child's.
        auto *field = f.edit(66);
        const auto send = [field](QEvent::Type type, bool repeated) {
            QKeyEvent key(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), repeated);
            QApplication::sendEvent(field, &key);
        };
        send(QEvent::KeyPress, false);
        for (int repeat = 0; repeat < 2; ++repeat) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
        break;
    }
    case Edge::QueueInOrder:
        insertAccessibly(f.edit(67), QStringLiteral("x"));
        insertAccessibly(f.edit(65), QStringLiteral("x"));
        QTRY_COMPARE(f.boxes.texts.size(), 2);
        break;
    case Edge::ArrivedWhileTyping:
        insertAccessibly(f.edit(67), QStringLiteral("x"));
        QTRY_COMPARE(f.boxes.texts.size(), 1);
        QCOMPARE(f.edit(66)->text(), QStringLiteral("2"));
        break;
    }
    QTRY_COMPARE(r.now(), after);
    QCOMPARE(r.seen.join(u" / "), during.join(u" / "));
    QCOMPARE(f.boxes.texts, messages);
    QCOMPARE(f.boxes.errorBoxes, 0);
    // Wherever the row ends, the window has the keyboard.
    QTRY_VERIFY(f.form().isActiveWindow());
    if (QWidget *focus = f.form().focusWidget())
        QVERIFY(focus->hasFocus());
}

void TestSession::tabFinishesFirst_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<QStringList>("messages");

    // Row 1 while a sheet runs, and the sum limit. A field whose check keeps
    // the child there is checked with the focus still in it, and no other
    // control has the focus, not even for a moment (a screen reader would
    // announce it); a field the child may leave is checked before the focus
    // moves on.
    const QStringList kept1{QStringLiteral("check Edit1 in Edit1")};
    const QStringList kept67{QStringLiteral("check Edit67 in Edit67")};
    QTest::newRow("a rejected answer, Tab: kept in its row")
        << 1 << "ab" << Qt::Key_Tab << "Edit1" << kept1 << QStringList{answerNotNumber};
    QTest::newRow("a rejected answer, Shift+Tab: kept in its row")
        << 1 << "ab" << Qt::Key_Backtab << "Edit1" << kept1 << QStringList{answerNotNumber};
    QTest::newRow("an empty answer, Tab: kept in its row without a box")
        << 1 << "" << Qt::Key_Tab << "Edit1" << kept1 << QStringList{};
    QTest::newRow("an accepted answer, Tab: on to the next row once checked")
        << 1 << "5" << Qt::Key_Tab << "Edit2" << (kept1 + QStringList{u"Edit2 in"_s}) << QStringList{};
    QTest::newRow("a sum limit out of range, Tab: kept in the field")
        << 67 << "x" << Qt::Key_Tab << "Edit67" << kept67 << QStringList{sumLimitOutOfRange};
    QTest::newRow("a sum limit out of range, Shift+Tab: kept in the field")
        << 67 << "x" << Qt::Key_Backtab << "Edit67" << kept67 << QStringList{sumLimitOutOfRange};
    QTest::newRow("an accepted sum limit, Shift+Tab: back once checked")
        << 67 << "150" << Qt::Key_Backtab << "CheckBox1" << (kept67 + QStringList{u"CheckBox1 in"_s})
        << QStringList{};
}

void TestSession::tabFinishesFirst()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(Qt::Key, key);
    QFETCH(QString, after);
    QFETCH(QStringList, seen);
    QFETCH(QStringList, messages);

    WindowFixture f;
    QLineEdit *left = f.edit(field);
    if (field == 1) {
        f.click(f.button(1));
        QTRY_COMPARE(f.focusName(), QStringLiteral("Edit1"));
    } else {
        f.click(left);
        f.key(Qt::Key_A, Qt::ControlModifier);
    }
    f.type(text);
    FocusLog log(f, left);
    f.key(key, key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QTRY_COMPARE(f.focusName(), after);
    QCOMPARE(log.seen.join(u", "), seen.join(u", "));
    QCOMPARE(f.boxes.texts, messages);
}

void TestSession::interruptedPressLetGo_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<bool>("onIt");
    QTest::addColumn<QStringList>("expected");

    // A press whose check brought a box; once it is over, the session hears
    // no more of the control or of the window than it did before: nothing
    // of a button, and of a click on the window's background only the
    // background picture's press and release, with no turn; a label or a
    // row, heard all the time, is heard again.
    const QStringList background{QStringLiteral("Image1 press"), QStringLiteral("Image1 release")};
    QTest::newRow("Konec, pressed again") << "Button2" << true << QStringList{};
    QTest::newRow("Konec, then a click in the window") << "Button2" << false << background;
    QTest::newRow("a picture, then a click in the window") << "Image2" << false << background;
    QTest::newRow("a right press on a row, then a click in the window") << "Edit5" << false << background;
    QTest::newRow("a label, pressed again")
        << "Label75" << true << QStringList{QStringLiteral("Label75 press"), QStringLiteral("Label75 release")};
    QTest::newRow("a right press on a row, then a click on it")
        << "Edit5" << true << QStringList{QStringLiteral("Edit5 press"), QStringLiteral("Edit5 release")};
}

void TestSession::interruptedPressLetGo()
{
    QFETCH(QString, pressed);
    QFETCH(bool, onIt);
    QFETCH(QStringList, expected);

    WindowFixture f;
    UrlCatcher urls;
    EditingSession *session = EditingSession::of(&f.form());
    QWidget *control = f.control(pressed);
    const QPoint at = control->mapTo(&f.form(), pressed == u"Image2" ? QPoint(10, 10) : control->rect().center());
    if (pressed == u"Image2" || pressed == u"Label75") {
        f.click(f.edit(66));
        typeOver(f, QStringLiteral("ab"));
    } else {
        f.click(f.button(1));
        f.type(QStringLiteral("ab"));
    }
    // The child lets go of the mouse button while the box is open.
    const Qt::MouseButton button = pressed == u"Edit5" ? Qt::RightButton : Qt::LeftButton;
    f.boxes.whileOpen = [&] { QTest::mouseRelease(f.form().windowHandle(), button, {}, at); };
    QCursor::setPos(f.form().mapToGlobal(at));
    QTest::mousePress(f.form().windowHandle(), button, {}, at);
    QTRY_COMPARE(f.boxes.texts.size(), 1);
    QTRY_COMPARE(session->state().interrupted.control, editing::none);
    QApplication::processEvents();
    // Row 1 emptied: its check keeps the child there, with no box.
    if (pressed == u"Edit5" && onIt) {
        f.key(Qt::Key_A, Qt::ControlModifier);
        f.key(Qt::Key_Delete);
    }

    // What the session hears of the mouse: presses and releases on the
    // controls it listens to, and the turns.
    QStringList heard;
    QObject context;
    connect(session, &EditingSession::reported, &context, [&](const editing::Event &event) {
        if (const auto *mouse = std::get_if<editing::Mouse>(&event))
            // context ends with the locals the lambda takes, in this scope.
            heard << QStringLiteral("%1 %2").arg(session->control(mouse->control)->objectName(), // clazy:exclude=lambda-in-connect
                                                 mouse->press ? QStringLiteral("press") : QStringLiteral("release"));
        else if (std::holds_alternative<editing::Turn>(event) || std::holds_alternative<editing::Released>(event))
            heard << QStringLiteral("turn");
    });
    const QPoint again = onIt ? at : backgroundSpot(f);
    QVERIFY(again != QPoint(-1, -1));
    QTest::mouseClick(f.form().windowHandle(), Qt::LeftButton, {}, again);
    QApplication::processEvents();
    QCOMPARE(heard.join(u", "), expected.join(u", "));
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
