// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scroller.h"

#include <QApplication>
#include <QScrollBar>

WindowScroller::WindowScroller(QWidget *window) : QScrollArea(window)
{
    setObjectName(QStringLiteral("Scroller"));
    setFrameShape(QFrame::NoFrame);
    // The keyboard goes from control to control as it always does; the view
    // follows it.
    setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setObjectName(QStringLiteral("ScrollAcross"));
    verticalScrollBar()->setObjectName(QStringLiteral("ScrollDown"));
    auto *controls = new QWidget;
    controls->setObjectName(QStringLiteral("Controls"));
    controls->resize(window->size());
    setWidget(controls);
    setGeometry(window->rect());
    QScrollArea::show();

    // Within the same window the tab order stays as it is. A control that
    // changes its parent is hidden, and the focused one gives up the focus.
    QWidget *const focused = window->focusWidget();
    for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (control == this || control->isWindow())
            continue;
        const bool shown = !control->isHidden();
        control->setParent(controls);
        if (shown)
            control->show();
    }
    if (focused && focused->isVisible())
        focused->setFocus(Qt::OtherFocusReason);

    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now && widget()->isAncestorOf(now))
            keepInView(now);
    });
}

void WindowScroller::show(QSize visible, QSize whole)
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    widget()->resize(whole);
    setGeometry(QRect(QPoint(), visible));
}

void WindowScroller::keepInView(const QWidget *control)
{
    // The whole control, edges and all: ensureWidgetVisible() would bring
    // only a field's text cursor into view.
    const QRect at(control->mapTo(widget(), QPoint()), control->size());
    ensureVisible(at.left() + at.width() / 2, at.top() + at.height() / 2, (at.width() + 1) / 2,
                  (at.height() + 1) / 2);
}

bool WindowScroller::focusNextPrevChild(bool next)
{
    return QWidget::focusNextPrevChild(next);
}
