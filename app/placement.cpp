#include "app/placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

int fit(int designed, int length, int areaStart, int areaLength)
{
    const int lastStart = areaStart + areaLength - length;
    return std::max(areaStart, std::min(designed, lastStart));
}

QRect availableAreaAt(QPoint point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// Waits for the window manager's frame around the window, then moves the
// window if that frame does not lie wholly within the available area, and
// goes.
class FrameKeeper : public QObject
{
public:
    FrameKeeper(QWidget *window, QPoint designed, QRect available)
        : QObject(window), window_(window), designed_(designed), available_(available)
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
        const QRect frame = handle->frameGeometry();
        const QPoint target = placeWithin(designed_, frame.size(), available_);
        if (target != frame.topLeft())
            window_->move(target);
        window_->removeEventFilter(this);
        deleteLater();
    }

    QWidget *window_;
    QPoint designed_;
    QRect available_;
};

} // namespace

QPoint placeWithin(QPoint designed, QSize size, const QRect &available)
{
    if (available.isEmpty())
        return designed;
    return {fit(designed.x(), size.width(), available.x(), available.width()),
            fit(designed.y(), size.height(), available.y(), available.height())};
}

void placeOnScreen(QWidget *window, QPoint designed)
{
    window->setGeometry(QRect(designed, window->size()));
    // Under Wayland the compositor places every window itself.
    const QString platform = QGuiApplication::platformName();
    if (platform == u"offscreen" || platform.startsWith(u"wayland"))
        return;
    const QRect available = availableAreaAt(designed);
    if (available.isEmpty())
        return;
    // The frame's corner, from here on.
    window->move(placeWithin(designed, window->size(), available));
    new FrameKeeper(window, designed, available);
}
