// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/picturebox.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace {

// Device pixel lines that Qt's painter draws in one go on the calling thread.
constexpr qreal maxLinesPerDrawing = 64;

// The PNG reader built into Qt reads the picture; no image format plugin is
// loaded to look at it first. On a screen with more than one device pixel to
// a point, the twice as large drawing beside the picture (name@2x.png) is
// taken where there is one, so that it stays sharp. A picture with
// transparency is kept in the form that the painter draws without converting.
QImage readPng(const QString &path, bool highDensity)
{
    QString chosen = path;
    qreal ratio = 1;
    if (highDensity) {
        const QString large = QString(path).replace(QLatin1String(".png"), QLatin1String("@2x.png"));
        if (QFile::exists(large)) {
            chosen = large;
            ratio = 2;
        }
    }
    QImageReader reader(chosen, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.hasAlphaChannel())
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

PictureBox::PictureBox(const QString &pngPath, Drawing drawing, QWidget *parent)
    : QWidget(parent)
    , picture_(readPng(pngPath, drawing == Drawing::Unscaled && qApp->devicePixelRatio() > 1))
    , drawing_(drawing)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (drawing_ == Drawing::Stretched) {
        // Qt hands a scaled drawing of more than about a hundred lines to its
        // worker threads and waits for them. Before the first frame those
        // threads do not exist yet, and starting them takes longer than
        // drawing the whole background here, so the picture is drawn in
        // bands short enough to stay on this thread. Each band is the same
        // stretched picture cut to the band, so no seam can show.
        const int band = std::max(1, int(maxLinesPerDrawing / devicePixelRatioF()));
        const QRect area = event->rect();
        for (int top = area.top(); top <= area.bottom(); top += band) {
            painter.setClipRect(QRect(area.left(), top, area.width(), std::min(band, area.bottom() + 1 - top)));
            painter.drawImage(rect(), picture_);
        }
    } else if (drawingScale_ != 1) {
        painter.drawImage(QRectF(QPointF(), picture_.deviceIndependentSize() * drawingScale_), picture_);
    } else {
        painter.drawImage(0, 0, picture_);
    }
}

void PictureBox::setDrawingScale(qreal factor)
{
    drawingScale_ = factor;
    update();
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
