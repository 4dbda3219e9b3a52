#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

// The marks of the answer fields and the colours of the result line.
namespace colors {

inline const QColor white(255, 255, 255);
inline const QColor lime(0, 255, 0);
inline const QColor red(255, 0, 0);
inline const QColor black(0, 0, 0);

inline void setBackground(QWidget *control, const QColor &color)
{
    QPalette p = control->palette();
    p.setColor(QPalette::Base, color);
    control->setPalette(p);
}

inline QColor background(const QWidget *control)
{
    return control->palette().color(QPalette::Base);
}

inline void setFontColor(QWidget *control, const QColor &color)
{
    QPalette p = control->palette();
    p.setColor(QPalette::WindowText, color);
    control->setPalette(p);
}

inline QColor fontColor(const QWidget *control)
{
    return control->palette().color(QPalette::WindowText);
}

} // namespace colors
