// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scroller.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The area never has the focus, so a key that reaches it is one the control
// the child is in left unused. Qt's scroll area would scroll by it (the
// arrows and PageUp/PageDown), carrying that control out of view; here the
// area leaves such keys alone and they go on to the window, as they would
// without an area. The wheel and the scroll bars still scroll.
class KeysPassBy : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        event->ignore();
        return true;
    }
};

} // namespace

QScrollArea *scrollControls(QWidget *window)
{
    auto *area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("Scroller"));
    area->setFrameShape(QFrame::NoFrame);
    // The keyboard goes from control to control as it always does; the view
    // follows it.
    area->setFocusPolicy(Qt::NoFocus);
    area->installEventFilter(new KeysPassBy(area));
    area->horizontalScrollBar()->setObjectName(QStringLiteral("ScrollAcross"));
    area->verticalScrollBar()->setObjectName(QStringLiteral("ScrollDown"));
    auto *controls = new QWidget;
    controls->setObjectName(QStringLiteral("Controls"));
    controls->resize(window->size());
    area->setWidget(controls);
    area->setGeometry(window->rect());
    area->show();

    // Within the same window the tab order stays as it is. A control that
    // changes its parent is hidden, and the focused one gives up the focus.
    QWidget *const focused = window->focusWidget();
    const auto children = window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : children) {
        if (control == area || control->isWindow())
            continue;
        const bool shown = !control->isHidden();
        control->setParent(controls);
        if (shown)
            control->show();
    }
    if (focused && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);

    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget *, QWidget *now) {
        if (now && area->widget()->isAncestorOf(now))
            keepInView(area, now);
    });
    return area;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): the visible part, then the whole, as the name reads
void showPart(QScrollArea *area, QSize visible, QSize whole)
{
    area->horizontalScrollBar()->setValue(0);
    area->verticalScrollBar()->setValue(0);
    area->widget()->resize(whole);
    area->setGeometry(QRect(QPoint(), visible));
}

void keepInView(QScrollArea *area, const QWidget *control)
{
    // The whole control, edges and all: ensureWidgetVisible() would bring
    // only a field's text cursor into view.
    const QRect at(control->mapTo(area->widget(), QPoint()), control->size());
    area->ensureVisible(at.left() + at.width() / 2, at.top() + at.height() / 2, (at.width() + 1) / 2,
                        (at.height() + 1) / 2);
}

#include "scroller.moc"
