// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/weblink.h"

#include <QDesktopServices>
#include <QUrl>

// Vets an address before the desktop's URL handler sees it.
bool openWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // An http address without a host is refused too.
    if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}
