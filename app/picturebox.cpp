#include "app/picturebox.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace {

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

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (drawing_ == Drawing::Stretched) {
        painter.drawImage(rect(), picture_);
    } else {
        painter.drawImage(0, 0, picture_);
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
        emit clicked();
}
