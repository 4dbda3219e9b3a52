// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The one window of the program, and a map of the code around it.
//
// The window keeps all of its state in its controls: texts of edit fields,
// captions of labels (some of them hidden), ticks and enabled flags; only
// the steady clock's reading at Start, a number no control shows, and the
// scale the window is drawn at are members. Its
// handlers read the controls, call plain functions, and write the controls
// back. The code runs one way:
//  - cifrator_logic (QtCore only): app/conversions (the strict integer parse,
//    time texts), app/clock (the time of day, and the steady clock a sheet's
//    time is read from), app/random, app/texts (every text the program shows),
//    exercises/ (the generator, the mode code as ExerciseKinds, exercises in
//    words), sheet/grading, sheet/summary (the history line), sheet/elapsed,
//    app/editingstep (the one pure function that decides when a field's
//    editing is done, where the focus goes, what becomes of a press that a
//    check interrupted, the keyboard after a box or a menu).
//  - the layer over Qt Widgets, in app/: EditingSession (the shell of that
//    function: Qt's events in, its effects done), EditField (given to the session where the window makes
//    it) and PushButton (which reports to it), PictureBox, messagebox (the message
//    and error boxes), guard (the handler guard), runtime (focus moves, the timer),
//    placement (where the window opens and the scale it fits at), scroller (on a
//    screen too small even for the design), weblink (the logo's web
//    address), palette (the program's light colours on any desktop theme).
//  - this window: app/tform1.cpp builds the controls and binds the handlers;
//    the handlers are members, defined with their subject in sheet/ and
//    settings/ as listed below. Those files include this header; nothing in
//    app/ includes theirs.

#include <QWidget>

#include <array>

class Clock;
class ControlMaker;
class EditField;
class PictureBox;
class PushButton;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QScrollArea;
class QTimer;

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    static constexpr int rowCount = 64;
    static constexpr QSize designedSize{1014, 563};
    // Where the top-left corner of the window's frame is, screen permitting.
    static constexpr QPoint designedCorner{275, 120};

    // How much smaller than the desktop's scale the window is drawn, so that
    // it fits on its screen: 1 where it fits as designed.
    qreal fitFactor() const { return fit_; }
    // Draws the window and every control at the factor of the design.
    void fitToScreen(qreal factor);

    // Row n (1 … 64): LabelN shows the exercise, EditN takes the answer.
    QLabel *exerciseLabel(int row) const { return rowLabels_[row - 1]; }
    EditField *answerField(int row) const { return rowFields_[row - 1]; }

    // The handlers, each run behind the error guard.

    // app/tform1.cpp
    void FormCreate();
    void Image1Click();
    void Image2Click();
    // sheet/start.cpp: Start
    void Button1Click();
    // sheet/answers.cpp: answer entry
    void AnswerEditingDone(int row);
    void TestAnswerField(EditField *field);
    // sheet/finish.cpp: Konec, grading, the result and the history
    void Button2Click();
    // sheet/clock.cpp: the clock of a running sheet
    void Timer1Timer();
    // Rewrites the elapsed-time line from the window's clock.
    void UpdateElapsedTime();
    // The clock the window reads; the system's unless a test gives another,
    // which must outlive the window.
    void setClock(const Clock &clock);
    // settings/ranges.cpp: the range fields
    void Edit65EditingDone();
    void Edit66EditingDone();
    void Edit67EditingDone();
    // settings/kinds.cpp: the kind boxes and the mode code
    void CheckBox1Change();
    void CheckBox2Change();
    void CheckBox3Change();
    void DeriveModeCode();
    void ApplySimplerWay();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Keeps the window at the size given, whatever a window manager asks.
    void keepSize(QSize size);
    // The design's size at the window's scale.
    QSize scaledSize() const;
    // Fits the window to the available area of its screen, and a frame of
    // the given margins around it.
    void fitTo(QMargins frame, QRect available, qreal desktopScale);
    // On a screen too small for the window, scrolls the control into view,
    // keeping the focused one there too.
    void keepInView(const QWidget *control);
    // The window itself, or on a screen too small for it, the scroll area's
    // widget that holds the controls.
    QWidget *controlsParent();
    void createControls();
    void createRows(const ControlMaker &make);
    void createSheetControls(const ControlMaker &make);
    void createSettings(const ControlMaker &make);
    void nameForScreenReaders();
    void setTabOrder();
    void bindHandlers();
    // Sets a label's caption; a self-sizing label grows or shrinks to its text.
    static void setCaption(QLabel *label, const QString &text);
    // The controls that the kind boxes enable and disable with their tick.
    QList<QWidget *> tableSettings() const;
    QList<QWidget *> sumSettings() const;
    // sheet/start.cpp
    void setSettingsEnabled(bool enabled);
    // sheet/finish.cpp
    void gradeRows();
    void writeSummary();
    // settings/kinds.cpp, settings/ranges.cpp
    void kindBoxChanged(const QCheckBox *box, const QList<QWidget *> &group);
    void checkTableBound(EditField *bound, const QString &fallback);

    std::array<QLabel *, rowCount> rowLabels_{};
    std::array<EditField *, rowCount> rowFields_{};

    PictureBox *Image1 = nullptr;  // background picture
    PictureBox *Image2 = nullptr;  // logo, a link to the maker's web site
    PushButton *Button1 = nullptr; // Start
    PushButton *Button2 = nullptr; // Konec: grades the sheet
    EditField *Edit65 = nullptr;   // highest table number
    EditField *Edit66 = nullptr;   // lowest table number
    EditField *Edit67 = nullptr;   // largest sum of an addition or subtraction
    QLabel *Label65 = nullptr;     // "do"
    QLabel *Label66 = nullptr;     // "Násobilka od"
    QLabel *Label67 = nullptr;     // "Zkoušeno:", never shown
    QLabel *Label68 = nullptr;     // number of sheets graded (hidden)
    QLabel *Label69 = nullptr;     // "x", never shown
    QLabel *Label70 = nullptr;     // elapsed-time line, then the result of the sheet
    QLabel *Label71 = nullptr;     // time text of the sheet's start (hidden)
    QLabel *Label72 = nullptr;     // error count of the sheet being graded (hidden)
    QLabel *Label73 = nullptr;     // unused placeholder, never shown
    QLabel *Label74 = nullptr;     // "Historie zkoušení"
    QLabel *Label75 = nullptr;     // "Sčítání a odčítání do "
    QLabel *Label76 = nullptr;     // mode code: 1, 2, 3 or, the simpler way, 11, 12, 13 (hidden)
    QLabel *Label77 = nullptr;     // "Jednodušší způsob"
    QPlainTextEdit *Memo1 = nullptr; // history, one line per graded sheet
    QCheckBox *CheckBox1 = nullptr; // multiplication table
    QCheckBox *CheckBox2 = nullptr; // addition and subtraction
    QCheckBox *CheckBox3 = nullptr; // the simpler way of addition and subtraction
    QTimer *Timer1 = nullptr;      // the one-second clock of a running sheet

    const Clock *clock_;
    qreal fit_ = 1;
    QSize shown_;                   // the window's size on the screen
    QScrollArea *scroller_ = nullptr; // only on a screen too small for it
    // Where the running sheet's time counts from, on the clock's steady
    // milliseconds: a number, where the start time of day in Label71 is the
    // text the window shows.
    qint64 sheetOrigin_ = 0;
};
