// SPDX-License-Identifier: GPL-3.0-or-later
// The floor: the least a Qt 6 Widgets program does to show a fixed-size
// window with one label.

#include "firstpaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(1014, 563);
    QLabel label(QStringLiteral("Cifrátor"), &window);
    label.move(20, 20);
    reportFirstPaint(&window);
    window.show();
    return QApplication::exec();
}
