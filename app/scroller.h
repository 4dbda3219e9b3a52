// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QSize>

class QScrollBar;
class QWidget;

// Where a screen is too small even for the window's design at its own size
// (a netbook of 1024 x 600 with a panel), the window shows as much as the
// screen has and scrolls over its controls: scroll bars at its edges, the
// mouse wheel, and the view following the keyboard focus, so that every
// control stays reachable and the one the child is in stays in view.
class WindowScroller : public QObject
{
public:
    explicit WindowScroller(QWidget *window);

    // Shows `visible` of a window whose controls take `whole`; scrolls back
    // and takes the bars away where the whole fits.
    void show(QSize visible, QSize whole);
    bool scrolling() const { return visible_ != whole_; }
    // Scrolls just enough to bring the control wholly into view, where it
    // fits there.
    void keepInView(const QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void scrollTo(int x, int y);
    void placeBars();
    // The part of the window that the bars leave free.
    QSize room() const;

    QWidget *window_;
    QScrollBar *across_ = nullptr;
    QScrollBar *down_ = nullptr;
    QSize visible_;
    QSize whole_;
    QPoint offset_; // how far the controls are scrolled
};
