// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/tform1.h"

#include "app/buildconfig.h"
#include "app/clock.h"
#include "app/colors.h"
#include "app/editfield.h"
#include "app/editingsession.h"
#include "app/guard.h"
#include "app/palette.h"
#include "app/picturebox.h"
#include "app/placement.h"
#include "app/pushbutton.h"
#include "app/random.h"
#include "app/scroller.h"
#include "app/texts.h"
#include "app/weblink.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>

#include <chrono>

namespace {

constexpr int rowsPerColumn = 16;
constexpr int labelLeft[] = {11, 139, 268, 396};
constexpr int fieldLeft[] = {100, 228, 357, 485};

QFont arial(bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(16);
    font.setBold(bold);
    return font;
}

// The application's font, marked as set in full, so that a control keeps it
// instead of taking the window's font.
QFont applicationFont()
{
    QFont font = QApplication::font();
    font.setResolveMask(QFont::AllPropertiesResolved);
    return font;
}

// A caption wider than the place laid out for it would run under the field
// beside it; its letters are set a little closer instead.
void fitCaption(QLabel *label, int width)
{
    const QString text = label->text();
    const qreal natural = QFontMetricsF(label->font()).horizontalAdvance(text);
    if (natural <= width || text.size() < 2)
        return;
    QFont tighter = label->font();
    tighter.setLetterSpacing(QFont::AbsoluteSpacing, (width - natural) / text.size());
    label->setFont(tighter);
}

// Where each control lies in the window's design, and a control's own font
// there: kept the first time the window is drawn at another scale, and
// scaled from there. Nothing is kept while the window fits as designed.
const char *const designGeometry = "designGeometry";
const char *const designFont = "designFont";

template <typename Control>
Control *place(Control *control, const char *name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// A rectangle of the design at the given scale: its edges are scaled, so
// that controls that meet in the design still meet.
QRect scaled(QRect design, qreal factor)
{
    const auto at = [factor](int x) { return qRound(x * factor); };
    return QRect(QPoint(at(design.left()), at(design.top())),
                 QPoint(at(design.right() + 1) - 1, at(design.bottom() + 1) - 1));
}

// A font of the design at the given scale, with its letter spacing.
// Parameters alike in type, on purpose: its one caller passes the window's
// factor and the screen's dots per inch by name.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
QFont scaled(QFont font, qreal factor, qreal logicalDpi)
{
    const qreal points = font.pixelSize() > 0 ? font.pixelSize() * 72.0 / logicalDpi : font.pointSizeF();
    font.setPointSizeF(points * factor);
    if (font.letterSpacingType() == QFont::AbsoluteSpacing && font.letterSpacing() != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() * factor);
    return font;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , clock_(&systemClock())
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(texts::windowCaption);
    keepSize(designedSize);
    // The light colours that the picture and the marks were made for, on
    // any desktop theme; set before the controls, which then take them.
    useLightPalette();
    colors::setColor(this, QPalette::Window, colors::white);

    // When a field's editing is done, where the focus goes, and what becomes
    // of a press that brings a message: decided for the whole window here.
    new EditingSession(this);
    createControls();
    setTabOrder();
    bindHandlers();
    FormCreate();
    // On a small screen (a projector at 1024 x 768) the window moves just
    // enough to lie wholly on it, frame and all; where the desktop's scale
    // makes it larger than the screen, it is drawn smaller, to fit.
    placeOnScreen(this, designedCorner, [this](QMargins frame, QRect available, qreal desktopScale) {
        fitTo(frame, available, desktopScale);
    });
}

TForm1::~TForm1()
{
    // Closing hides the controls after this class is gone; their last focus
    // and timer events must not reach the handlers then.
    for (QObject *child : children())
        child->blockSignals(true);
    if (scroller_) {
        for (QObject *child : scroller_->widget()->children())
            child->blockSignals(true);
    }
}

// Makes the window's labels and fields alike: each in its place, with its
// name, its font, and the window's editing session hearing of it: a field's
// editing, or a press on a label or picture that finishes the editing of the
// focused field.
class ControlMaker
{
public:
    explicit ControlMaker(TForm1 *window)
        : window_(window), rowFont(arial(true)), captionFont(arial(false)), otherFont(applicationFont()),
          session(EditingSession::of(window))
    {
        // The 64 rows and the result line take the window's font; every other
        // control sets its own. One font for the window spares 129 font
        // changes at start-up.
        window->setFont(rowFont);
    }

    // font: &rowFont (the window's), &captionFont, or nullptr for the
    // application's font.
    QLabel *label(const char *name, int left, int top, int width, int height, const QString &caption,
                  const QFont *font) const
    {
        auto *l = place(new QLabel(caption, window_), name, left, top, width, height);
        if (font != &rowFont)
            l->setFont(font ? *font : otherFont);
        session->finishOnPress(l);
        return l;
    }

    // A self-sizing label keeps its top-left corner and takes its text's size.
    QLabel *autoLabel(const char *name, int left, int top, int width, int height, const QString &caption,
                      const QFont *font) const
    {
        QLabel *l = label(name, left, top, width, height, caption, font);
        l->setProperty("autoSize", true);
        if (!caption.isEmpty()) {
            fitCaption(l, width);
            l->adjustSize();
        }
        return l;
    }

    EditField *field(const char *name, int left, int top, int width, int height, const QString &text) const
    {
        auto *f = place(new EditField(text, window_), name, left, top, width, height);
        session->adopt(f);
        return f;
    }

    // A picture whose press also finishes the focused field's editing.
    PictureBox *picture(const char *name, const QString &png, PictureBox::Drawing drawing, QRect at) const
    {
        auto *p = place(new PictureBox(png, drawing, window_), name, at.x(), at.y(), at.width(), at.height());
        session->finishOnPress(p, [p] { p->click(); });
        return p;
    }

private:
    TForm1 *window_;

public:
    const QFont rowFont;
    const QFont captionFont;
    const QFont otherFont;
    EditingSession *const session;
};

void TForm1::createControls()
{
    const ControlMaker make(this);
    Image1 = make.picture("Image1", QStringLiteral(":/pictures/background.png"), PictureBox::Drawing::Stretched,
                          QRect(0, 0, 1016, 590));
    createRows(make);
    createSheetControls(make);
    createSettings(make);
    for (QWidget *control : std::initializer_list<QWidget *>{Button1, Button2, Edit65, Edit66, Edit67, Memo1,
                                                            CheckBox1, CheckBox2, CheckBox3})
        control->setFont(make.otherFont);
    nameForScreenReaders();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(std::chrono::seconds(1));

    // Fields, buttons, boxes and the history lie above every label and
    // picture, whatever their order of creation.
    const auto controls = findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        if (!qobject_cast<QLabel *>(control) && !qobject_cast<PictureBox *>(control))
            control->raise();
    }
}

// The 64 exercise rows in four columns of 16: the exercise label and the
// answer field, hidden until the first Start.
void TForm1::createRows(const ControlMaker &make)
{
    for (int row = 1; row <= rowCount; ++row) {
        const int column = (row - 1) / rowsPerColumn;
        const int line = (row - 1) % rowsPerColumn;
        const int labelTop = (row == 36 || row == 52) ? 158 : 76 + 28 * line;
        const QByteArray labelName = "Label" + QByteArray::number(row);
        const QByteArray fieldName = "Edit" + QByteArray::number(row);

        QLabel *l = make.label(labelName.constData(), labelLeft[column], labelTop, 90, 19, {}, &make.rowFont);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rowLabels_[row - 1] = l;

        EditField *f = make.field(fieldName.constData(), fieldLeft[column], 72 + 28 * line, 35, 27, {});
        f->hide();
        rowFields_[row - 1] = f;
        // A screen reader names each answer field by its exercise in words,
        // which Start gives the field itself. The exercise's label is not
        // tied to the field as its label: a screen reader that keeps a
        // field's label text for a while (Orca 48 does, for up to a minute)
        // would read the last sheet's exercise beside the new one.
    }
}

// Start and Konec, the result line, the history, the logo and the hidden
// labels that keep a sheet's state.
void TForm1::createSheetControls(const ControlMaker &make)
{
    Button1 = place(new PushButton(texts::start, this), "Button1", 420, 31, 75, 25);
    Button2 = place(new PushButton(texts::finish, this), "Button2", 549, 31, 75, 25);
    Label67 = make.autoLabel("Label67", 397, 11, 72, 18, texts::tried, &make.captionFont);
    Label68 = make.label("Label68", 475, 11, 24, 18, QStringLiteral("0"), &make.captionFont);
    Label68->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label69 = make.autoLabel("Label69", 499, 11, 7, 18, QStringLiteral("x"), &make.captionFont);
    Label70 = make.autoLabel("Label70", 101, 528, 1, 1, {}, &make.rowFont);
    Label71 = make.autoLabel("Label71", 485, 536, 40, 15, QStringLiteral("Label71"), nullptr);
    Label72 = make.autoLabel("Label72", 361, 536, 40, 15, QStringLiteral("Label72"), nullptr);
    Label73 = make.autoLabel("Label73", 219, 542, 40, 15, QStringLiteral("Label73"), nullptr);
    for (QLabel *hidden : {Label67, Label68, Label69, Label71, Label72, Label73})
        hidden->hide();

    Memo1 = place(new QPlainTextEdit(this), "Memo1", 536, 72, 464, 447);
    Memo1->setReadOnly(true);
    // Read-only, yet the arrow keys move through it, so that a screen reader
    // reads the history line by line.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFocusPolicy(Qt::StrongFocus);
    Memo1->setTabChangesFocus(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    colors::setColor(Memo1, QPalette::Base, colors::white);
    // Its context menu gives the focus back when it closes.
    make.session->ownContextMenu(Memo1);
    Label74 = make.autoLabel("Label74", 705, 43, 118, 18, texts::history, &make.captionFont);

    Image2 = make.picture("Image2", QStringLiteral(":/pictures/logo.png"), PictureBox::Drawing::Unscaled,
                          QRect(862, 7, 147, 47));
    Image2->setCursor(Qt::PointingHandCursor);
}

// The strip of settings: the kind boxes, the range fields and their
// captions, and the hidden mode code.
void TForm1::createSettings(const ControlMaker &make)
{
    Edit65 = make.field("Edit65", 187, 9, 29, 23, texts::defaultTableTo);
    Edit66 = make.field("Edit66", 138, 9, 27, 23, texts::defaultTableFrom);
    Label65 = make.autoLabel("Label65", 166, 12, 18, 18, texts::tableTo, &make.captionFont);
    Label66 = make.autoLabel("Label66", 43, 11, 92, 18, texts::tableFrom, &make.captionFont);
    CheckBox1 = place(new QCheckBox(this), "CheckBox1", 24, 11, 20, 19);
    CheckBox1->setChecked(true);
    Edit67 = make.field("Edit67", 184, 34, 32, 23, texts::defaultSumLimit);
    Label75 = make.autoLabel("Label75", 43, 36, 142, 18, texts::sumLimit, &make.captionFont);
    CheckBox2 = place(new QCheckBox(this), "CheckBox2", 24, 36, 20, 19);
    CheckBox2->setChecked(true);
    Label76 = make.autoLabel("Label76", 560, 9, 6, 15, QStringLiteral("3"), nullptr);
    Label76->hide();
    CheckBox3 = place(new QCheckBox(this), "CheckBox3", 227, 36, 20, 19);
    Label77 = make.autoLabel("Label77", 246, 35, 133, 18, texts::simplerWay, &make.captionFont);
}

void TForm1::nameForScreenReaders()
{
    // Screen readers name each setting by the caption the child reads beside it.
    Label66->setBuddy(Edit66);
    Label65->setBuddy(Edit65);
    Label75->setBuddy(Edit67);
    // A screen reader names a field by the label beside it: "do" alone
    // would say nothing, so that label is named in full.
    Label65->setAccessibleName(texts::tableToField);
    Edit66->setAccessibleName(texts::tableFromField);
    Edit65->setAccessibleName(texts::tableToField);
    Edit67->setAccessibleName(texts::sumLimitField);
    CheckBox1->setAccessibleName(texts::tableFrom);
    CheckBox2->setAccessibleName(texts::sumLimit.trimmed());
    CheckBox3->setAccessibleName(texts::simplerWay);
    Memo1->setAccessibleName(texts::history);
}

void TForm1::setTabOrder()
{
    QList<QWidget *> chain(rowFields_.begin(), rowFields_.end());
    chain << Button1 << Edit65 << Edit66 << Button2 << Memo1 << CheckBox1 << Edit67 << CheckBox2
          << CheckBox3;
    for (qsizetype k = 1; k < chain.size(); ++k)
        QWidget::setTabOrder(chain[k - 1], chain[k]);
    // The first control that can take the focus when the window opens.
    Button1->setFocus();
}

void TForm1::bindHandlers()
{
    for (int row = 1; row <= rowCount; ++row)
        connect(answerField(row), &EditField::editingDone, this,
                guarded(this, [this, row] { AnswerEditingDone(row); }));
    connect(Edit65, &EditField::editingDone, this, guarded(this, [this] { Edit65EditingDone(); }));
    connect(Edit66, &EditField::editingDone, this, guarded(this, [this] { Edit66EditingDone(); }));
    connect(Edit67, &EditField::editingDone, this, guarded(this, [this] { Edit67EditingDone(); }));
    connect(Button1, &PushButton::activated, this, guarded(this, [this] { Button1Click(); }));
    connect(Button2, &PushButton::activated, this, guarded(this, [this] { Button2Click(); }));
    // toggled is the one signal raised for every change of a tick, by the
    // child or by the program, before the change returns.
    connect(CheckBox1, &QCheckBox::toggled, this, guarded(this, [this] { CheckBox1Change(); }));
    connect(CheckBox2, &QCheckBox::toggled, this, guarded(this, [this] { CheckBox2Change(); }));
    connect(CheckBox3, &QCheckBox::toggled, this, guarded(this, [this] { CheckBox3Change(); }));
    connect(Timer1, &QTimer::timeout, this, guarded(this, [this] { Timer1Timer(); }));
    connect(Image1, &PictureBox::clicked, this, guarded(this, [this] { Image1Click(); }));
    connect(Image2, &PictureBox::clicked, this, guarded(this, [this] { Image2Click(); }));
}

void TForm1::keepSize(QSize size)
{
    shown_ = size;
    resize(size);
    // Under Wayland, Qt draws the title bar itself, with a maximise button
    // even for a window of fixed size, and a compositor that maximises a
    // window whose size is fixed closes its connection: the program would end
    // and the history be lost. There the window may grow, and changeEvent and
    // resizeEvent bring it back to its size at once.
    if (QGuiApplication::platformName().startsWith(u"wayland"))
        setMinimumSize(size);
    else
        setFixedSize(size);
}

QSize TForm1::scaledSize() const
{
    return scaled(QRect(QPoint(), designedSize), fit_).size();
}

void TForm1::fitTo(QMargins frame, QRect available, qreal desktopScale)
{
    fitToScreen(fittingFactor(designedSize, frame, available.size(), desktopScale));
    // Where even the design's own size does not fit, the window takes what
    // the screen has and scrolls.
    const QSize whole = scaledSize();
    const QSize visible = whole.boundedTo(available.size().shrunkBy(frame));
    if (visible != whole && !scroller_)
        scroller_ = scrollControls(this);
    if (scroller_)
        showPart(scroller_, visible, whole);
    if (visible != shown_)
        keepSize(visible);
}

void TForm1::keepInView(const QWidget *control)
{
    if (!scroller_)
        return;
    ::keepInView(scroller_, control);
    if (QWidget *focused = focusWidget())
        ::keepInView(scroller_, focused);
}

QWidget *TForm1::controlsParent()
{
    return scroller_ ? scroller_->widget() : this;
}

void TForm1::fitToScreen(qreal factor)
{
    if (qFuzzyCompare(factor, fit_))
        return;
    if (!property(designFont).isValid()) {
        // Self-sizing labels keep their top-left corner from the design.
        setProperty(designFont, font());
        const auto controls = controlsParent()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        for (QWidget *control : controls) {
            control->setProperty(designGeometry, control->geometry());
            if (control->testAttribute(Qt::WA_SetFont))
                control->setProperty(designFont, control->font());
        }
    }
    fit_ = factor;
    if (scroller_)
        showPart(scroller_, scaledSize(), scaledSize()); // back to the top-left corner
    const qreal dpi = logicalDpiY();
    keepSize(scaledSize());
    setFont(scaled(property(designFont).value<QFont>(), factor, dpi));
    const auto controls = controlsParent()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        const QVariant font = control->property(designFont);
        if (font.isValid())
            control->setFont(scaled(font.value<QFont>(), factor, dpi));
        const QRect design = control->property(designGeometry).toRect();
        if (control->property("autoSize").toBool() && !qobject_cast<QLabel *>(control)->text().isEmpty()) {
            control->move(scaled(design, factor).topLeft());
            control->resize(control->sizeHint());
        } else {
            control->setGeometry(scaled(design, factor));
        }
        if (auto *picture = qobject_cast<PictureBox *>(control))
            picture->setDrawingScale(factor);
    }
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The window keeps its one size and stays on view: a window manager that
    // still offers to minimise, maximise or fill the screen (openbox, xfwm4)
    // gets it back as it was.
    if (event->type() == QEvent::WindowStateChange
        && (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) {
        QTimer::singleShot(0, this, [this] { setWindowState(Qt::WindowNoState); });
    }
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (size() != shown_ && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        QTimer::singleShot(0, this, [this] { resize(shown_); });
}

QList<QWidget *> TForm1::tableSettings() const
{
    return {Edit66, Edit65, Label66, Label65};
}

QList<QWidget *> TForm1::sumSettings() const
{
    return {Edit67, Label75, CheckBox3, Label77};
}

void TForm1::setCaption(QLabel *label, const QString &text)
{
    label->setText(text);
    if (label->property("autoSize").toBool())
        label->resize(label->sizeHint());
}

void TForm1::FormCreate()
{
    Button2->setEnabled(false);
    programRandom().seedFromTickCount();
}

void TForm1::Image1Click()
{
}

void TForm1::Image2Click()
{
    // Whether the browser could be started is not the child's concern.
    openWebAddress(QUrl(QStringLiteral(CIFRATOR_WEBSITE_URL)));
}
