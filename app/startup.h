#pragma once

// The program's start-up: the application object, the window, and the event
// loop.

class QWidget;

// Runs the program until its window is closed and returns its exit code.
// beforeShow, where given, sees the window just before it is first shown.
int runProgram(int &argc, char **argv, void (*beforeShow)(QWidget *window) = nullptr);
