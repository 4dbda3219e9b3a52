// Draws the window's two pictures: the pastel background and the logo
// (137 × 40, transparent around its badge).
//
// The background is stretched over the whole window, so it is drawn at half
// the window's size, without alpha, and stored as a PNG whose rows carry no
// filter: it decodes in a few milliseconds at start-up instead of holding up
// the first frame, and takes a quarter of the memory.
//
//   cmake --build build --target makepictures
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

constexpr double backgroundScale = 0.5; // of the 900 × 600 design

QImage background()
{
    QImage image(450, 300, QImage::Format_RGB32);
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

QImage logo()
{
    QImage image(137, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient badge(0, 0, 137, 0);
    badge.setColorAt(0, QColor(70, 120, 210));
    badge.setColorAt(1, QColor(140, 90, 200));
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(badge);
    p.drawRoundedRect(QRectF(1.5, 1.5, 134, 37), 12, 12);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(22);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, 137, 40), Qt::AlignCenter, QStringLiteral("Cifrátor"));
    return image;
}

} // namespace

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

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const bool ok = saveUnfilteredRgbPng(background(), out.filePath(QStringLiteral("background.png")))
        && logo().save(out.filePath(QStringLiteral("logo.png")), "PNG", 9);
    if (!ok)
        std::fprintf(stderr, "could not write the pictures\n");
    return ok ? 0 : 1;
}
