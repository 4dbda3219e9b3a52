// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen with two device pixels to a point (run with
// QT_SCALE_FACTOR=2): twice the size, every control in proportion, and text
// and logo drawn sharp at that density instead of enlarged from ratio 1.

#include "app/picturebox.h"
#include "support/windowfixture.h"

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The same window drawn at one device pixel to a point.
QImage atRatioOne(QWidget &window)
{
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    window.render(&image);
    return image;
}

QImage gray(const QImage &image)
{
    QImage g = image.convertToFormat(QImage::Format_Grayscale8);
    g.setDevicePixelRatio(1);
    return g;
}

// The sum of squared differences between neighbouring pixels: a blurred or
// enlarged picture spreads each edge over more pixels and scores lower.
double edgeEnergy(const QImage &image)
{
    const QImage g = gray(image);
    double energy = 0;
    for (int y = 0; y + 1 < g.height(); ++y) {
        const uchar *row = g.constScanLine(y);
        const uchar *below = g.constScanLine(y + 1);
        for (int x = 0; x + 1 < g.width(); ++x) {
            const double dx = row[x + 1] - row[x];
            const double dy = below[x] - row[x];
            energy += dx * dx + dy * dy;
        }
    }
    return energy;
}

// Of the differences between horizontal neighbours, the share that lies
// inside a 2 × 2 block (between columns 2k and 2k + 1): about half in a
// picture drawn at this density, none in one enlarged by doubling pixels.
double edgesInsideBlocks(const QImage &image)
{
    const QImage g = gray(image);
    double inside = 0, all = 0;
    for (int y = 0; y < g.height(); ++y) {
        const uchar *row = g.constScanLine(y);
        for (int x = 0; x + 1 < g.width(); ++x) {
            const double d = row[x + 1] - row[x];
            all += d * d;
            if (x % 2 == 0)
                inside += d * d;
        }
    }
    return all > 0 ? inside / all : 0;
}

double meanDifference(const QImage &a, const QImage &b)
{
    const QImage ga = gray(a), gb = gray(b);
    double sum = 0;
    for (int y = 0; y < ga.height(); ++y) {
        const uchar *ra = ga.constScanLine(y);
        const uchar *rb = gb.constScanLine(y);
        for (int x = 0; x < ga.width(); ++x)
            sum += std::abs(ra[x] - rb[x]);
    }
    return sum / (double(ga.width()) * ga.height());
}

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowAtRatioTwo_data();
    void windowAtRatioTwo();
    void logoWithoutItsLargeDrawing();
};

void TestHighDpi::windowAtRatioTwo_data()
{
    QTest::addColumn<QRect>("area"); // in points of the window
    QTest::newRow("captions") << QRect(43, 9, 180, 46);
    QTest::newRow("exercises of the first column") << QRect(11, 72, 90, 440);
    QTest::newRow("buttons") << QRect(420, 31, 204, 25);
    QTest::newRow("logo") << QRect(862, 7, 137, 40);
}

void TestHighDpi::windowAtRatioTwo()
{
    QFETCH(QRect, area);
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
    WindowFixture f;
    f.click(f.button(1));

    const QPixmap shot = f.form().grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), QSize(2028, 1126));
    const QImage sharp = shot.toImage().copy(QRect(area.topLeft() * 2, area.size() * 2));
    const QImage one = atRatioOne(f.form()).copy(area);

    // In proportion: brought back to ratio 1, the area matches the window
    // drawn at ratio 1.
    const QImage reduced = sharp.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double difference = meanDifference(reduced, one);
    QVERIFY2(difference < 12, qPrintable(QStringLiteral("mean difference %1").arg(difference)));

    // Sharp: far more edge energy than the ratio 1 drawing smoothly
    // enlarged, and not that drawing with each pixel doubled either, where
    // no edge would ever fall inside a 2 × 2 block.
    const QImage enlarged = one.scaled(area.size() * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const double ratio = edgeEnergy(sharp) / edgeEnergy(enlarged);
    QVERIFY2(ratio > 2, qPrintable(QStringLiteral("edge energy ratio %1").arg(ratio)));
    const double inside = edgesInsideBlocks(sharp);
    QVERIFY2(inside > 0.15, qPrintable(QStringLiteral("share of edges inside 2 × 2 blocks %1").arg(inside)));
}

void TestHighDpi::logoWithoutItsLargeDrawing()
{
    // A window opened on a screen of one pixel to a point has only the
    // logo's drawing of that size; moved to a screen of two, it enlarges
    // that drawing smoothly rather than by doubling its pixels.
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("logo.png"));
    QVERIFY(QFile::copy(QStringLiteral(":/pictures/logo.png"), small));
    PictureBox logo(small, PictureBox::Drawing::Unscaled, nullptr);
    logo.resize(QImage(small).size());

    const QPixmap shot = logo.grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    const double inside = edgesInsideBlocks(shot.toImage());
    QVERIFY2(inside > 0.15, qPrintable(QStringLiteral("share of edges inside 2 × 2 blocks %1").arg(inside)));
}

QTEST_MAIN(TestHighDpi)
#include "tst_hidpi.moc"
