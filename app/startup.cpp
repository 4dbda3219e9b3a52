// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"

#include "app/buildconfig.h"
#include "app/texts.h"
#include "app/tform1.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

int runProgram(int &argc, char **argv, void (*beforeShow)(QWidget *window))
{
    // Where both X11 (XWayland) and Wayland are there, X11 first: under
    // Wayland Qt draws its own title bar with a maximise button, and a
    // compositor closes the connection of a fixed-size window that does not
    // grow when maximised, which would end the program and lose the history.
    // A platform chosen by the user (QT_QPA_PLATFORM) stays as chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    QApplication application(argc, argv);
    QApplication::setApplicationName(texts::applicationName);
    QApplication::setApplicationVersion(QStringLiteral(CIFRATOR_VERSION));
    installCzechQtTexts();
    // Desktops match the window to its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(CIFRATOR_APP_ID));
    QApplication::setWindowIcon(programIcon());
    TForm1 form;
    if (beforeShow)
        beforeShow(&form);
    form.show();
    // On X11 the window opens with the keyboard, as a window manager opens
    // it; on an X server without one nobody else would give it, and the
    // window's focus would move silently, leaving a field unchecked. A
    // Wayland compositor gives a new window the keyboard by itself.
    if (QGuiApplication::platformName() == u"xcb")
        form.activateWindow();
    return QApplication::exec();
}

bool installCzechQtTexts()
{
    auto *translator = new QTranslator(qApp);
    if (translator->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

QIcon programIcon()
{
    // The icon the package installs into the desktop's icon theme, under the
    // program's id; a build that is not installed (or a theme that lacks it)
    // shows the same drawing from the program itself.
    QIcon own;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        own.addFile(QStringLiteral(":/pictures/icons/cifrator-%1.png").arg(size), QSize(size, size));
    return QIcon::fromTheme(QStringLiteral(CIFRATOR_APP_ID), own);
}
