// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

// A picture on the window, drawn stretched over the whole control or unscaled
// at its top-left corner. A click on it (press and release of the left button
// over it) emits clicked().
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    enum class Drawing { Stretched, Unscaled };

    // Shows one of the program's own PNG pictures.
    PictureBox(const QString &pngPath, Drawing drawing, QWidget *parent);

    const QImage &picture() const { return picture_; }

    // An unscaled picture drawn at this factor of its size, where the whole
    // window is drawn smaller to fit on its screen.
    void setDrawingScale(qreal factor);

    // The same as a click by the child.
    void click() { Q_EMIT clicked(); }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage picture_;
    Drawing drawing_;
    qreal drawingScale_ = 1;
    bool pressed_ = false;
};
