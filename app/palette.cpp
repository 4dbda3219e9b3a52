// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/palette.h"

#include <QApplication>
#include <QStyleHints>

QPalette lightPalette()
{
    // Qt's light palette, as it stands on a desktop without a colour theme.
    const QColor window(0xef, 0xef, 0xef);
    QPalette palette(QColor(0x00, 0x00, 0x00), window, QColor(0xff, 0xff, 0xff), QColor(0x9f, 0x9f, 0x9f),
                     QColor(0xb8, 0xb8, 0xb8), QColor(0x00, 0x00, 0x00), QColor(0xff, 0xff, 0xff),
                     QColor(0xff, 0xff, 0xff), window);
    palette.setColor(QPalette::Midlight, QColor(0xca, 0xca, 0xca));
    palette.setColor(QPalette::Shadow, QColor(0x76, 0x76, 0x76));
    palette.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x00));
    palette.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    palette.setColor(QPalette::ToolTipText, QColor(0x00, 0x00, 0x00));
    palette.setColor(QPalette::PlaceholderText, QColor(0x00, 0x00, 0x00, 0x80));
    palette.setColor(QPalette::Link, QColor(0x00, 0x00, 0xff));
    palette.setColor(QPalette::LinkVisited, QColor(0xff, 0x00, 0xff));
    // Qt's own blue (#308cc6) gives white text only 3.7:1; the same blue a
    // little darker gives it 5.2:1.
    palette.setColor(QPalette::Highlight, QColor(0x27, 0x73, 0xa2));
    palette.setColor(QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));

    // Disabled controls, greyed as on a light desktop.
    const QColor greyedText(0xbe, 0xbe, 0xbe);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, greyedText);
    palette.setColor(QPalette::Disabled, QPalette::Text, greyedText);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, greyedText);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::Dark, greyedText);
    palette.setColor(QPalette::Disabled, QPalette::Shadow, QColor(0xb1, 0xb1, 0xb1));
    palette.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // The accent (a ticked box's mark, a focus frame) goes with the
    // selection, as on a light desktop, where it is the same blue.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Accent, palette.color(group, QPalette::Highlight));
#endif
    return palette;
}

void useLightPalette()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt follows a desktop that prefers dark colours by itself from 6.8 on,
    // in what it draws of its own (the title bar under Wayland, the style's
    // details); the program asks for the light scheme its picture was made
    // for.
    QGuiApplication::styleHints()->setColorScheme(Qt::ColorScheme::Light);
#endif
    QApplication::setPalette(lightPalette());
}
