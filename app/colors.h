// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The marks of the answer fields and the colours of the result line: Qt's
// own pure colours (lime, #00ff00, is Qt::green).
namespace colors {

inline const QColor white{Qt::white};
inline const QColor lime{Qt::green};
inline const QColor red{Qt::red};
inline const QColor black{Qt::black};

// Sets one colour of a control's palette.
inline void setColor(QWidget *control, QPalette::ColorRole role, const QColor &color)
{
    QPalette p = control->palette();
    p.setColor(role, color);
    control->setPalette(p);
}

// The background of an edit field: the mark of an answer.
inline void setBackground(QWidget *control, const QColor &color)
{
    setColor(control, QPalette::Base, color);
}

inline QColor background(const QWidget *control)
{
    return control->palette().color(QPalette::Base);
}

// The colour of a label's text: the result line.
inline void setFontColor(QWidget *control, const QColor &color)
{
    setColor(control, QPalette::WindowText, color);
}

inline QColor fontColor(const QWidget *control)
{
    return control->palette().color(QPalette::WindowText);
}

} // namespace colors
