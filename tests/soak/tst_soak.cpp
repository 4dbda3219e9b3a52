// SPDX-License-Identifier: GPL-3.0-or-later
// A child at the keyboard and mouse, simulated: long random sequences of real
// key presses and clicks on the real window, with the program's promises
// checked after every step. On a failure it prints the seed and the shortest
// tail of events that still shows the failure on a fresh window.
//
// CIFRATOR_SOAK_SEEDS (default "1,2,3") and CIFRATOR_SOAK_EVENTS (default
// 2500 per seed) set the length of a run.

#include "app/editfield.h"
#include "app/pushbutton.h"
#include "support/exercises.h"
#include "support/windowfixture.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QDeadlineTimer>
#include <QTest>
#include <QWindow>

namespace {

// The entries of a field's context menu, in their order.
const QStringList menuEntries = {QStringLiteral("Undo"), QStringLiteral("Redo"), QStringLiteral("Cut"),
                                 QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("Delete"),
                                 QStringLiteral("Select All")};

struct Event
{
    // Besides keys and clicks, the ways text reaches a field without typing
    // (the selection pasted by a middle click, a drop, the context menu,
    // text set by an assistive technology), the accessibility Press, and a
    // right press anywhere, whose menu is closed with Escape.
    enum Kind { Key, Click, MiddleClick, Drop, Menu, AccessibleText, AccessiblePress, RightPress } kind;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QChar text;
    QPoint at;
    int field = 0;      // Edit1 … Edit67, or the button for a Press
    QString payload;    // text pasted, dropped or set; the menu entry
    bool replace = false;

    QString describe() const
    {
        switch (kind) {
        case Click: return QStringLiteral("click %1,%2").arg(at.x()).arg(at.y());
        case MiddleClick: return QStringLiteral("middle-click Edit%1 with '%2'").arg(field).arg(payload);
        case Drop: return QStringLiteral("drop '%1' on Edit%2").arg(payload).arg(field);
        case Menu: return QStringLiteral("menu of Edit%1: %2").arg(field).arg(payload);
        case AccessibleText:
            return QStringLiteral("accessible %1 '%2' in Edit%3").arg(replace ? u"set" : u"insert", payload).arg(field);
        case AccessiblePress: return QStringLiteral("accessible Press on Button%1").arg(field);
        case RightPress: return QStringLiteral("right press %1,%2").arg(at.x()).arg(at.y());
        case Key: break;
        }
        if (!text.isNull())
            return QStringLiteral("type '%1'").arg(text);
        return QStringLiteral("key 0x%1%2").arg(key, 0, 16).arg(modifiers ? QStringLiteral(" +mod") : QString());
    }
};

// The expected kind text of a history line, written out here on its own.
// Parameters alike in type, on purpose: the order of kindText, which it
// checks.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QString expectedKind(int mode, const QString &from, const QString &to, const QString &limit)
{
    QString table = QStringLiteral("násobilka %1 až %2").arg(from, to);
    QString sums = QStringLiteral("sčítání a odčítání do %1").arg(limit);
    switch (mode) {
    case 1:
    case 11: return table;
    case 2: return sums;
    case 3: return table + QStringLiteral(", ") + sums;
    case 12: return QStringLiteral("jednodušší ") + sums;
    case 13: return table + QStringLiteral(", jednodušší ") + sums;
    default: return QStringLiteral("?");
    }
}

// A deliberately plain reading of a number: blanks or tabs, a sign, then
// decimal digits within 32 bits, or a base mark and digits of that base read
// as a 32-bit pattern. Letters typed by the child can make "x5" a number.
std::optional<qint64> plainNumber(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^[ \\t]*([+-]?)(\\$|0[xX]|[xX]|%|&)?([0-9A-Za-z]+)$"));
    const auto m = form.match(text);
    if (!m.hasMatch() || text.size() > 255)
        return std::nullopt;
    const QString mark = m.captured(2);
    const int base = mark.isEmpty() ? 10 : mark == u"%" ? 2 : mark == u"&" ? 8 : 16;
    static const QRegularExpression leadingZeros(QStringLiteral("^0+(?=.)"));
    const QString digits = m.captured(3).remove(leadingZeros);
    bool ok = false;
    const qint64 magnitude = digits.size() > 40 ? -1 : digits.toLongLong(&ok, base);
    if (!ok || magnitude < 0)
        return std::nullopt;
    const bool negative = m.captured(1) == u"-";
    if (base == 10) {
        const qint64 v = negative ? -magnitude : magnitude;
        if (v < -2147483648LL || v > 2147483647LL)
            return std::nullopt;
        return v;
    }
    if (magnitude > 0xFFFFFFFFLL)
        return std::nullopt;
    quint32 pattern = quint32(magnitude);
    if (negative)
        pattern = 0u - pattern;
    return qint64(qint32(pattern));
}

// One window driven by events, with every promise checked as it goes.
class Child
{
public:
    Child()
    {
        f.boxes.respond = [this](QMessageBox *box) {
            // A child closes a box by a click on OK, with Enter or with Escape.
            switch (boxAnswers++ % 3) {
            case 0: QTest::keyClick(box, Qt::Key_Return); break;
            case 1: QTest::keyClick(box, Qt::Key_Escape); break;
            default: break; // the click on OK
            }
        };
        TForm1 &form = f.form();
        for (int n = 1; n <= 67; ++n) {
            auto *field = form.findChild<EditField *>(QStringLiteral("Edit%1").arg(n));
            QObject::connect(field, &EditField::editingDone, &context, [this, n] { editingDone(n); });
        }
        // A press that the button refuses (disabled by the time a delayed
        // accessibility press lands) reaches no handler.
        QObject::connect(f.control<PushButton>(QStringLiteral("Button1")), &PushButton::activated, &context,
                         [this] { started(); });
        QObject::connect(f.control<PushButton>(QStringLiteral("Button2")), &PushButton::activated, &context,
                         [this] { graded(); });
    }

    void send(const Event &e)
    {
        QWindow *window = f.form().windowHandle();
        QLineEdit *field = e.field ? f.edit(e.field) : nullptr;
        const Event::Kind kind = e.kind;
        // A paste, a drop, a menu and an accessible text go to a field.
        if (!field && (kind == Event::MiddleClick || kind == Event::Drop || kind == Event::Menu
                       || kind == Event::AccessibleText)) {
            fail(QStringLiteral("%1: no field to send it to").arg(e.describe()));
            return;
        }
        switch (kind) {
        case Event::Click:
            QTest::mouseClick(window, Qt::LeftButton, {}, e.at);
            break;
        case Event::Key:
            if (!e.text.isNull())
                QTest::keyClick(window, e.text.toLatin1());
            else
                QTest::keyClick(window, Qt::Key(e.key), e.modifiers);
            break;
        case Event::MiddleClick:
            // Only a platform with a selection clipboard (X11) pastes it.
            QGuiApplication::clipboard()->setText(e.payload, QClipboard::Selection);
            QTest::mouseClick(window, Qt::MiddleButton, {}, centerOf(field));
            break;
        case Event::Drop:
            if (field->isEnabled() && field->isVisible())
                dropText(field, e.payload);
            break;
        case Event::Menu:
            menu(field, e.payload);
            break;
        case Event::AccessibleText:
            if (auto *editable = QAccessible::queryAccessibleInterface(field)->editableTextInterface()) {
                if (e.replace)
                    editable->replaceText(0, int(field->text().size()), e.payload);
                else
                    editable->insertText(int(field->text().size()), e.payload);
            }
            break;
        case Event::AccessiblePress:
            QAccessible::queryAccessibleInterface(f.button(e.field))
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
            break;
        case Event::RightPress:
            QTest::mouseClick(window, Qt::RightButton, {}, e.at);
            QApplication::processEvents();
            while (QWidget *popup = QApplication::activePopupWidget()) {
                QTest::keyClick(popup, Qt::Key_Escape);
                QApplication::processEvents();
            }
            break;
        }
        QApplication::processEvents();
        checkAlways();
    }

    WindowFixture f;
    QObject context;
    QStringList failures;
    int sheetsGraded = 0;
    int boxAnswers = 0;

private:
    void fail(const QString &what) { failures << what; }

    QPoint centerOf(QWidget *w) { return w->mapTo(&f.form(), w->rect().center()); }

    // A right click on the field, then a click on one entry of its menu (a
    // disabled one does nothing), and the menu closed if still open.
    void menu(QLineEdit *field, const QString &entry)
    {
        QTest::mouseClick(f.form().windowHandle(), Qt::RightButton, {}, centerOf(field));
        QApplication::processEvents();
        if (auto *open = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            if (QAction *action = menuEntry(open, entry))
                QTest::mouseClick(open, Qt::LeftButton, {}, open->actionGeometry(action).center());
        }
        QApplication::processEvents();
        while (QWidget *popup = QApplication::activePopupWidget()) {
            popup->close();
            QApplication::processEvents();
        }
    }

    int modeOfTicks() const
    {
        const bool table = f.checkBox(1)->isChecked(), sums = f.checkBox(2)->isChecked();
        return (table && sums ? 3 : table ? 1 : sums ? 2 : 0) + (f.checkBox(3)->isChecked() ? 10 : 0);
    }

    void checkAlways()
    {
        // With no menu open, one control of the window has the keyboard, and
        // accessibility says so: the child is never left without one. After
        // a box the window asks the window system for the keyboard back,
        // which answers a turn later (the offscreen platform of Qt 6.8 as
        // well): that answer is waited for, a second at most.
        if (!QApplication::activePopupWidget()) {
            QDeadlineTimer answered(1000);
            while (!f.form().isActiveWindow() && !answered.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            QWidget *focus = QApplication::focusWidget();
            if (!focus || focus->window() != &f.form())
                fail(QStringLiteral("no control of the window has the focus (active %1, focus %2, active window %3)")
                         .arg(f.form().isActiveWindow())
                         .arg(focus ? focus->objectName() : QStringLiteral("none"),
                              QApplication::activeWindow() ? QApplication::activeWindow()->objectName()
                                                           : QStringLiteral("none")));
            else if (!QAccessible::queryAccessibleInterface(focus)->state().focused)
                fail(QStringLiteral("%1 has the focus, not reported focused").arg(focus->objectName()));
        }
        if (f.boxes.errorBoxes > 0)
            fail(QStringLiteral("the error box appeared: ") + f.boxes.texts.last());
        const bool start = f.button(1)->isEnabled(), konec = f.button(2)->isEnabled();
        if (start == konec)
            fail(QStringLiteral("Start and Konec are both %1").arg(start ? u"enabled" : u"disabled"));
        if (f.control<QTimer>(QStringLiteral("Timer1"))->isActive() != konec)
            fail(QStringLiteral("the clock runs while Konec is %1").arg(konec ? u"disabled" : u"enabled"));
        const QString mode = f.label(76)->text();
        static const QStringList codes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                          QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13")};
        if (!codes.contains(mode) || mode.toInt() != modeOfTicks())
            fail(QStringLiteral("mode code %1 with ticks giving %2").arg(mode).arg(modeOfTicks()));
        if (konec) {
            for (int row = 1; row <= 64; ++row) {
                if (f.label(row)->text() != sheet[row - 1]) {
                    fail(QStringLiteral("row %1 changed while the sheet runs").arg(row));
                    break;
                }
            }
        }
    }

    void editingDone(int n)
    {
        const QString text = f.edit(n)->text();
        if (n <= 64) {
            if (!text.isEmpty() && !plainNumber(text))
                fail(QStringLiteral("Edit%1 keeps \"%2\" after editing done").arg(n).arg(text));
            return;
        }
        const auto value = plainNumber(text);
        const int high = n == 67 ? 200 : 20;
        if (!value || *value < 1 || *value > high)
            fail(QStringLiteral("Edit%1 keeps \"%2\" after editing done").arg(n).arg(text));
        const auto from = plainNumber(f.edit(66)->text()), to = plainNumber(f.edit(65)->text());
        if (n != 67 && (!from || !to || *from > *to))
            fail(QStringLiteral("table bounds %1 to %2").arg(f.edit(66)->text(), f.edit(65)->text()));
    }

    void started()
    {
        // The range fields as the program reads them: "x9" and "+9" are 9.
        const auto number = [this](int n) { return int(plainNumber(f.edit(n)->text()).value_or(-1)); };
        settingsOfSheet = {f.label(76)->text().toInt(), number(66), number(65), number(67)};
        kindOfSheet = expectedKind(settingsOfSheet[0], f.edit(66)->text(), f.edit(65)->text(), f.edit(67)->text());
        const QRegularExpression &form = exerciseForm();
        const int base = settingsOfSheet[0] % 10;
        for (int row = 1; row <= 64; ++row) {
            const QString text = f.label(row)->text();
            sheet[row - 1] = text;
            const auto m = form.match(text);
            const auto answer = expectedAnswer(text);
            if (!m.hasMatch() || !answer || text.size() > 12) {
                fail(QStringLiteral("row %1 reads \"%2\"").arg(row).arg(text));
                continue;
            }
            const bool table = m.captured(2) == u"." || m.captured(2) == u":";
            const qint64 a = m.captured(1).toLongLong(), b = m.captured(3).toLongLong();
            const auto inTable = [&](qint64 t) { return t >= settingsOfSheet[1] && t <= settingsOfSheet[2]; };
            bool fits;
            if (table)
                fits = base != 2
                    && (m.captured(2) == u":" ? inTable(b) && *answer <= 10
                                              : (a <= 10 && inTable(b)) || (inTable(a) && b <= 10));
            else
                fits = base != 1 && (m.captured(2) == u"+" ? *answer : a) <= settingsOfSheet[3];
            if (!fits)
                fail(QStringLiteral("row %1 \"%2\" does not fit mode %3").arg(row).arg(text).arg(settingsOfSheet[0]));
        }
    }

    void graded()
    {
        ++sheetsGraded;
        int errors = 0;
        for (int row = 1; row <= 64; ++row) {
            const auto answer = plainNumber(f.edit(row)->text());
            const bool right = answer && answer == expectedAnswer(f.label(row)->text());
            errors += right ? 0 : 1;
            const QColor mark = f.edit(row)->palette().color(QPalette::Base);
            if (mark != (right ? QColor(0, 255, 0) : QColor(255, 0, 0)))
                fail(QStringLiteral("row %1 \"%2\" answered \"%3\" is marked %4")
                         .arg(row)
                         .arg(f.label(row)->text(), f.edit(row)->text(), mark.name()));
        }
        const QStringList lines = f.control<QPlainTextEdit>(QStringLiteral("Memo1"))->toPlainText().split(u'\n');
        const QString expectedStart = QStringLiteral("%1.  %2, čas ").arg(sheetsGraded).arg(kindOfSheet);
        const QString expectedEnd = QStringLiteral(", počet chyb %1").arg(errors);
        if (lines.size() != sheetsGraded || !lines.last().startsWith(expectedStart)
            || !lines.last().endsWith(expectedEnd))
            fail(QStringLiteral("history has %1 lines, the last \"%2\"; expected \"%3…%4\"")
                     .arg(lines.size())
                     .arg(lines.last(), expectedStart, expectedEnd));
    }

    std::array<QString, 64> sheet;
    std::array<int, 4> settingsOfSheet{};
    QString kindOfSheet;
};

class EventSource
{
public:
    explicit EventSource(quint32 seed, WindowFixture &f) : random_(seed)
    {
        // Points worth aiming at; the rest of the clicks land anywhere.
        for (int n = 1; n <= 67; ++n)
            targets_ << center(f.edit(n));
        start_ = center(f.button(1));
        konec_ = center(f.button(2));
        for (int n = 1; n <= 3; ++n) {
            QCheckBox *box = f.checkBox(n);
            const QPoint indicator = box->mapTo(&f.form(), checkBoxIndicator(box));
            targets_ << indicator << indicator;
        }
        for (const QStringView name : {u"Memo1", u"Label66", u"Label75", u"Label77", u"Label1", u"Image2", u"Label70"})
            targets_ << center(f.control(name.toString()));
    }

    Event next()
    {
        // One event in eight is one of the other ways in, or a Press.
        if (random_.bounded(8) == 0)
            return otherWayIn();
        const int r = int(random_.bounded(100));
        Event e{Event::Key, 0, {}, QChar(), {}, 0, {}, false};
        if (r < 30) {
            e.text = QChar(u'0' + random_.bounded(10));
        } else if (r < 36) {
            e.text = QChar(u'a' + random_.bounded(26));
        } else if (r < 39) {
            e.text = QChar(random_.bounded(2) ? u'-' : u'+');
        } else if (r < 42) {
            e.text = QChar(random_.bounded(2) ? u' ' : u'.');
        } else if (r < 48) {
            e.key = Qt::Key_Backspace;
        } else if (r < 58) {
            e.key = Qt::Key_Tab;
        } else if (r < 62) {
            e.key = Qt::Key_Backtab;
            e.modifiers = Qt::ShiftModifier;
        } else if (r < 68) {
            e.key = random_.bounded(2) ? Qt::Key_Return : Qt::Key_Enter;
        } else if (r < 70) {
            e.key = Qt::Key_Space;
        } else if (r < 78) {
            e.kind = Event::Click; // Start or Konec, whichever is there
            e.at = random_.bounded(2) ? start_ : konec_;
        } else {
            e.kind = Event::Click;
            if (random_.bounded(10) < 7)
                e.at = targets_[random_.bounded(int(targets_.size()))];
            else
                e.at = QPoint(random_.bounded(1014), random_.bounded(563));
        }
        return e;
    }

private:
    static QPoint center(QWidget *w) { return w->mapTo(w->window(), w->rect().center()); }

    // Texts that arrive from outside: a number, a piece of a history line or
    // of another field, or something that is no number.
    QString someText()
    {
        static const QStringList pieces = {QStringLiteral("12"), QStringLiteral("-3"), QStringLiteral(" 7"),
                                           QStringLiteral("+5"), QStringLiteral("1abc"), QStringLiteral("x"),
                                           QStringLiteral("0"), QStringLiteral("4 "), QStringLiteral("1."),
                                           QStringLiteral("násobilka 1 až 20"), QStringLiteral("čas 0:00:03"),
                                           QStringLiteral("200"), QStringLiteral("99999999999"), QString()};
        return pieces[random_.bounded(int(pieces.size()))];
    }

    Event otherWayIn()
    {
        Event e{Event::Key, 0, {}, QChar(), {}, 0, {}, false};
        e.field = 1 + int(random_.bounded(67));
        e.payload = someText();
        switch (random_.bounded(9)) {
        case 0:
            e.kind = Event::MiddleClick;
            break;
        case 8:
            // Anywhere: a field, a label, a button (disabled or not), the background.
            e.kind = Event::RightPress;
            e.at = random_.bounded(2) ? targets_[random_.bounded(int(targets_.size()))]
                                      : QPoint(random_.bounded(1014), random_.bounded(563));
            break;
        case 1:
            e.kind = Event::Drop;
            if (e.payload.isEmpty())
                e.payload = QStringLiteral("5");
            break;
        case 2:
            e.kind = Event::Menu;
            e.payload = menuEntries[random_.bounded(int(menuEntries.size()))];
            break;
        case 3:
            e.kind = Event::AccessibleText;
            e.replace = random_.bounded(2);
            break;
        case 4:
            e.kind = Event::AccessiblePress;
            e.field = 1 + int(random_.bounded(2));
            break;
        default: {
            // Ctrl+V (with something on the clipboard), Ctrl+Z, Ctrl+Y, Ctrl+X.
            static const Qt::Key keys[] = {Qt::Key_V, Qt::Key_Z, Qt::Key_Y, Qt::Key_X};
            e.key = keys[random_.bounded(4)];
            e.modifiers = Qt::ControlModifier;
            e.field = 0;
            if (e.key == Qt::Key_V)
                QGuiApplication::clipboard()->setText(e.payload);
            break;
        }
        }
        return e;
    }

    QRandomGenerator random_;
    QList<QPoint> targets_;
    QPoint start_, konec_;
};

QList<int> envList(const char *name, QList<int> fallback)
{
    const QByteArray value = qgetenv(name);
    if (value.isEmpty())
        return fallback;
    QList<int> list;
    const auto parts = value.split(',');
    for (const QByteArray &part : parts)
        list << part.toInt();
    return list;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void randomInput_data();
    void randomInput();

private:
    // The logo is clicked often; no browser opens.
    UrlCatcher urls_;
};

static QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns about every message box and every context
// menu (it can neither raise a window nor grab the keyboard) and about every
// text put on the X11 selection, which it does not have; the soak makes
// thousands of each.
static void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    static const QStringList platformLimits = {
        QStringLiteral("propagateSizeHints"), QStringLiteral("This plugin does not support raise()"),
        QStringLiteral("This plugin does not support grabbing the keyboard"),
        QStringLiteral("Data set on unsupported clipboard mode")};
    for (const QString &limit : platformLimits) {
        if (message.contains(limit))
            return;
    }
    previousHandler(type, context, message);
}

void TestSoak::initTestCase()
{
    previousHandler = qInstallMessageHandler(quietHandler);
}

void TestSoak::randomInput_data()
{
    QTest::addColumn<int>("seed");
    const auto seeds = envList("CIFRATOR_SOAK_SEEDS", {1, 2, 3});
    for (int seed : seeds)
        QTest::addRow("seed %d", seed) << seed;
}

void TestSoak::randomInput()
{
    QFETCH(int, seed);
    const int events = envList("CIFRATOR_SOAK_EVENTS", {2500}).value(0);

    QList<Event> log;
    int sheets = 0, boxes = 0;
    QString failure;
    {
        Child child;
        EventSource source(quint32(seed), child.f);
        for (int k = 0; k < events && child.failures.isEmpty(); ++k) {
            log << source.next();
            child.send(log.last());
        }
        sheets = child.sheetsGraded;
        boxes = int(child.f.boxes.texts.size());
        if (child.failures.isEmpty()) {
            qInfo("seed %d: %lld events, %d sheets graded, %d message boxes", seed, qint64(log.size()), sheets,
                  boxes);
            return;
        }
        failure = QStringLiteral("seed %1 failed after %2 events: %3")
                      .arg(seed)
                      .arg(log.size())
                      .arg(child.failures.join(QStringLiteral("; ")));
    }

    // The shortest tail of the events that shows a failure on a fresh window.
    for (qsizetype tail = 1; tail <= log.size(); tail *= 2) {
        Child replay;
        const qsizetype from = log.size() - tail;
        for (qsizetype k = from; k < log.size() && replay.failures.isEmpty(); ++k)
            replay.send(log[k]);
        if (!replay.failures.isEmpty() || tail * 2 > log.size()) {
            // Where no tail shows it alone, the last events of the run.
            const qsizetype shown = replay.failures.isEmpty() ? std::max<qsizetype>(0, log.size() - 64) : from;
            QStringList steps;
            for (qsizetype k = shown; k < log.size(); ++k)
                steps << log[k].describe();
            failure += QStringLiteral("\nthe last %1 events%2: %3")
                           .arg(log.size() - shown)
                           .arg(replay.failures.isEmpty() ? QStringLiteral(" (not shown alone; from the whole run)")
                                                          : QString(),
                                steps.join(QStringLiteral(", ")));
            break;
        }
    }
    // The failure is the test's own message, shown whatever the limit on
    // warnings.
    QFAIL(qPrintable(failure));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
