#include "app/picturebox.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(const QPixmap &picture, Drawing drawing, QWidget *parent)
    : QWidget(parent), picture_(picture), drawing_(drawing)
{
    setFocusPolicy(Qt::NoFocus);
}

void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (drawing_ == Drawing::Stretched) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), picture_);
    } else {
        painter.drawPixmap(0, 0, picture_);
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
