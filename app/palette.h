// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

// The program's colours: the light ones that its background picture and its
// white, lime and red marks were drawn for, whatever the desktop's theme. On
// a dark desktop Qt would take the desktop's light text and draw it over the
// pastel picture and the white fields, where a child cannot read it.

// The palette of a light desktop (Qt's own light colours), with a selection
// dark enough for its white text to stay readable.
QPalette lightPalette();

// Makes lightPalette() the palette of the whole program: the window and each
// of its controls, and every box and menu it opens, which are windows of
// their own and would otherwise follow the desktop. The desktop's font, its
// scaling and its accessibility stay as they are.
void useLightPalette();
