// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's start-up: the application object, Qt's own texts in Czech,
// the window, and the event loop.

class QIcon;
class QWidget;

// Runs the program until its window is closed and returns its exit code.
// beforeShow, where given, sees the window just before it is first shown.
int runProgram(int &argc, char **argv, void (*beforeShow)(QWidget *window) = nullptr);

// Makes the words that Qt itself shows (the fields' context menus, the
// buttons of its boxes) Czech, whatever the desktop's language, since the
// program speaks only Czech. Returns false, and leaves them English, where
// Qt's Czech translation is not installed.
bool installCzechQtTexts();

// The icon of the program's windows, which taskbars and window switchers
// show: the desktop's icon theme's one for the program, else its own.
QIcon programIcon();
