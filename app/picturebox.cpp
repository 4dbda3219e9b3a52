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
// taken where there is one, so that it stays sharp.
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
    image.setDevicePixelRatio(ratio);
    return image;
}

} // namespace

PictureBox::PictureBox(const QString &pngPath, Drawing drawing, QWidget *parent)
    : QWidget(parent)
    , pending_(std::async(std::launch::async, readPng, pngPath,
                          drawing == Drawing::Unscaled && qApp->devicePixelRatio() > 1))
    , drawing_(drawing)
{
    setFocusPolicy(Qt::NoFocus);
}

const QPixmap &PictureBox::picture()
{
    if (pending_.valid())
        picture_ = QPixmap::fromImage(pending_.get());
    return picture_;
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (drawing_ == Drawing::Stretched) {
        painter.drawPixmap(rect(), picture());
    } else {
        painter.drawPixmap(0, 0, picture());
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
