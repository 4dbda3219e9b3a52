#pragma once

// The one window of the program. It keeps all of its state in its controls:
// texts of edit fields, captions of labels (some of them hidden), ticks and
// enabled flags. The handlers read the controls, call the plain functions of
// exercises/ and sheet/, and write the controls back; each handler lives with
// its subject (sheet/ for a sheet's life, settings/ for the options).

#include <QWidget>

#include <array>

class EditField;
class PictureBox;
class PushButton;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTimer;

class TForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    static constexpr int rowCount = 64;
    static constexpr QSize designedSize{1014, 563};

    // Row n (1 … 64): LabelN shows the exercise, EditN takes the answer.
    QLabel *exerciseLabel(int row) const { return rowLabels_[row - 1]; }
    EditField *answerField(int row) const { return rowFields_[row - 1]; }

    // Handlers, run behind the error guard.
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void AnswerEditingDone(int row);
    void TestAnswerField(EditField *field);
    void Edit65EditingDone();
    void Edit66EditingDone();
    void Edit67EditingDone();
    void CheckBox1Change();
    void CheckBox2Change();
    void CheckBox3Change();
    void DeriveModeCode();
    void ApplySimplerWay();
    void Timer1Timer();
    // Rewrites the elapsed-time line for the time of day now (a day fraction).
    void UpdateElapsedTime(double now);
    void Image1Click();
    void Image2Click();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createControls();
    void setTabOrder();
    void bindHandlers();
    // Sets a label's caption; a self-sizing label grows or shrinks to its text.
    static void setCaption(QLabel *label, const QString &text);
    // The controls that the kind boxes enable and disable with their tick.
    QList<QWidget *> tableSettings() const;
    QList<QWidget *> sumSettings() const;
    void setSettingsEnabled(bool enabled);
    void kindBoxChanged(const QCheckBox *box, const QList<QWidget *> &group);
    void checkTableBound(EditField *bound, const QString &fallback);
    void gradeRows();
    void writeSummary();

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
};
