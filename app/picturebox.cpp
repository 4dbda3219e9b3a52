// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/picturebox.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Device pixel lines that Qt's painter draws in one go on the calling thread.
constexpr qreal maxLinesPerDrawing = 64;

// The PNG reader built into Qt reads the picture, with no image format
// plugin loaded to look at it first: a QImageReader that detects the format
// (as QIcon's own file loading does) reads every plugin's description, about
// two in a hundred of the instructions up to the first frame.
QImage readPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

PictureBox::PictureBox(const QString &pngPath, Drawing drawing, QWidget *parent)
    : QWidget(parent), drawing_(drawing)
{
    setFocusPolicy(Qt::NoFocus);
    if (drawing == Drawing::Stretched) {
        // The background is drawn larger than it is, so no drawing at twice
        // its size would make it sharper.
        stretched_ = readPng(pngPath);
    } else {
        icon_.addPixmap(QPixmap::fromImage(readPng(pngPath)));
        // The icon picks the drawing for the screen's density from those it
        // has; the large one is read only where a screen may need it.
        const QString large = QString(pngPath).replace(u".png"_s, u"@2x.png"_s);
        if (qApp->devicePixelRatio() > 1 && QFile::exists(large))
            icon_.addPixmap(QPixmap::fromImage(readPng(large)));
        choosePixmap();
    }
}

QImage PictureBox::picture() const
{
    if (drawing_ == Drawing::Stretched)
        return stretched_;
    return icon_.pixmap(icon_.availableSizes().value(0), devicePixelRatioF()).toImage();
}

void PictureBox::choosePixmap()
{
    pixmapRatio_ = devicePixelRatioF();
    pixmap_ = icon_.pixmap(icon_.availableSizes().value(0) * drawingScale_, pixmapRatio_);
}

void PictureBox::setDrawingScale(qreal factor)
{
    drawingScale_ = factor;
    if (drawing_ == Drawing::Unscaled) {
        choosePixmap();
        update();
    }
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (drawing_ == Drawing::Unscaled) {
        // Drawn at another density than the pixmap was chosen for: moved to
        // another screen, or the desktop's scale changed on this one. The
        // window is drawn anew then, this picture with it. Where the icon
        // has no drawing for the new density (the large one was not read on
        // a screen of one pixel to a point), the one it has is enlarged,
        // smoothly.
        if (!qFuzzyCompare(pixmapRatio_, devicePixelRatioF()))
            choosePixmap();
        painter.drawPixmap(0, 0, pixmap_);
        return;
    }
    // Qt hands a scaled drawing of more than about a hundred lines to its
    // worker threads and waits for them. Before the first frame those
    // threads do not exist yet, and starting them takes longer than drawing
    // the whole background here, so the picture is drawn in bands short
    // enough to stay on this thread. Each band is the same stretched picture
    // cut to the band, so no seam can show.
    const int band = std::max(1, int(maxLinesPerDrawing / devicePixelRatioF()));
    const QRect area = event->rect();
    for (int top = area.top(); top <= area.bottom(); top += band) {
        painter.setClipRect(QRect(area.left(), top, area.width(), std::min(band, area.bottom() + 1 - top)));
        painter.drawImage(rect(), stretched_);
    }
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = pressed_;
    pressed_ = false;
    event->accept();
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}
