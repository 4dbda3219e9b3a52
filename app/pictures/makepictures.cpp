// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the window's two pictures: the pastel background and the logo
// (137 × 40, transparent around its badge, and twice that for screens at a
// device pixel ratio of 2), and the program's icon for the desktop menus,
// as SVG and in the usual PNG sizes.
//
// The background is stretched over the whole window, and its soft gradient
// and pale squares keep their look when enlarged, so it is drawn at a third
// of the 900 × 600 design, without alpha, and stored as a PNG whose rows
// carry no filter: it decodes in about a millisecond at start-up instead of
// holding up the first frame, and takes a ninth of the memory.
//
//   cmake -S . -B build -DCIFRATOR_PICTURE_TOOL=ON && cmake --build build --target makepictures
//   QT_QPA_PLATFORM=offscreen build/makepictures app/pictures

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>

#include <cstdio>

namespace {

constexpr double backgroundScale = 1.0 / 3; // of the 900 × 600 design

// The blue-violet sweep of the logo's badge, which the icon shares.
const QColor badgeLeft(70, 120, 210);
const QColor badgeRight(140, 90, 200);

QImage background()
{
    QImage image(300, 200, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(backgroundScale, backgroundScale);

    // Pink-red at the left through yellow-green and green to light blue-violet.
    QLinearGradient sweep(0, 0, 900, 0);
    sweep.setColorAt(0.00, QColor(250, 190, 196));
    sweep.setColorAt(0.30, QColor(238, 244, 186));
    sweep.setColorAt(0.55, QColor(196, 238, 196));
    sweep.setColorAt(1.00, QColor(206, 206, 246));
    p.fillRect(QRectF(0, 0, 900, 600), sweep);

    // Pale squares, slightly tilted, most of them along the edges.
    QRandomGenerator random(20261215);
    for (int k = 0; k < 70; ++k) {
        const bool edge = k < 56;
        const int side = 14 + int(random.bounded(40));
        double x = random.bounded(900.0), y = random.bounded(600.0);
        if (edge) {
            switch (k % 4) {
            case 0: y = random.bounded(70.0); break;
            case 1: y = 600 - random.bounded(70.0); break;
            case 2: x = random.bounded(70.0); break;
            default: x = 900 - random.bounded(70.0); break;
            }
        }
        p.save();
        p.translate(x, y);
        p.rotate(random.bounded(50.0) - 25.0);
        p.setPen(QPen(QColor(255, 255, 255, 120), 1.5));
        p.setBrush(QColor(255, 255, 255, 40 + int(random.bounded(50))));
        p.drawRoundedRect(QRectF(-side / 2.0, -side / 2.0, side, side), 2, 2);
        p.restore();
    }
    return image;
}

// The badge that the logo and the icon share: a rounded rectangle in the
// blue-violet sweep across the picture's width, with a pale outline.
void drawBadge(QPainter &p, qreal pictureWidth, const QRectF &rect, qreal radius, qreal outline)
{
    QLinearGradient sweep(0, 0, pictureWidth, 0);
    sweep.setColorAt(0, badgeLeft);
    sweep.setColorAt(1, badgeRight);
    p.setPen(QPen(QColor(255, 255, 255, 200), outline));
    p.setBrush(sweep);
    p.drawRoundedRect(rect, radius, radius);
}

QImage logo(int scale)
{
    QImage image(137 * scale, 40 * scale, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);

    drawBadge(p, 137, QRectF(1.5, 1.5, 134, 37), 12, 2);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 137, 40), Qt::AlignCenter, QStringLiteral("Cifrátor"));
    return image;
}

// The icon: the logo's badge made square, with the four signs of the drill
// in white. Drawn on a 256-unit square; the SVG and every PNG come from the
// same numbers.
constexpr double iconStroke = 22;
const QLineF iconLines[] = {
    {48, 80, 112, 80},   {80, 48, 80, 112},   // +
    {144, 80, 208, 80},                      // -
    {58, 154, 102, 198}, {102, 154, 58, 198}, // ×
    {144, 176, 208, 176},                    // ÷
};
const QPointF iconDots[] = {{176, 144}, {176, 208}};
constexpr double iconDotRadius = 12;

QImage icon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);
    drawBadge(p, 256, QRectF(8, 8, 240, 240), 48, 8);
    p.setPen(QPen(Qt::white, iconStroke, Qt::SolidLine, Qt::RoundCap));
    for (const QLineF &line : iconLines)
        p.drawLine(line);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    for (const QPointF &dot : iconDots)
        p.drawEllipse(dot, iconDotRadius, iconDotRadius);
    return image;
}

QByteArray iconSvg()
{
    QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "  <defs>\n"
        "    <linearGradient id=\"sweep\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"256\" y2=\"0\">\n"
        "      <stop offset=\"0\" stop-color=\"" + badgeLeft.name().toLatin1() + "\"/>\n"
        "      <stop offset=\"1\" stop-color=\"" + badgeRight.name().toLatin1() + "\"/>\n"
        "    </linearGradient>\n"
        "  </defs>\n"
        "  <rect x=\"8\" y=\"8\" width=\"240\" height=\"240\" rx=\"48\" fill=\"url(#sweep)\"\n"
        "        stroke=\"#ffffff\" stroke-opacity=\"0.784\" stroke-width=\"8\"/>\n"
        "  <g stroke=\"#ffffff\" stroke-width=\"" + QByteArray::number(iconStroke) + "\" stroke-linecap=\"round\">\n";
    for (const QLineF &line : iconLines)
        svg += "    <line x1=\"" + QByteArray::number(line.x1()) + "\" y1=\"" + QByteArray::number(line.y1())
            + "\" x2=\"" + QByteArray::number(line.x2()) + "\" y2=\"" + QByteArray::number(line.y2()) + "\"/>\n";
    svg += "  </g>\n  <g fill=\"#ffffff\">\n";
    for (const QPointF &dot : iconDots)
        svg += "    <circle cx=\"" + QByteArray::number(dot.x()) + "\" cy=\"" + QByteArray::number(dot.y())
            + "\" r=\"" + QByteArray::number(iconDotRadius) + "\"/>\n";
    svg += "  </g>\n</svg>\n";
    return svg;
}

bool saveIcons(const QDir &out)
{
    if (!out.mkpath(QStringLiteral("icons")))
        return false;
    QFile svg(out.filePath(QStringLiteral("icons/cifrator.svg")));
    const QByteArray text = iconSvg();
    if (!svg.open(QIODevice::WriteOnly) || svg.write(text) != text.size())
        return false;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        if (!icon(size).save(out.filePath(QStringLiteral("icons/cifrator-%1.png").arg(size)), "PNG", 9))
            return false;
    }
    return true;
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void appendChunk(QByteArray &png, const char *type, const QByteArray &body)
{
    const QByteArray typed = QByteArray(type) + body;
    QDataStream(&png, QIODevice::Append) << quint32(body.size());
    png += typed;
    QDataStream(&png, QIODevice::Append) << crc32(typed);
}

// An 8-bit RGB PNG with filter type 0 on every row.
bool saveUnfilteredRgbPng(const QImage &image, const QString &path)
{
    QByteArray raw;
    for (int y = 0; y < image.height(); ++y) {
        raw += char(0);
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            raw.append(char(qRed(row[x]))).append(char(qGreen(row[x]))).append(char(qBlue(row[x])));
    }
    QByteArray header;
    QDataStream(&header, QIODevice::WriteOnly) << quint32(image.width()) << quint32(image.height())
                                               << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", qCompress(raw, 9).mid(4)); // qCompress puts the length first
    appendChunk(png, "IEND", {});
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(png) == png.size();
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const bool ok = saveUnfilteredRgbPng(background(), out.filePath(QStringLiteral("background.png")))
        && logo(1).save(out.filePath(QStringLiteral("logo.png")), "PNG", 9)
        && logo(2).save(out.filePath(QStringLiteral("logo@2x.png")), "PNG", 9) && saveIcons(out);
    if (!ok)
        std::fprintf(stderr, "could not write the pictures\n");
    return ok ? 0 : 1;
}
