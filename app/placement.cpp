// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

QScreen *screenAt(QPoint point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

// Waits for the window manager's frame around the window, then moves the
// window if that frame does not lie wholly within the available area, and
// goes.
class FrameKeeper : public QObject
{
    Q_OBJECT

public:
    FrameKeeper(QWidget *window, QPoint designed, QRect available, qreal scale, FitToArea fit)
        : QObject(window), window_(window), designed_(designed), available_(available), scale_(scale),
          fit_(std::move(fit))
    {
        window->installEventFilter(this);
    }

protected:
    // The window manager moves the window into its frame once it has framed
    // it. Asking for the frame any earlier would cost a round trip to the X
    // server before the first frame is painted, and find none.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Move)
            check();
        return false;
    }

private:
    void check()
    {
        const QWindow *handle = window_->windowHandle();
        if (!handle || handle->frameMargins().isNull())
            return; // not framed yet
        const QMargins margins = handle->frameMargins();
        if (fit_)
            fit_(margins, available_, scale_);
        const QRect frame = handle->frameGeometry();
        const QPoint target = placeWithin(designed_, window_->size().grownBy(margins), available_);
        if (target != frame.topLeft() || frame.size() != window_->size().grownBy(margins))
            window_->move(target);
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget *window_;
    QPoint designed_;
    QRect available_;
    qreal scale_;
    FitToArea fit_;
};

} // namespace

QPoint placeWithin(QPoint designed, QSize size, QRect available)
{
    if (available.isEmpty())
        return designed;
    // The last corner at which the window still ends inside the area; where
    // the window is larger than the area, its start wins.
    const QPoint last = available.topLeft() + QPoint(available.width() - size.width(), available.height() - size.height());
    return {std::max(available.x(), std::min(designed.x(), last.x())),
            std::max(available.y(), std::min(designed.y(), last.y()))};
}

qreal fittingFactor(QSize designed, QMargins frame, QSize available, qreal desktopScale)
{
    if (designed.isEmpty() || available.isEmpty())
        return 1;
    const qreal across = qreal(available.width() - frame.left() - frame.right()) / designed.width();
    const qreal down = qreal(available.height() - frame.top() - frame.bottom()) / designed.height();
    const qreal fits = std::min(across, down);
    const qreal designOwn = desktopScale > 0 ? 1 / desktopScale : 1;
    return std::min<qreal>(1, std::max(fits, designOwn));
}

QRect wholePixelArea(const QScreen &screen)
{
    const QRect area = screen.availableGeometry();
    const qreal scale = screen.devicePixelRatio();
    if (qFuzzyCompare(scale, std::round(scale)))
        return area;
    // Qt rounds each edge to the nearest logical pixel. Back to the device
    // pixels that surely lie within the area (the far edges the nearest
    // that round to Qt's), then in to the whole logical pixels on them. A
    // window frame's margins are rounded too, so one pixel more is kept
    // free at the far edges.
    const auto nearEdge = [scale](int logical) { return std::floor((logical + 0.5) * scale); };
    const auto farEdge = [scale](int logical) { return std::ceil((logical - 0.5) * scale); };
    const int left = int(std::ceil(nearEdge(area.left()) / scale));
    const int top = int(std::ceil(nearEdge(area.top()) / scale));
    const int right = int(std::floor(farEdge(area.right() + 1) / scale)) - 1;
    const int bottom = int(std::floor(farEdge(area.bottom() + 1) / scale)) - 1;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void placeOnScreen(QWidget *window, QPoint designed, const FitToArea &fit)
{
    const QString platform = QGuiApplication::platformName();
    // The offscreen platform's stand-in screen is nobody's.
    if (platform == u"offscreen") {
        window->setGeometry(QRect(designed, window->size()));
        return;
    }
    QScreen *screen = screenAt(designed);
    const QRect available = screen ? wholePixelArea(*screen) : QRect();
    const qreal scale = screen ? screen->devicePixelRatio() : 1;
    if (fit && !available.isEmpty())
        fit(QMargins(), available, scale);
    window->setGeometry(QRect(designed, window->size()));
    // Under Wayland the compositor places every window itself.
    if (platform.startsWith(u"wayland") || available.isEmpty())
        return;
    // The frame's corner, from here on.
    window->move(placeWithin(designed, window->size(), available));
    new FrameKeeper(window, designed, available, scale, fit);
}

#include "placement.moc"
