// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own start-up, with the first-paint report added: the same
// library and the same start-up as app/main.cpp.

#include "firstpaint.h"

#include "app/startup.h"

int main(int argc, char *argv[])
{
    return runProgram(argc, argv, reportFirstPaint);
}
