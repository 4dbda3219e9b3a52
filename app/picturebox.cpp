#include "app/picturebox.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The PNG reader built into Qt reads the picture; no image format plugin is
// loaded to look at it first.
QImage readPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

PictureBox::PictureBox(const QString &pngPath, Drawing drawing, QWidget *parent)
    : QWidget(parent), pending_(std::async(std::launch::async, readPng, pngPath)), drawing_(drawing)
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
    if (drawing_ == Drawing::Stretched) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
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
