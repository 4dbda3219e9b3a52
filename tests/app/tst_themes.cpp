// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a desktop colour theme, light or dark: every text it draws
// keeps a contrast of at least 4.5:1 against its own background, and the
// window keeps the colours of its picture and its marks. Run once for each
// theme (CIFRATOR_THEME names it), on a real X server, where Qt takes the
// desktop's palette.

#include "support/windowfixture.h"

#include "app/palette.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// WCAG 2: the relative luminance of a colour and the contrast of two.
double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

QImage shotOf(QWidget *window, const QWidget *control)
{
    const QRect area(control->mapTo(window, QPoint(0, 0)), control->size());
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// What a text looks like on the screen: its colour where its strokes are
// solid, and the lowest contrast of those strokes against what lies under
// them.
struct TextOnScreen
{
    QRgb colour = 0;
    double contrast = 0;
    int strokes = 0;
};

// Draws the control once as it is and once with its text (and caret) in a
// transparent colour: the pixels that differ are the text's strokes, and the
// second drawing is the background under them, whatever it is (the picture,
// a mark, a selection).
TextOnScreen measureText(QWidget *window, QWidget *control)
{
    const QImage drawn = shotOf(window, control);
    const bool ownPalette = control->testAttribute(Qt::WA_SetPalette);
    const QPalette before = control->palette();
    QPalette invisible = before;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                     QPalette::HighlightedText})
        invisible.setColor(role, Qt::transparent);
    control->setPalette(invisible);
    const QImage bare = shotOf(window, control);
    control->setPalette(ownPalette ? before : QPalette());

    TextOnScreen text;
    int strongest = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const int d = distance(drawn.pixel(x, y), bare.pixel(x, y));
            if (d > strongest) {
                strongest = d;
                text.colour = drawn.pixel(x, y);
            }
        }
    if (strongest == 0)
        return text;
    // Solid strokes are those drawn in the text's own colour; the smoothed
    // edges between them and the background are left out.
    text.contrast = 1e9;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb pixel = drawn.pixel(x, y);
            if (pixel == bare.pixel(x, y) || distance(pixel, text.colour) > 24)
                continue;
            ++text.strokes;
            text.contrast = std::min(text.contrast, contrast(pixel, bare.pixel(x, y)));
        }
    return text;
}

enum class SheetState { Idle, Running, Selected, Graded };

// The window in a state a child meets: idle; a running sheet with a right
// answer left in row 1 and a wrong one being typed in row 2; the range field
// Edit66 tabbed into, its text selected; and the sheet graded.
void reach(WindowFixture &f, SheetState state)
{
    switch (state) {
    case SheetState::Idle:
        return;
    case SheetState::Selected:
        f.click(f.edit(65));
        f.key(Qt::Key_Tab);
        QCOMPARE(f.focusName(), QStringLiteral("Edit66"));
        QCOMPARE(f.edit(66)->selectedText(), QStringLiteral("1"));
        return;
    case SheetState::Running:
    case SheetState::Graded:
        f.click(f.button(1));
        f.type(QString::number(*expectedAnswer(f.label(1)->text())));
        f.key(Qt::Key_Tab);
        f.type(QString::number(*expectedAnswer(f.label(2)->text()) + 1));
        if (state == SheetState::Graded)
            f.click(f.button(2));
        return;
    }
}

} // namespace

class TestThemes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lightDesktopUnchanged();
    void textsReadable_data();
    void textsReadable();
    void coloursOfThePictureAndMarks();

private:
    QString theme_;
    QPalette desktop_;
};

void TestThemes::initTestCase()
{
    theme_ = qEnvironmentVariable("CIFRATOR_THEME", QStringLiteral("default"));
    // The desktop's palette, before the window sets its own.
    desktop_ = QApplication::palette();
    const bool dark = desktop_.color(QPalette::WindowText).lightness() > desktop_.color(QPalette::Window).lightness();
    // A dark theme that did not take would prove nothing.
    QCOMPARE(dark, theme_ != u"default");
}

void TestThemes::lightDesktopUnchanged()
{
    if (theme_ != u"default")
        QSKIP("the desktop is dark");
    // Every colour of the window is the light desktop's, but for a selection
    // dark enough for its white text, and the accent that goes with it
    // (Qt 6.6 on), which a light desktop has as the same blue.
    const QPalette light = lightPalette();
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole || role == QPalette::Highlight)
                continue;
            const auto g = QPalette::ColorGroup(group);
            const auto r = QPalette::ColorRole(role);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
            if (r == QPalette::Accent) {
                QCOMPARE(desktop_.color(g, r), desktop_.color(g, QPalette::Highlight));
                QCOMPARE(light.color(g, r), light.color(g, QPalette::Highlight));
                continue;
            }
#endif
            QVERIFY2(light.color(g, r).rgba() == desktop_.color(g, r).rgba(),
                     qPrintable(QStringLiteral("group %1, role %2: %3, the desktop's %4")
                                    .arg(group)
                                    .arg(role)
                                    .arg(light.color(g, r).name(QColor::HexArgb),
                                         desktop_.color(g, r).name(QColor::HexArgb))));
        }
}

void TestThemes::textsReadable_data()
{
    QTest::addColumn<SheetState>("state");
    QTest::addColumn<QStringList>("controls");

    const QStringList captions{QStringLiteral("Label65"), QStringLiteral("Label66"), QStringLiteral("Label74"),
                                QStringLiteral("Label75"), QStringLiteral("Label77")};
    QStringList exercises;
    for (int row = 1; row <= TForm1::rowCount; ++row)
        exercises << QStringLiteral("Label%1").arg(row);

    QTest::newRow("idle") << SheetState::Idle
                          << captions + QStringList{QStringLiteral("Edit65"), QStringLiteral("Edit66"),
                                                    QStringLiteral("Edit67"), QStringLiteral("Button1")};
    QTest::newRow("a range field's selection") << SheetState::Selected << QStringList{QStringLiteral("Edit66")};
    // While a sheet runs, the settings and their captions are disabled, and
    // greyed as on any light desktop.
    QTest::newRow("running: exercises") << SheetState::Running << exercises;
    QTest::newRow("running: answers, left and being typed")
        << SheetState::Running
        << QStringList{QStringLiteral("Edit1"), QStringLiteral("Edit2"), QStringLiteral("Label70"),
                       QStringLiteral("Button2"), QStringLiteral("Label74")};
    QTest::newRow("graded") << SheetState::Graded
                            << captions + QStringList{QStringLiteral("Edit1"), QStringLiteral("Edit2"),
                                                      QStringLiteral("Memo1"), QStringLiteral("Edit65"),
                                                      QStringLiteral("Button1")};
}

void TestThemes::textsReadable()
{
    QFETCH(SheetState, state);
    QFETCH(QStringList, controls);
    WindowFixture f;
    reach(f, state);
    if (QTest::currentTestFailed())
        return;
    QStringList unreadable;
    for (const QString &name : controls) {
        QWidget *control = f.control(name);
        QVERIFY2(control, qPrintable(name));
        const TextOnScreen text = measureText(&f.form(), control);
        QVERIFY2(text.strokes > 0, qPrintable(name + QStringLiteral(" draws no text")));
        if (text.contrast < 4.5)
            unreadable << QStringLiteral("%1 %2:1 (text %3)")
                              .arg(name)
                              .arg(text.contrast, 0, 'f', 2)
                              .arg(QColor(text.colour).name());
    }
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));
}

void TestThemes::coloursOfThePictureAndMarks()
{
    WindowFixture f;
    reach(f, SheetState::Graded);
    if (QTest::currentTestFailed())
        return;
    const QImage shot = f.form().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto inside = [&](const char *name) { return shot.pixel(f.control(QString::fromLatin1(name))->geometry().topLeft() + QPoint(3, 3)); };

    // The picture, stretched over the window, where no control lies.
    const QImage picture = QImage(QStringLiteral(":/pictures/background.png"))
                               .scaled(1016, 590, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .convertToFormat(QImage::Format_RGB32);
    for (const QPoint at : {QPoint(5, 300), QPoint(520, 540), QPoint(1005, 555)})
        QVERIFY2(distance(shot.pixel(at), picture.pixel(at)) <= 12,
                 qPrintable(QStringLiteral("%1,%2: %3, the picture's %4")
                                .arg(at.x())
                                .arg(at.y())
                                .arg(QColor(shot.pixel(at)).name(), QColor(picture.pixel(at)).name())));

    // The marks: a right answer lime, a wrong one red, an unanswered row
    // red too; the history white.
    QCOMPARE(QColor(inside("Edit1")), QColor(0, 255, 0));
    QCOMPARE(QColor(inside("Edit2")), QColor(255, 0, 0));
    QCOMPARE(QColor(inside("Memo1")), QColor(255, 255, 255));
    // And black text: the exercises and the answers.
    QCOMPARE(QColor(measureText(&f.form(), f.label(1)).colour), QColor(0, 0, 0));
    QCOMPARE(QColor(measureText(&f.form(), f.edit(1)).colour), QColor(0, 0, 0));

    // A new sheet paints the fields white again.
    f.click(f.button(1));
    const QImage next = f.form().grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(QColor(next.pixel(f.edit(1)->geometry().topLeft() + QPoint(3, 3))), QColor(255, 255, 255));
}

QTEST_MAIN(TestThemes)
#include "tst_themes.moc"
