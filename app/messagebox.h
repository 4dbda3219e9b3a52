// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's modal boxes: the message box with its fixed Czech text and
// OK, and the error box of an error that escaped a handler.

class QString;
class QWidget;

// Shows text in a modal box with an OK button and waits until it is closed.
void showMessage(QWidget *parent, const QString &text);

// Shows an error that escaped a handler. OK goes on; Cancel ends the program.
void showErrorBox(QWidget *parent, const QString &message);
