#include "app/startup.h"

#include "app/tform1.h"

#include <QApplication>

int runProgram(int &argc, char **argv, void (*beforeShow)(QWidget *window))
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cifrátor"));
    // Desktops match the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(CIFRATOR_APP_ID));
    TForm1 form;
    if (beforeShow)
        beforeShow(&form);
    form.show();
    return QApplication::exec();
}
