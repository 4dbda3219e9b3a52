// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QUrl;

// Opens an http or https address in the user's browser; anything else is
// refused. Returns whether the desktop took the address.
bool openWebAddress(const QUrl &url);
