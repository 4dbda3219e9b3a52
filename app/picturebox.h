// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWidget>

// A picture on the window, drawn unscaled at its top-left corner or
// stretched over the whole control. A click on it (press and release of the
// left button over it) emits clicked(). The unscaled picture's drawing comes
// from a QIcon, which on a screen with more than one device pixel to a point
// gives the twice as large drawing beside the picture (name@2x.png), so that
// it stays sharp.
//
// Kept by hand rather than a QLabel with a pixmap: a label takes no click;
// its scaled contents scale the whole picture ahead on Qt's worker threads,
// which before the first frame take longer to start than the drawing takes
// here; and as labels the two pictures cost more instructions up to the
// first frame (made, polished, their pixmap laid out by the style) than
// drawing them here does.
class PictureBox : public QWidget
{
    Q_OBJECT

public:
    enum class Drawing { Stretched, Unscaled };

    // Shows one of the program's own PNG pictures.
    PictureBox(const QString &pngPath, Drawing drawing, QWidget *parent);

    // The picture at its own size, at the device pixel ratio it is drawn at.
    QImage picture() const;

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
    // The unscaled drawing for the density the picture is drawn at, at the
    // drawing scale.
    void choosePixmap();

    QIcon icon_;
    QPixmap pixmap_;
    qreal pixmapRatio_ = 0; // the device pixel ratio pixmap_ was chosen for
    QImage stretched_;
    Drawing drawing_;
    qreal drawingScale_ = 1;
    bool pressed_ = false;
};
