// The program's own start-up, with the first-paint report added: the same
// library and the same window as app/main.cpp.

#include "firstpaint.h"

#include "app/tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cifrátor"));
    TForm1 form;
    reportFirstPaint(&form);
    form.show();
    return QApplication::exec();
}
