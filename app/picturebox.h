#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <future>

// A picture on the window, drawn stretched over the whole control or unscaled
// at its top-left corner. A click on it (press and release of the left button
// over it) emits clicked().
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    enum class Drawing { Stretched, Unscaled };

    // Shows one of the program's own PNG pictures. It is read on a worker
    // thread while the rest of the window is built, and is first needed when
    // the box is painted.
    PictureBox(const QString &pngPath, Drawing drawing, QWidget *parent);

    const QPixmap &picture();

    // The same as a click by the child.
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::future<QImage> pending_;
    QPixmap picture_;
    Drawing drawing_;
    bool pressed_ = false;
};
