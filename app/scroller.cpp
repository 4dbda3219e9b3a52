// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scroller.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>

WindowScroller::WindowScroller(QWidget *window) : QObject(window), window_(window)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (scrolling() && now && now != window_ && now->window() == window_)
            keepInView(now);
    });
}

void WindowScroller::show(QSize visible, QSize whole)
{
    visible_ = visible;
    whole_ = whole;
    if (!scrolling()) {
        scrollTo(0, 0);
        delete across_;
        delete down_;
        across_ = down_ = nullptr;
        window_->removeEventFilter(this);
        return;
    }
    const auto makeBar = [this](Qt::Orientation orientation) {
        auto *bar = new QScrollBar(orientation, window_);
        bar->setObjectName(orientation == Qt::Vertical ? QStringLiteral("ScrollDown")
                                                       : QStringLiteral("ScrollAcross"));
        // The keyboard goes from control to control as it always does; the
        // view follows it.
        bar->setFocusPolicy(Qt::NoFocus);
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            scrollTo(across_ ? across_->value() : 0, down_ ? down_->value() : 0);
        });
        return bar;
    };
    if (!down_ && visible.height() < whole.height())
        down_ = makeBar(Qt::Vertical);
    if (!across_ && visible.width() < whole.width())
        across_ = makeBar(Qt::Horizontal);
    window_->installEventFilter(this);
    placeBars();
}

QSize WindowScroller::room() const
{
    const int thickness = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, window_);
    return QSize(visible_.width() - (down_ ? thickness : 0), visible_.height() - (across_ ? thickness : 0));
}

void WindowScroller::placeBars()
{
    const QSize free = room();
    if (down_) {
        down_->setGeometry(free.width(), 0, visible_.width() - free.width(), free.height());
        down_->setRange(0, std::max(0, whole_.height() - free.height()));
        down_->setPageStep(free.height());
        down_->setSingleStep(28); // one row of the sheet
        down_->show();
        down_->raise();
    }
    if (across_) {
        across_->setGeometry(0, free.height(), free.width(), visible_.height() - free.height());
        across_->setRange(0, std::max(0, whole_.width() - free.width()));
        across_->setPageStep(free.width());
        across_->setSingleStep(28);
        across_->show();
        across_->raise();
    }
}

void WindowScroller::scrollTo(int x, int y)
{
    const QPoint target(x, y);
    if (target == offset_)
        return;
    const QPoint by = offset_ - target;
    offset_ = target;
    // Moves every control of the window, and the pixels already drawn; the
    // bars go back to the edges.
    window_->scroll(by.x(), by.y());
    if (across_ || down_)
        placeBars();
}

void WindowScroller::keepInView(const QWidget *control)
{
    if (!scrolling() || control->parentWidget() != window_)
        return;
    const QRect free(QPoint(), room());
    const QRect at = control->geometry();
    // How far to scroll along one side: back to a start above or left of
    // the view, or on to an end beyond it, never past the start.
    const auto shift = [](int start, int end, int view) {
        if (start < 0)
            return start;
        return end > view ? std::min(end - view, start) : 0;
    };
    if (const int dx = shift(at.left(), at.right() + 1, free.width()); across_ && dx)
        across_->setValue(across_->value() + dx);
    if (const int dy = shift(at.top(), at.bottom() + 1, free.height()); down_ && dy)
        down_->setValue(down_->value() + dy);
}

bool WindowScroller::eventFilter(QObject *watched, QEvent *event)
{
    // The wheel anywhere over the window that nothing else takes it for.
    if (watched == window_ && event->type() == QEvent::Wheel && down_) {
        QApplication::sendEvent(down_, event);
        return true;
    }
    return false;
}
