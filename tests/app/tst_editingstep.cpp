// SPDX-License-Identifier: GPL-3.0-or-later
// The editing session's map as a table, without a window: each row is one
// line of the map (or one branch of it), a state and an event, and the
// state, effects and stop that step() must give.

#include "app/editingstep.h"

#include <QRegularExpression>
#include <QTest>

#include <tuple>
#include <utility>

using namespace editing;
using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(editing::State)
Q_DECLARE_METATYPE(editing::Event)
Q_DECLARE_METATYPE(QList<editing::Effect>)

namespace {

// The controls of the rows: two fields, a label, a picture, a button.
constexpr Control A = 1, B = 2, L = 3, P = 4, K = 5;
// Goes in with MenuAsked and must come out unchanged in OpenMenu.
const QPoint at(30, 40);

QString nameOf(Control c)
{
    // The order follows the constants above, with none taken as 0. A new control needs a name here
    // and a higher bound in the test below, or it prints as a question mark.
    static constexpr QStringView names[] = {u"none", u"A", u"B", u"L", u"P", u"K"};
    return (c >= 0 && c <= 5 ? names[c] : QStringView(u"?")).toString();
}

QString text(Editing e)
{
    // Indexed by the number of the enumerator, so the words must keep the order of Progress.
    static constexpr QStringView progress[] = {u"untouched", u"changed", u"finished"};
    return QStringLiteral("Editing %1 %2").arg(nameOf(e.field), progress[int(e.progress)]);
}

QString text(Press p)
{
    // Without a control there is no press, whatever its button and kind say.
    return p.control == none ? QStringLiteral("-")
                             : QStringLiteral("%1/%2/%3").arg(nameOf(p.control)).arg(int(p.button)).arg(int(p.kind));
}

// A template because Message and Popup hold the mode under them in a type of their own, as a
// variant cannot contain itself by value. Their branches call text() again, so a menu over a
// changed field prints as "Popup over (Editing A changed)".
template <class Variant>
QString text(const Variant &mode)
{
    return std::visit(
        [](const auto &m) -> QString {
            using M = std::remove_cvref_t<decltype(m)>;
            // A mode added later falls into the last branch and prints as a popup, or does not
            // compile if it has no under.
            if constexpr (std::is_same_v<M, Idle>)
                return QStringLiteral("Idle");
            else if constexpr (std::is_same_v<M, Editing>)
                return text(m);
            else if constexpr (std::is_same_v<M, Checking>)
                return QStringLiteral("Checking %1 cause %2 resume %3 target %4 box %5 press %6")
                    .arg(nameOf(m.field))
                    .arg(int(m.cause))
                    .arg(m.resume ? text(*m.resume) : QStringLiteral("-"),
                         m.focusTarget ? nameOf(*m.focusTarget) : QStringLiteral("-"))
                    .arg(m.boxShown)
                    .arg(text(m.press));
            else if constexpr (std::is_same_v<M, Message>)
                return QStringLiteral("Message over (%1) focus %2").arg(text(m.under), nameOf(m.focusBefore));
            else
                return QStringLiteral("Popup over (%1)").arg(text(m.under));
        },
        mode);
}

// An effect is a variant too; as a plain function this overload is chosen before the template
// above. An effect added later needs its own branch, or it prints as NextTurn.
QString text(const Effect &effect)
{
    return std::visit(
        [](const auto &e) -> QString {
            using E = std::remove_cvref_t<decltype(e)>;
            if constexpr (std::is_same_v<E, RunHandler>)
                return QStringLiteral("RunHandler %1").arg(nameOf(e.field));
            else if constexpr (std::is_same_v<E, Focus>)
                return QStringLiteral("Focus %1 select %2").arg(nameOf(e.target)).arg(e.selectAll);
            else if constexpr (std::is_same_v<E, Activate>)
                return QStringLiteral("Activate %1").arg(nameOf(e.button));
            else if constexpr (std::is_same_v<E, Click>)
                return QStringLiteral("Click %1").arg(nameOf(e.control));
            else if constexpr (std::is_same_v<E, Show>)
                return QStringLiteral("Show %1 %2").arg(nameOf(e.field), e.text.value_or(QStringLiteral("<checked>")));
            else if constexpr (std::is_same_v<E, Watch>)
                return QStringLiteral("Watch %1 %2").arg(nameOf(e.control), e.on ? u"on"_s : u"off"_s);
            else if constexpr (std::is_same_v<E, OpenMenu>)
                return QStringLiteral("OpenMenu %1").arg(nameOf(e.control));
            else if constexpr (std::is_same_v<E, GiveBack>)
                return QStringLiteral("GiveBack %1").arg(nameOf(e.focusBefore));
            else
                return QStringLiteral("NextTurn");
        },
        effect);
}

} // namespace

namespace editing {

// Stands in namespace editing so that Qt Test finds it by argument-dependent lookup. Qt Test frees
// the text with delete[], which is why it is made by qstrdup.
char *toString(const Effect &effect)
{
    return qstrdup(text(effect).toUtf8().constData());
}

// How QCOMPARE prints a state and a list of effects that differ.
char *toString(const State &s)
{
    QStringList queue;
    // Only what departs from the plain case is printed: an entry that is just a letter is a usable
    // field with no arrived text and not set aside.
    for (const Waiting &w : s.queue)
        queue << QStringLiteral("%1%2%3%4")
                     .arg(nameOf(w.field), w.arrived ? QStringLiteral(" arrived '%1'").arg(*w.arrived) : QString(),
                          w.usable ? QString() : QStringLiteral(" unusable"),
                          w.aside ? QStringLiteral(" aside") : QString());
    return qstrdup(QStringLiteral("%1; queue [%2]; enter %3; interrupted %4; waiting %5; owed %6")
                       .arg(text(s.mode), queue.join(u", "), nameOf(s.enterDown), text(s.interrupted),
                            nameOf(s.waitingButton))
                       .arg(s.keyboardOwed)
                       .toUtf8()
                       .constData());
}

} // namespace editing

namespace QTest {
// A specialization of Qt Test's own template, so it has to stand in QTest and come before the
// first comparison of such lists.
template <>
char *toString(const QList<Effect> &t)
{
    QStringList texts;
    for (const Effect &e : t)
        texts << text(e);
    return qstrdup(texts.join(u", ").toUtf8().constData());
}
} // namespace QTest

namespace {

Editing inField(Control field, Progress progress = Progress::Untouched)
{
    return Editing{field, progress};
}
constexpr Progress changed = Progress::Changed;
constexpr Progress finished = Progress::Finished;

Checking checking(Control field, Cause cause = Cause::Other, std::optional<Editing> resume = std::nullopt)
{
    // No move asked for, no box shown and no press; a row that needs one of these spells out
    // Checking in full. resume is the field the child was in, to come back to after the check.
    return Checking{field, cause, resume, std::nullopt, false, Press{}};
}

// A state with its mode, and any of its other parts changed by with.
template <class With = void (*)(State &)>
State state(const Mode &mode, With with = [](State &) {})
{
    // Every part but the mode starts empty. A part set in the state before and not named in the
    // state after must therefore have been cleared by the step: a row demands a reset by saying
    // nothing.
    State s{mode, {}, none, Press{}, none, false};
    with(s);
    return s;
}

// A field that waits for the check of the text it already shows, so no text is kept with it.
Waiting typedIn(Control field)
{
    return Waiting{field, std::nullopt, true, false};
}
// A field that got its text from outside. The text is kept in the entry, since the field may be
// made to show its checked text meanwhile; aside says that this has happened.
Waiting arrivedIn(Control field, const QString &text, bool usable = true, bool aside = false)
{
    return Waiting{field, text, usable, aside};
}

const Press leftOnK{K, Qt::LeftButton, Kind::Button};

// The focus leaving field, to the control of press with its button down.
FocusOut leaves(Control field, Qt::FocusReason reason, bool usable, Press press = {})
{
    // The last value is a set of buttons, not a single one, as the row with two buttons down
    // shows.
    return FocusOut{field, reason, usable, press.control, press.kind, press.button};
}
Key tab(Control field)
{
    // The last two values say whether the key goes down and whether it is an automatic repeat.
    return Key{field, Kind::Field, Qt::Key_Tab, {}, true, false};
}
Key returnKey(Control control, bool down, Kind kind)
{
    return Key{control, kind, Qt::Key_Return, {}, down, false};
}

} // namespace

class TestEditingStep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void map_data();
    void map();
    void order_data();
    void order();
};

void TestEditingStep::map_data()
{
    // QFETCH in map() finds these columns by name and type, so a change here needs the same change
    // there.
    QTest::addColumn<State>("before");
    QTest::addColumn<Event>("event");
    QTest::addColumn<State>("after");
    QTest::addColumn<QList<Effect>>("effects");
    QTest::addColumn<bool>("stop");
    using Effects = QList<Effect>;
    const Effects nothing;
    const auto row = [](const char *name, const State &before, const Event &event, const State &after,
                        const Effects &effects, bool stop = false) {
        // The parameters of row turn a single event such as FocusIn into an Event. A row streamed
        // into the table directly has to wrap it itself, as a column takes only its exact type.
        QTest::newRow(name) << before << event << after << effects << stop;
    };

    // Into a field.
    row("Idle -- focus into a field --> Editing", state(Idle{}), FocusIn{A}, state(inField(A)), nothing);
    // A was left without a check, so its change would be forgotten if it were not queued. NextTurn
    // asks for the later step that works on the queue.
    row("Editing -- focus into another field --> the changed one queued", state(inField(A, changed)), FocusIn{B},
        state(inField(B), [](State &s) { s.queue = {typedIn(A)}; }), {NextTurn{}});
    // Coming back must neither set the progress back to untouched nor queue the field behind
    // itself.
    row("Editing -- focus back into its own field: nothing new", state(inField(A, changed)), FocusIn{A},
        state(inField(A, changed)), nothing);

    // Out of it.
    row("Editing -- the focus leaves it by mouse --> Checking, with the press",
        state(inField(A, changed)), leaves(A, Qt::MouseFocusReason, true, leftOnK),
        state(Checking{A, Cause::Other, inField(A, changed), std::nullopt, false, leftOnK}), {RunHandler{A}});
    // A press holds one button. Of the two down, Qt gives the right one the lower bit, 2 against
    // 4, so the right one is kept.
    row("Editing -- the focus leaves it by mouse, two buttons down: the press is the lowest's",
        state(inField(A, changed)), FocusOut{A, Qt::MouseFocusReason, true, B, Kind::Field, Qt::RightButton | Qt::MiddleButton},
        state(Checking{A, Cause::Other, inField(A, changed), std::nullopt, false, Press{B, Qt::RightButton, Kind::Field}}),
        {RunHandler{A}});
    // A control is passed along, but with no button held there is no press to remember.
    row("Editing -- the focus leaves it by mouse, no button down: no press", state(inField(A, changed)),
        FocusOut{A, Qt::MouseFocusReason, true, K, Kind::Button, Qt::NoButton},
        state(checking(A, Cause::Other, inField(A, changed))), {RunHandler{A}});
    // The button is down here as well; the focus reason decides, and a Tab does not tie the press
    // to the check.
    row("Editing -- the focus leaves it by Tab --> Checking, no press", state(inField(A)),
        leaves(A, Qt::TabFocusReason, true, leftOnK), state(checking(A, Cause::Other, inField(A))),
        {RunHandler{A}});
    // The third value false says that the field can no longer be used, so its handler must not
    // run. What becomes of the field is settled by the Unusable event in the next rows.
    row("Editing -- the focus leaves a disabled field: no check", state(inField(A, changed)),
        leaves(A, Qt::TabFocusReason, false), state(inField(A, changed)), nothing);
    // Disabling a field does not spare its typed text the check. The finished field in the next
    // row has had its check and is simply let go.
    row("Editing -- a changed field disabled --> Idle, the field queued for its check", state(inField(A, changed)),
        Unusable{A}, state(Idle{}, [](State &s) { s.queue = {typedIn(A)}; }), {NextTurn{}});
    row("Editing -- a finished field disabled --> Idle", state(inField(A, finished)), Unusable{A}, state(Idle{}),
        nothing);
    // The field sits one level down, inside the Popup: the step has to find it there and put Idle
    // in its place while the menu stays open.
    row("Popup -- the changed field under it disabled: let go, queued for its check", state(Popup{inField(A, changed)}),
        Unusable{A}, state(Popup{Idle{}}, [](State &s) { s.queue = {typedIn(A)}; }), {NextTurn{}});
    // The check of B loses its resume, as the focus cannot come back to a disabled field, and A's
    // change moves to the queue instead of being lost.
    row("Message -- the changed field the check will come back to disabled: let go, queued for its check",
        state(Message{checking(B, Cause::Queue, inField(A, changed)), B}), Unusable{A},
        state(Message{checking(B, Cause::Queue), B}, [](State &s) { s.queue = {typedIn(A)}; }), {NextTurn{}});
    row("Checking -- another field disabled than the one it comes back to: nothing",
        state(checking(B, Cause::Queue, inField(A, changed))), Unusable{K},
        state(checking(B, Cause::Queue, inField(A, changed))), nothing);
    row("Editing -- another field disabled: nothing", state(inField(A, changed)), Unusable{B},
        state(inField(A, changed)), nothing);
    // When the whole window loses the focus, the child has not left the field, so the handler must
    // not run.
    row("Editing -- the window goes inactive: still in the field", state(inField(A, changed)),
        leaves(A, Qt::ActiveWindowFocusReason, true), state(inField(A, changed)), nothing);
    // The event names B while A is being edited; a focus-out counts only for the field of the
    // state.
    row("Editing -- another field's focus-out: nothing", state(inField(A, changed)),
        leaves(B, Qt::MouseFocusReason, true), state(inField(A, changed)), nothing);

    // Text.
    row("Editing -- typing --> changed", state(inField(A)), TextChanged{A, true, true, u"5"_s},
        state(inField(A, changed)), nothing);
    // No FocusIn came before it, so the typing itself has to open the editing, or nothing would
    // record that A was changed.
    row("Idle -- typing in the field the program focused --> Editing changed", state(Idle{}),
        TextChanged{A, true, true, u"5"_s}, state(inField(A, changed)), nothing);
    row("Popup -- text typed in the field under it --> changed", state(Popup{inField(A)}),
        TextChanged{A, true, true, u"5"_s}, state(Popup{inField(A, changed)}), nothing);
    // The second value false marks text that the child did not type. It is queued with its text,
    // and the menu stays open.
    row("Popup -- text from outside --> queued", state(Popup{Idle{}}), TextChanged{B, false, true, u"7"_s},
        state(Popup{Idle{}}, [](State &s) { s.queue = {arrivedIn(B, u"7"_s)}; }), {NextTurn{}});
    row("Idle -- text from outside --> queued", state(Idle{}), TextChanged{B, false, true, u"7"_s},
        state(Idle{}, [](State &s) { s.queue = {arrivedIn(B, u"7"_s)}; }), {NextTurn{}});
    // The third value false ends up as usable in the entry. On the next turn such a field is set
    // back to its checked text and no handler runs, as a row under Turns shows.
    row("Idle -- text from outside a field that cannot take it --> queued to take it back", state(Idle{}),
        TextChanged{B, false, false, u"7"_s}, state(Idle{}, [](State &s) { s.queue = {arrivedIn(B, u"7"_s, false)}; }),
        {NextTurn{}});
    // B already waits with 7. The 8 replaces it in the same entry instead of adding a second one,
    // and Show without a text puts the checked text back into the field.
    row("Message -- text into the field set aside: kept for its check, hidden again",
        state(Message{checking(A, Cause::Queue), A}, [](State &s) { s.queue = {arrivedIn(B, u"7"_s, true, true)}; }),
        TextChanged{B, false, true, u"8"_s},
        state(Message{checking(A, Cause::Queue), A}, [](State &s) { s.queue = {arrivedIn(B, u"8"_s, true, true)}; }),
        {NextTurn{}, Show{B, std::nullopt}});
    // The new text goes into the queue and the field shows its checked text again in the same
    // step, so that a running handler that reads other fields, as the check of the table bounds
    // does, meets only checked text.
    row("Checking -- text from outside while a check runs: set aside at once", state(checking(A)),
        TextChanged{B, false, true, u"0"_s},
        state(checking(A), [](State &s) { s.queue = {arrivedIn(B, u"0"_s, true, true)}; }),
        {NextTurn{}, Show{B, std::nullopt}});
    row("Message -- text from outside while a check runs: set aside at once", state(Message{checking(A), A}),
        TextChanged{B, false, true, u"0"_s},
        state(Message{checking(A), A}, [](State &s) { s.queue = {arrivedIn(B, u"0"_s, true, true)}; }),
        {NextTurn{}, Show{B, std::nullopt}});
    // No Show here, as the field belongs to the running check. The text is kept aside for a check
    // of its own afterwards.
    row("Message -- text into the field being checked: shown again after its check",
        state(Message{checking(A), A}), TextChanged{A, true, true, u"9"_s},
        state(Message{checking(A), A}, [](State &s) { s.queue = {arrivedIn(A, u"9"_s, true, true)}; }),
        {NextTurn{}});
    // The entry stays as it was, usable included: that flag tells how the field stood when the
    // text arrived.
    row("Idle -- a queued field disabled: still checked from the queue", state(Idle{}, [](State &s) {
            s.queue = {arrivedIn(B, u"7"_s)};
        }),
        Unusable{B}, state(Idle{}, [](State &s) { s.queue = {arrivedIn(B, u"7"_s)}; }), nothing);

    // Keys.
    row("Editing -- Tab --> Checking", state(inField(A, changed)), tab(A),
        state(checking(A, Cause::Tab, inField(A, changed))), {RunHandler{A}});
    // The check of A is already running, and a second one must not start on top of it.
    row("Checking -- Tab: nothing", state(checking(A)), tab(A), state(checking(A)), nothing);
    // enterDown keeps the control on which Return went down, because only a release on that same
    // control counts.
    row("Idle -- Return down on a button: noted, no further", state(Idle{}), returnKey(K, true, Kind::Button),
        state(Idle{}, [](State &s) { s.enterDown = K; }), nothing, true);
    // The release starts the check, not the press, and clears enterDown in the same step.
    row("Editing -- Enter released where it went down --> Checking",
        state(inField(A, changed), [](State &s) { s.enterDown = A; }), returnKey(A, false, Kind::Field),
        state(checking(A, Cause::Other, inField(A, changed))), {RunHandler{A}});
    row("Idle -- Return released on its button: the button clicked, no further", state(Idle{}, [](State &s) {
            s.enterDown = K;
        }),
        returnKey(K, false, Kind::Button), state(Idle{}), {Click{K}}, true);
    // Down in A and up on K make no click, yet the mark is cleared and the key still goes no
    // further.
    row("Idle -- Return released elsewhere: no further", state(Idle{}, [](State &s) { s.enterDown = A; }),
        returnKey(K, false, Kind::Button), state(Idle{}), nothing, true);
    // If enterDown outlived the start of the check, the release that follows could check A a
    // second time.
    row("Editing -- a check begins: a Return held down no longer counts",
        state(inField(A, changed), [](State &s) { s.enterDown = A; }), tab(A),
        state(checking(A, Cause::Tab, inField(A, changed))), {RunHandler{A}});
    // A Return that went down on a button may come up in a field once the focus has moved; that
    // one stroke must not check the field too.
    row("Editing -- Return released in a field it did not go down in: no check, no further",
        state(inField(A, changed), [](State &s) { s.enterDown = K; }), returnKey(A, false, Kind::Field),
        state(inField(A, changed)), nothing, true);
    row("Checking -- Return released: no further", state(checking(A)), returnKey(K, false, Kind::Button),
        state(checking(A)), nothing, true);
    // The keypad key has its own key code and brings a modifier; neither may keep it from counting
    // as Return.
    row("Editing -- keypad Enter released where it went down --> Checking",
        state(inField(A, changed), [](State &s) { s.enterDown = A; }),
        Key{A, Kind::Field, Qt::Key_Enter, Qt::KeypadModifier, false, false},
        state(checking(A, Cause::Other, inField(A, changed))), {RunHandler{A}});
    // Backtab arrives with Shift set, so this modifier must not rule it out as Ctrl and Alt rule
    // out Tab below.
    row("Editing -- Shift+Tab --> Checking", state(inField(A, changed)),
        Key{A, Kind::Field, Qt::Key_Backtab, Qt::ShiftModifier, true, false},
        state(checking(A, Cause::Tab, inField(A, changed))), {RunHandler{A}});
    // Automatic repeat can report releases while the key is still held, so enterDown has to
    // outlast them for the real release.
    row("Editing -- Return released as it repeats: not the child's, nothing", state(inField(A, changed), [](State &s) {
            s.enterDown = A;
        }),
        Key{A, Kind::Field, Qt::Key_Return, {}, false, true},
        state(inField(A, changed), [](State &s) { s.enterDown = A; }), nothing);
    // Only a Tab going down without Ctrl or Alt starts a check; these four miss that in one way
    // each and pass through untouched.
    for (const auto &[name, key, modifiers, down] :
         {std::tuple{"Ctrl+Tab", Qt::Key_Tab, Qt::KeyboardModifiers(Qt::ControlModifier), true},
          std::tuple{"Alt+Tab", Qt::Key_Tab, Qt::KeyboardModifiers(Qt::AltModifier), true},
          std::tuple{"Tab released", Qt::Key_Tab, Qt::KeyboardModifiers(), false},
          std::tuple{"a digit", Qt::Key_5, Qt::KeyboardModifiers(), true}})
        QTest::addRow("Editing -- %s: nothing", name)
            << state(inField(A, changed)) << Event(Key{A, Kind::Field, key, modifiers, down, false})
            << state(inField(A, changed)) << nothing << false;
    row("Idle -- Tab on a button: nothing", state(Idle{}), Key{K, Kind::Button, Qt::Key_Tab, {}, true, false},
        state(Idle{}), nothing);
    // A button's keys as Qt reports them: the step alone says which count.
    row("Editing -- Return released on its button: clicked, the changed field left to the press",
        state(inField(A, changed), [](State &s) { s.enterDown = K; }), returnKey(K, false, Kind::Button),
        state(inField(A, changed)), {Click{K}}, true);
    row("Idle -- keypad Enter released on its button: clicked", state(Idle{}, [](State &s) { s.enterDown = K; }),
        Key{K, Kind::Button, Qt::Key_Enter, Qt::KeypadModifier, false, false}, state(Idle{}), {Click{K}}, true);
    // The mark survives the repeat, so a Return held down clicks once, at its real release. Unlike
    // in a field, the repeated key is also stopped here.
    row("Idle -- Return released on a button as it repeats: no click, no further",
        state(Idle{}, [](State &s) { s.enterDown = K; }), Key{K, Kind::Button, Qt::Key_Return, {}, false, true},
        state(Idle{}, [](State &s) { s.enterDown = K; }), nothing, true);
    // stop stays false, so the button gets the key and deals with it itself.
    row("Idle -- Space on a button: on to the button", state(Idle{}),
        Key{K, Kind::Button, Qt::Key_Space, {}, true, false}, state(Idle{}), nothing);
    // Were it noted, its release after the check could click the button.
    row("Checking -- Return down on a button: not noted, no further", state(checking(A)),
        returnKey(K, true, Kind::Button), state(checking(A)), nothing, true);

    // The mouse.
    row("Editing -- a press on a label --> Checking the focused field", state(inField(A, changed)),
        Mouse{L, Kind::Label, true, Qt::LeftButton, A},
        state(Checking{A, Cause::Other, inField(A, changed), std::nullopt, false, Press{L, Qt::LeftButton, Kind::Label}}),
        {RunHandler{A}});
    // The last value is the field that has the focus; with none there is nothing to check.
    row("Idle -- a press on a picture, no field focused: nothing", state(Idle{}),
        Mouse{P, Kind::Picture, true, Qt::LeftButton, none}, state(Idle{}), nothing);
    // The release of a press that a check interrupted still arrives and is held back by stop.
    // interrupted stays set until a later event reports that no button is down, and only then is
    // the click made.
    row("Editing -- the rest of an interrupted press: dropped",
        state(inField(A), [](State &s) { s.interrupted = leftOnK; }), Mouse{K, Kind::Button, false, Qt::LeftButton, A},
        state(inField(A), [](State &s) { s.interrupted = leftOnK; }), nothing, true);
    row("Editing -- a context menu asked for --> Popup, the menu opened", state(inField(A, changed)),
        MenuAsked{A, at}, state(Popup{inField(A, changed)}), {OpenMenu{A, at}});
    // The child is held in A, so the menu of a press on B must not open after all.
    row("Editing -- the menu of an interrupted right press: dropped", state(inField(A), [](State &s) {
            s.interrupted = Press{B, Qt::RightButton, Kind::Field};
        }),
        MenuAsked{B, at}, state(inField(A), [](State &s) { s.interrupted = Press{B, Qt::RightButton, Kind::Field}; }),
        nothing);
    row("Checking -- a context menu asked for: dropped", state(checking(A)), MenuAsked{B, at}, state(checking(A)),
        nothing);
    // The keyboard is not given back in this step but marked as owed; the next turn settles it
    // with GiveBack.
    row("Popup -- the menu hides --> the state under it, the keyboard owed", state(Popup{inField(A, changed)}),
        MenuHidden{}, state(inField(A, changed), [](State &s) { s.keyboardOwed = true; }), {NextTurn{}});

    // Buttons.
    row("Editing -- a button pressed --> Checking the changed field, the button waiting", state(inField(A, changed)),
        ButtonPressed{K, A},
        state(checking(A, Cause::Other, inField(A, changed)), [](State &s) { s.waitingButton = K; }),
        {RunHandler{A}});
    // The last value of the event is the field with the focus, B, which is not the one in the
    // state. A's change goes to the queue, B is checked at once, and K waits until that is over.
    row("Editing -- a button pressed, the focus moved on unheard: the changed field queued, the focused checked",
        state(inField(A, changed)), ButtonPressed{K, B},
        state(checking(B, Cause::Other, inField(B)), [](State &s) {
            s.queue = {typedIn(A)};
            s.waitingButton = K;
        }),
        {NextTurn{}, RunHandler{B}});
    // Nothing is left to check and the queue is empty, so there is no reason to wait.
    row("Editing -- a button pressed in a finished field --> it acts", state(inField(A, finished)),
        ButtonPressed{K, A}, state(inField(A, finished)), {Activate{K}});
    // Text that waits for its check must not slip past a button that may use it, so K waits
    // although no field is being edited.
    row("Idle -- a button pressed, a field queued --> the queue first", state(Idle{}, [](State &s) {
            s.queue = {arrivedIn(B, u"7"_s)};
        }),
        ButtonPressed{K, none}, state(checking(B, Cause::Queue), [](State &s) { s.waitingButton = K; }),
        {RunHandler{B}});
    // Dropped, not put off: waitingButton stays none, so closing the box does not set the button
    // off.
    row("Message -- a button pressed: dropped", state(Message{Idle{}, none}), ButtonPressed{K, none},
        state(Message{Idle{}, none}), nothing);
    row("Popup -- a button pressed: dropped", state(Popup{inField(A)}), ButtonPressed{K, A}, state(Popup{inField(A)}),
        nothing);

    // The program moves the focus.
    row("Editing -- the program moves the focus", state(inField(A, changed)), FocusAsked{K, false},
        state(inField(A, changed)), {Focus{K, false}});
    // The second value true says that the child itself is moved on. The field is then let go at
    // once, while the plain request above leaves the state alone.
    row("Editing -- the program moves the child on: the field let go", state(inField(A, finished)),
        FocusAsked{B, true}, state(Idle{}), {Focus{B, false}});
    // The target is only kept in the check; the Focus effect comes with HandlerReturned, once the
    // handler is done.
    row("Checking -- the program moves the focus: noted", state(checking(A)), FocusAsked{K, false},
        state(Checking{A, Cause::Other, std::nullopt, K, false, Press{}}), nothing);
    // Focused tells where the focus really ended up, and the state follows that rather than the
    // target asked for.
    row("Idle -- the moved focus lands in a field --> Editing it", state(Idle{}), Focused{A}, state(inField(A)),
        nothing);
    row("Editing -- the moved focus lands on no field --> Idle", state(inField(A, finished)), Focused{none},
        state(Idle{}), nothing);

    // A check's end.
    row("Checking -- the handler returns after a box: its move made, the text selected",
        state(Checking{A, Cause::Other, std::nullopt, K, true, Press{}}), HandlerReturned{},
        state(Checking{A, Cause::Other, std::nullopt, K, true, Press{}}), {Focus{K, true}});
    // A Focus effect comes out even with no target, as the check does not end here: it ends with
    // the Focused event of the next rows.
    row("Checking -- the handler returns, no move asked", state(checking(A)), HandlerReturned{}, state(checking(A)),
        {Focus{none, false}});
    // Finished, not untouched: a button pressed now acts without a second check of the same text.
    row("Checking -- the focus stays in the field --> Editing finished", state(checking(A)), Focused{A},
        state(inField(A, finished)), nothing);
    row("Checking -- the focus on no field --> Idle", state(checking(A)), Focused{none}, state(Idle{}), nothing);
    row("Checking -- the focus in another field --> Editing it", state(checking(A)), Focused{B}, state(inField(B)),
        nothing);
    // resume keeps the progress from before the queued check cut in, so B is still marked as
    // changed and still gets its own check.
    row("Checking -- the child's field again --> as before", state(checking(A, Cause::Queue, inField(B, changed))),
        Focused{B}, state(inField(B, changed)), nothing);
    // The focus ended in A while B holds a change that was not checked. B's check follows in the
    // same step, and A, now finished, becomes the field to come back to.
    row("Checking -- a queued check ends in its field, the child's changed one left: that one checked next",
        state(checking(A, Cause::Queue, inField(B, changed))), Focused{A},
        state(checking(B, Cause::Queue, inField(A, finished))), {NextTurn{}, RunHandler{B}});
    // The checked field and resume are the same here, so the change has just been checked and
    // leaves nothing to queue.
    row("Checking -- the check of the child's changed field ends in another: nothing queued",
        state(checking(A, Cause::Other, inField(A, changed))), Focused{B}, state(inField(B)), nothing);
    row("Checking -- the check ends on no field, the child's field changed: queued",
        state(checking(A, Cause::Other, inField(B, changed))), Focused{none},
        state(Idle{}, [](State &s) { s.queue = {typedIn(B)}; }), {NextTurn{}});
    // With Cause::Other the step stops here and leaves B to the next turn. The two rows with
    // Cause::Queue that have a field left go straight on to it.
    row("Checking -- a check ends, a field waiting: the queue goes on on the next turn",
        state(checking(A), [](State &s) { s.queue = {arrivedIn(B, u"7"_s)}; }), Focused{A},
        state(inField(A, finished), [](State &s) { s.queue = {arrivedIn(B, u"7"_s)}; }), {NextTurn{}});
    // No move was asked for, so the child may leave: stop is false, the Tab goes on, and the state
    // is Idle because the focus is about to go.
    row("Checking -- a Tab the check left alone goes on from Idle", state(checking(A, Cause::Tab)), Focused{A},
        state(Idle{}), nothing);
    // The focus is in A as in the row above, but this time the handler asked for it. Letting the
    // Tab through would take the child out of the field that the check wants kept.
    row("Checking -- a Tab whose check kept the focus goes no further",
        state(Checking{A, Cause::Tab, std::nullopt, A, false, Press{}}), Focused{A}, state(inField(A, finished)),
        nothing, true);
    // The box came between the press and its release. stop holds the press back, interrupted keeps
    // it for a later click, and the Watch turned on here is turned off when the press is over.
    row("Checking -- a press that brought a box is interrupted",
        state(Checking{A, Cause::Other, std::nullopt, A, true, leftOnK}), Focused{A},
        state(inField(A, finished), [](State &s) { s.interrupted = leftOnK; }), {Watch{K, true}, NextTurn{}}, true);
    // waitingButton is cleared in the step that gives Activate, so the button acts once.
    row("Checking -- ended, a button waiting --> it acts", state(checking(A), [](State &s) { s.waitingButton = K; }),
        Focused{A}, state(inField(A, finished)), {Activate{K}});
    // B shows its checked text while set aside, so Show has to come before RunHandler, or the
    // handler would read that text instead of 7.
    row("Checking -- a queued check ended --> the field set aside shown and checked",
        state(checking(A, Cause::Queue), [](State &s) { s.queue = {arrivedIn(B, u"7"_s, true, true)}; }), Focused{A},
        state(checking(B, Cause::Queue, inField(A, finished))), {Show{B, QStringLiteral("7")}, RunHandler{B}});

    // Boxes.
    row("Checking -- a box opens --> Message over it", state(checking(A)), BoxOpened{A},
        state(Message{Checking{A, Cause::Other, std::nullopt, std::nullopt, true, Press{}}, A}), nothing);
    // The second value is the control that had the focus before the box, kept for giving the
    // keyboard back.
    row("Idle -- a box opens --> Message", state(Idle{}), BoxOpened{K}, state(Message{Idle{}, K}), nothing);
    // The third value counts the boxes above the first. The focus to give back stays K, from
    // before the first box, and is not replaced by the none of the second.
    row("Message -- another box opens over it", state(Message{Idle{}, K}), BoxOpened{none},
        state(Message{Idle{}, K, 1}), nothing);
    // No GiveBack yet: that belongs to the closing of the last box.
    row("Message -- the box over another closes: the first still open", state(Message{Idle{}, K, 1}), BoxClosed{},
        state(Message{Idle{}, K}), nothing);
    // The check is still there under the box, as the handler that opened it has yet to return.
    row("Message -- the box closes --> the state under it, the keyboard given back",
        state(Message{checking(A), A}), BoxClosed{}, state(checking(A)), {GiveBack{A}, NextTurn{}});

    // Turns.
    row("Idle -- the next turn, the keyboard owed: given back", state(inField(A), [](State &s) {
            // Both the keyboard and the queue are due, but a turn settles one at a time: the
            // keyboard first, and the queue on the turn that NextTurn asks for.
            s.keyboardOwed = true;
            s.queue = {arrivedIn(B, u"7"_s)};
        }),
        Turn{}, state(inField(A), [](State &s) { s.queue = {arrivedIn(B, u"7"_s)}; }), {GiveBack{none}, NextTurn{}});
    // Turn carries the mouse buttons still held. With none the press is over: its watch ends, it
    // is forgotten, and the click it would have made is made now.
    row("Editing -- the next turn, a left press over: clicked once",
        state(inField(A), [](State &s) { s.interrupted = leftOnK; }), Turn{Qt::NoButton}, state(inField(A)),
        {Watch{K, false}, Click{K}, NextTurn{}});
    // Watch names a control only for a button and none for other kinds, while the click still goes
    // to the picture.
    row("Idle -- the next turn, a left press on a picture over: clicked once", state(Idle{}, [](State &s) {
            s.interrupted = Press{P, Qt::LeftButton, Kind::Picture};
        }),
        Turn{Qt::NoButton}, state(Idle{}), {Watch{none, false}, Click{P}, NextTurn{}});
    // Only a left press is made good by a click; a right one is just forgotten.
    row("Idle -- the next turn, a right press on a picture over: nothing clicked", state(Idle{}, [](State &s) {
            s.interrupted = Press{P, Qt::RightButton, Kind::Picture};
        }),
        Turn{Qt::NoButton}, state(Idle{}), {Watch{none, false}, NextTurn{}});
    row("Editing -- the next turn, a right press over: dropped", state(inField(A), [](State &s) {
            s.interrupted = Press{B, Qt::RightButton, Kind::Field};
        }),
        Turn{Qt::NoButton}, state(inField(A)), {Watch{none, false}, NextTurn{}});
    // A click now would come before the child lets go. NextTurn is not asked for either, so the
    // wait does not spin; a later release ends it.
    row("Editing -- the next turn, the press still held: waits",
        state(inField(A), [](State &s) { s.interrupted = leftOnK; }), Turn{Qt::LeftButton},
        state(inField(A), [](State &s) { s.interrupted = leftOnK; }), nothing);
    row("Editing -- a button released, the interrupted left press over: clicked once",
        state(inField(A), [](State &s) { s.interrupted = leftOnK; }), Released{Qt::NoButton}, state(inField(A)),
        {Watch{K, false}, Click{K}, NextTurn{}});
    // Released carries the buttons still down afterwards, so letting go of the right button while
    // the left is held changes nothing.
    row("Editing -- a button released, another still held: the press waits",
        state(inField(A), [](State &s) { s.interrupted = leftOnK; }), Released{Qt::LeftButton},
        state(inField(A), [](State &s) { s.interrupted = leftOnK; }), nothing);
    row("Idle -- a button released: neither the keyboard given back nor the queue emptied",
        state(Idle{}, [](State &s) {
            s.keyboardOwed = true;
            s.queue = {typedIn(B)};
        }),
        Released{Qt::NoButton}, state(Idle{}, [](State &s) {
            s.keyboardOwed = true;
            s.queue = {typedIn(B)};
        }),
        nothing);
    // A click now would run the button's action in the middle of the handler for A.
    row("Checking -- a button released: the press waits for the check", state(checking(A), [](State &s) {
            s.interrupted = leftOnK;
        }),
        Released{Qt::NoButton}, state(checking(A), [](State &s) { s.interrupted = leftOnK; }), nothing);
    // The entry is not usable, so it leaves the queue without a handler: the field is simply set
    // back to its checked text.
    row("Idle -- the next turn, a field that cannot take input takes back its text", state(Idle{}, [](State &s) {
            s.queue = {arrivedIn(B, u"7"_s, false)};
        }),
        Turn{}, state(Idle{}), {Show{B, std::nullopt}});
    // A's handler must not meet the unchecked 7, so B is set back to its checked text first. B
    // stays queued with its text, which is shown again when its own check comes.
    row("Editing -- the next turn, text arrived elsewhere: the child's field first, the text set aside",
        state(inField(A, changed), [](State &s) { s.queue = {arrivedIn(B, u"7"_s)}; }), Turn{},
        state(checking(A, Cause::Queue, inField(A, changed)), [](State &s) { s.queue = {arrivedIn(B, u"7"_s, true, true)}; }),
        {Show{B, std::nullopt}, RunHandler{A}});
    // First in, first out, and one check at a time. A stays queued and is taken up when the check
    // of B ends.
    row("Idle -- the next turn, two fields queued: the first checked, the second waits", state(Idle{}, [](State &s) {
            s.queue = {typedIn(B), typedIn(A)};
        }),
        Turn{}, state(checking(B, Cause::Queue), [](State &s) { s.queue = {typedIn(A)}; }), {RunHandler{B}});
    row("Idle -- the next turn, a field queued --> Checking it", state(Idle{}, [](State &s) {
            s.queue = {typedIn(B)};
        }),
        Turn{}, state(checking(B, Cause::Queue)), {RunHandler{B}});

    // Every other pair.
    row("Checking -- focus into a field: the check's own", state(checking(A)), FocusIn{B}, state(checking(A)), nothing);
    // A check started now would nest inside the running one; the queue is taken up when that one
    // ends.
    row("Checking -- the next turn: nothing", state(checking(A), [](State &s) { s.queue = {typedIn(B)}; }), Turn{},
        state(checking(A), [](State &s) { s.queue = {typedIn(B)}; }), nothing);
    row("Idle -- a handler returns: nothing", state(Idle{}), HandlerReturned{}, state(Idle{}), nothing);

    // Branches the rows above leave open.
    row("Editing -- the focus leaves by mouse while Return is down: the Return forgotten",
        state(inField(A, changed), [](State &s) { s.enterDown = A; }), leaves(A, Qt::MouseFocusReason, true, leftOnK),
        state(Checking{A, Cause::Other, inField(A, changed), std::nullopt, false, leftOnK}), {RunHandler{A}});
    // The text is selected only after a box. The first row on a check's end has the same kind of
    // move with boxShown set, and there the selection is asked for.
    row("Checking -- the handler returns, a move asked without a box: nothing selected",
        state(Checking{A, Cause::Other, std::nullopt, B, false, Press{}}), HandlerReturned{},
        state(Checking{A, Cause::Other, std::nullopt, B, false, Press{}}), {Focus{B, false}});
    // The check itself took the child to B; a Tab let through now would carry the focus on past
    // it.
    row("Checking -- a Tab whose check ended in another field goes no further", state(checking(A, Cause::Tab)),
        Focused{B}, state(inField(B)), nothing, true);
    // There is room for one interrupted press. The new one on K takes the place of the one on L,
    // whose watch has to end before the next begins.
    row("Checking -- a press interrupted over another: the other's watch ends",
        state(Checking{A, Cause::Other, std::nullopt, A, true, leftOnK},
              [](State &s) { s.interrupted = Press{L, Qt::LeftButton, Kind::Label}; }),
        Focused{A}, state(inField(A, finished), [](State &s) { s.interrupted = leftOnK; }),
        {Watch{none, false}, Watch{K, true}, NextTurn{}}, true);
    // A left press on a button or a picture is made good by a click, but one on a field is not.
    row("Editing -- the next turn, a left press on a field over: nothing clicked", state(inField(A), [](State &s) {
            s.interrupted = Press{B, Qt::LeftButton, Kind::Field};
        }),
        Turn{Qt::NoButton}, state(inField(A)), {Watch{none, false}, NextTurn{}});
    // The text was typed in A and is still there, so nothing has to be shown or hidden. A goes
    // ahead of the field being edited, unlike text from outside, which lets the child's field go
    // first.
    row("Editing -- the next turn, a field typed in and left: checked as typed, nothing set aside",
        state(inField(B, changed), [](State &s) { s.queue = {typedIn(A)}; }), Turn{},
        state(checking(A, Cause::Queue, inField(B, changed))), {RunHandler{A}});
    // The child is in A, but this text was not typed, so A stays untouched and the text waits as
    // an entry of its own.
    row("Popup -- text from outside in the field under it: queued", state(Popup{inField(A)}),
        TextChanged{A, false, true, u"5"_s}, state(Popup{inField(A)}, [](State &s) { s.queue = {arrivedIn(A, u"5"_s)}; }),
        {NextTurn{}});
    row("Editing -- focus into another field: a finished one is not queued", state(inField(A, finished)), FocusIn{B},
        state(inField(B)), nothing);

    // Every reason a child leaves a field by, and those of a window gone
    // inactive or a menu, which leave the child in it.
    for (const auto &[name, reason] : {std::pair{"Backtab", Qt::BacktabFocusReason},
                                       std::pair{"a shortcut", Qt::ShortcutFocusReason},
                                       std::pair{"the program", Qt::OtherFocusReason}})
        QTest::addRow("Editing -- the focus leaves it by %s --> Checking", name)
            << state(inField(A, changed)) << Event(leaves(A, reason, true))
            << state(checking(A, Cause::Other, inField(A, changed))) << Effects{RunHandler{A}} << false;
    for (const auto &[name, reason] : {std::pair{"a menu", Qt::PopupFocusReason},
                                       std::pair{"the menu bar", Qt::MenuBarFocusReason}})
        QTest::addRow("Editing -- the focus goes to %s: still in the field", name)
            << state(inField(A, changed)) << Event(leaves(A, reason, true)) << state(inField(A, changed))
            << nothing << false;

    // A changed field the child left without Qt telling (the window was
    // inactive) is queued before the field that has the focus is checked.
    row("Editing -- Tab in another field than the changed one: that one queued, this one checked",
        state(inField(B, changed)), tab(A),
        state(checking(A, Cause::Tab, inField(A)), [](State &s) { s.queue = {typedIn(B)}; }),
        {NextTurn{}, RunHandler{A}});
    // The field to check comes from the event, not from the state. Nothing is known of its
    // progress, so resume holds it as untouched.
    row("Editing -- a label pressed, another field focused than the changed one: that one queued",
        state(inField(B, changed)), Mouse{L, Kind::Label, true, Qt::LeftButton, A},
        state(Checking{A, Cause::Other, inField(A), std::nullopt, false, Press{L, Qt::LeftButton, Kind::Label}},
              [](State &s) { s.queue = {typedIn(B)}; }),
        {NextTurn{}, RunHandler{A}});
    // Typing begins no check, not even for the field left behind; B only joins the queue.
    row("Editing -- typing in another field than the changed one: that one queued",
        state(inField(B, changed)), TextChanged{A, true, true, u"5"_s},
        state(inField(A, changed), [](State &s) { s.queue = {typedIn(B)}; }), {NextTurn{}});
    // The press has already begun the check, and a second one at the release would run the handler
    // twice for one click.
    row("Editing -- a release on a label: no check", state(inField(A, changed)),
        Mouse{L, Kind::Label, false, Qt::LeftButton, A}, state(inField(A, changed)), nothing);
    // With no box in between, the press goes on to the button by itself and needs no click made
    // for it.
    row("Checking -- a press that began it and brought no box: not interrupted",
        state(Checking{A, Cause::Other, std::nullopt, std::nullopt, false, leftOnK}), Focused{B}, state(inField(B)),
        nothing);
    // A right or middle press elsewhere while the check keeps the child in
    // the field: its menu or paste would act where the keyboard is not.
    for (const auto &[name, button] : {std::pair{"right", Qt::RightButton}, std::pair{"middle", Qt::MiddleButton}})
        QTest::addRow("Checking -- a %s press on another field, the check keeps the child, no box: interrupted", name)
            << state(Checking{A, Cause::Other, inField(A), A, false, Press{B, button, Kind::Field}}) << Event(Focused{A})
            << state(inField(A, finished), [pressed = Press{B, button, Kind::Field}](State &s) { s.interrupted = pressed; })
            << Effects{Watch{none, true}, NextTurn{}} << true;
    // The focus ended in the field that was pressed, so its menu opens where the keyboard is.
    row("Checking -- a right press on another field, the check lets the child go there: not interrupted",
        state(Checking{A, Cause::Other, inField(A), std::nullopt, false, Press{B, Qt::RightButton, Kind::Field}}),
        Focused{B}, state(inField(B)), nothing);
    // The child is kept in A as in the rows above, but a left press on a button needs no keyboard
    // there and may go on.
    row("Checking -- a left press on a button, the check keeps the child, no box: not interrupted",
        state(Checking{A, Cause::Other, inField(A), A, false, leftOnK}), Focused{A}, state(inField(A, finished)),
        nothing);

    // A field disabled while its own check runs is not checked again.
    row("Message -- the field being checked disabled under its box: let go, not queued again",
        state(Message{checking(A, Cause::Other, inField(A, changed)), A}), Unusable{A},
        state(Message{checking(A), A}), nothing);
    // The entry is updated in place, its usable flag too, so B will now be checked instead of
    // being set back.
    row("Idle -- text from outside a field that can take it again: the latest text decides",
        state(Idle{}, [](State &s) { s.queue = {arrivedIn(B, u"7"_s, false)}; }), TextChanged{B, false, true, u"8"_s},
        state(Idle{}, [](State &s) { s.queue = {arrivedIn(B, u"8"_s)}; }), {NextTurn{}});

    // A box over a menu (an assistive technology's toggle under the menu).
    row("Popup -- a box opens --> Message over the state under the menu", state(Popup{inField(A, changed)}),
        BoxOpened{A}, state(Message{inField(A, changed), A}), nothing);
    // The Message has taken the place of the Popup, so there is no menu state left to end; the
    // debt is noted all the same and the box stays open.
    row("Message -- the menu it took over from hides: the keyboard owed", state(Message{inField(A), A}),
        MenuHidden{}, state(Message{inField(A), A}, [](State &s) { s.keyboardOwed = true; }), {NextTurn{}});
    row("Editing -- a menu hides after the box over it closed: the keyboard owed", state(inField(A)), MenuHidden{},
        state(inField(A), [](State &s) { s.keyboardOwed = true; }), {NextTurn{}});
}

void TestEditingStep::map()
{
    QFETCH(State, before);
    QFETCH(Event, event);
    QFETCH(State, after);
    QFETCH(QList<Effect>, effects);
    QFETCH(bool, stop);

    const Step step = editing::step(before, event);
    // A failed QCOMPARE leaves the function, so a wrong state hides any fault in the effects or
    // the stop flag until it is put right.
    QCOMPARE(step.next, after);
    QCOMPARE(step.effects, effects);
    QCOMPARE(step.stop, stop);
    // A deed that may step the machine from inside it comes last, with
    // nothing after it but the next turn: the shell does every effect.
    QCOMPARE(toDo(step.effects), step.effects);
}

void TestEditingStep::order_data()
{
    QTest::addColumn<QList<Effect>>("effects");
    QTest::addColumn<QList<Effect>>("done");
    // Watch runs no program code and may stand before the deed; Click is the deed.
    const QList<Effect> deedLast{Watch{K, false}, Click{K}, NextTurn{}};
    QTest::newRow("a deed last, then the next turn: all done") << deedLast << deedLast;
    // Everything after the first deed is dropped except NextTurn, so a queue that still waits is
    // not forgotten.
    QTest::newRow("an effect after a deed: left out, the next turn still asked for")
        << QList<Effect>{RunHandler{A}, Show{B, std::nullopt}, NextTurn{}} << QList<Effect>{RunHandler{A}, NextTurn{}};
    QTest::newRow("a deed after a deed: left out")
        << QList<Effect>{Activate{K}, Focus{A, false}} << QList<Effect>{Activate{K}};
}

// The shell's guard against an order step() never gives: what comes after a
// deed that runs program code would act on a decision made stale, and is
// left out with a warning.
void TestEditingStep::order()
{
    QFETCH(QList<Effect>, effects);
    QFETCH(QList<Effect>, done);
    for (qsizetype left = effects.size() - done.size(); left > 0; --left)
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(u"^editing session: effect \\d+ of \\d+ comes after a deed"_s));
    QCOMPARE(toDo(effects), done);
}

QTEST_APPLESS_MAIN(TestEditingStep)
#include "tst_editingstep.moc"
