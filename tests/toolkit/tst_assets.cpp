// The drawn pictures: each renders at its natural size; icons crisp, the bag on a clear ground;
// the pixels the build draws ahead are those of the SVG, and other sizes are drawn when asked.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets.h"
#include "pixelpack.h"

#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QString assetPath(const QString &name) {
    return u":/assets/"_s + name + u".svg"_s;
}

// The SVG through Qt SVG's renderer, as the game drew its pictures before it had packs.
QImage renderAsset(const QString &name, QSize size, QImage::Format format = QImage::Format_ARGB32) {
    QSvgRenderer renderer(assetPath(name));
    QImage image(size, format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

struct Census {
    int opaque = 0;     // alpha 255
    int clear = 0;      // alpha 0
    QSet<QRgb> colours; // of the opaque pixels
};

Census censusOf(const QImage &image) {
    Census census;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255) {
                ++census.opaque;
                census.colours.insert(pixel);
            } else if (qAlpha(pixel) == 0) {
                ++census.clear;
            }
        }
    }
    return census;
}

QByteArray packOf(const QString &name) {
    return QResource(u":/pixels/"_s + name + u".pixels"_s).uncompressedData();
}

QImage drawnNow(const QString &name, QSize pixels) {
    return drawSvg(assetPath(name), pixels);
}

QImage drawnByRenderer(const QString &name, QSize pixels) {
    return renderAsset(name, pixels, QImage::Format_ARGB32_Premultiplied);
}

} // namespace

class AssetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyAssetDrawsAPictureAtItsNaturalSize_data();
    void everyAssetDrawsAPictureAtItsNaturalSize();
    void iconsArePixelAlignedInFewColours_data();
    void iconsArePixelAlignedInFewColours();
    void pictureBoxPicturesCoverTheirWholeArea_data();
    void pictureBoxPicturesCoverTheirWholeArea();
    void moneyBagStandsOnATransparentGround();
    void programIconIsDrawnForSixteenPixelsNotScaledDown();
    void drawingsAheadAreTheSvgsOwnPixels_data();
    void drawingsAheadAreTheSvgsOwnPixels();
    void aSizeNotDrawnAheadIsDrawnWhenAskedFor();
    void aDamagedPackGivesNoDrawing_data();
    void aDamagedPackGivesNoDrawing();
};

void AssetsTest::everyAssetDrawsAPictureAtItsNaturalSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("program icon") << u"program-icon"_s << QSize(32, 32);
    QTest::newRow("ratings icon") << u"ratings-icon"_s << QSize(48, 48);
    QTest::newRow("logo") << u"logo"_s << QSize(156, 62);
    QTest::newRow("editor") << u"editor"_s << QSize(156, 62);
    QTest::newRow("money bag") << u"money-bag"_s << QSize(32, 32);
}

// A blank or one-colour placeholder fails: a picture has a real share of ink and several colours.
void AssetsTest::everyAssetDrawsAPictureAtItsNaturalSize() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QSvgRenderer renderer(assetPath(name));
    QVERIFY(renderer.isValid());
    QCOMPARE(renderer.defaultSize(), size);
    const QPixmap picture = assetPicture(name, size);
    QCOMPARE(picture.deviceIndependentSize().toSize(), size);
    const Census census = censusOf(picture.toImage().convertToFormat(QImage::Format_ARGB32));
    QVERIFY2(census.opaque * 4 >= size.width() * size.height(), "less than a quarter is drawn");
    QVERIFY2(census.colours.size() >= 4, "fewer than four colours");
}

void AssetsTest::iconsArePixelAlignedInFewColours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("maxColours");
    QTest::newRow("program icon") << u"program-icon"_s << 32 << 1 << 256;
    QTest::newRow("program icon, double size") << u"program-icon"_s << 32 << 2 << 256;
    QTest::newRow("ratings icon") << u"ratings-icon"_s << 48 << 1 << 16;
    QTest::newRow("ratings icon, double size") << u"ratings-icon"_s << 48 << 2 << 16;
    QTest::newRow("money bag") << u"money-bag"_s << 32 << 1 << 16;
    QTest::newRow("money bag, double size") << u"money-bag"_s << 32 << 2 << 16;
}

// Drawn on the pixel grid, an icon has no half-covered edge pixel at its size or twice it, so
// every pixel is wholly drawn or wholly clear, and no blend adds colours to its palette.
void AssetsTest::iconsArePixelAlignedInFewColours() {
    QFETCH(QString, name);
    QFETCH(int, side);
    QFETCH(int, scale);
    QFETCH(int, maxColours);
    const int size = side * scale;
    const Census census = censusOf(renderAsset(name, {size, size}));
    QCOMPARE(census.opaque + census.clear, size * size);
    QVERIFY2(census.colours.size() <= maxColours,
             qPrintable(u"%1 colours"_s.arg(census.colours.size())));
}

void AssetsTest::pictureBoxPicturesCoverTheirWholeArea_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("logo") << u"logo"_s;
    QTest::newRow("editor") << u"editor"_s;
}

// The two pictures of the boss's desk are full colour images with no hole in them.
void AssetsTest::pictureBoxPicturesCoverTheirWholeArea() {
    QFETCH(QString, name);
    const QImage image = renderAsset(name, {156, 62});
    QCOMPARE(censusOf(image).opaque, 156 * 62);
}

void AssetsTest::moneyBagStandsOnATransparentGround() {
    const QImage image = renderAsset(u"money-bag"_s, {32, 32});
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);
    QCOMPARE(qAlpha(image.pixel(16, 20)), 255);
    // The ground shows around the whole bag, not only in the corners.
    const Census census = censusOf(image);
    QVERIFY(census.clear >= 32 * 32 / 4);
}

// The window icon at 16 pixels is the drawing made for that grid, not the 32 pixel one shrunk.
void AssetsTest::programIconIsDrawnForSixteenPixelsNotScaledDown() {
    const QImage shown = assetIcon(u"program-icon"_s)
                             .pixmap(QSize(16, 16))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = renderAsset(u"icons/program-icon-16"_s, {16, 16});
    const QImage shrunk = renderAsset(u"program-icon"_s, {16, 16});
    QVERIFY(drawn != shrunk);
    QCOMPARE(shown, drawn);
}

void AssetsTest::drawingsAheadAreTheSvgsOwnPixels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("pixels");
    for (const char *picture : {"logo", "editor"}) {
        QTest::addRow("%s at 100 %%", picture) << QString::fromLatin1(picture) << QSize(156, 62);
        QTest::addRow("%s at 150 %%", picture) << QString::fromLatin1(picture) << QSize(234, 93);
        QTest::addRow("%s at 200 %%", picture) << QString::fromLatin1(picture) << QSize(312, 124);
    }
    QTest::newRow("money bag at 150 %") << u"money-bag"_s << QSize(48, 48);
    for (int side : {32, 48, 64}) {
        QTest::addRow("program icon, %d px", side) << u"program-icon"_s << QSize(side, side);
        QTest::addRow("ratings icon, %d px", side) << u"ratings-icon"_s << QSize(side, side);
    }
    QTest::newRow("program icon's own 16 px") << u"icons/program-icon-16"_s << QSize(16, 16);
}

// A pack in the wrong byte order, from a stale drawing or of a size the game does not show would
// differ here, or be missing.
void AssetsTest::drawingsAheadAreTheSvgsOwnPixels() {
    QFETCH(QString, name);
    QFETCH(QSize, pixels);
    const QImage ahead = unpackPixels(packOf(name), pixels);
    QVERIFY2(!ahead.isNull(), "not drawn ahead");
    QCOMPARE(ahead.format(), QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(ahead, drawnNow(name, pixels));
    QCOMPARE(ahead, drawnByRenderer(name, pixels));
}

// At a size the build did not draw (a pixel ratio of 1.25, say) the SVG is drawn, once per
// picture asked for; a size it drew costs no drawing.
void AssetsTest::aSizeNotDrawnAheadIsDrawnWhenAskedFor() {
    const int before = svgDrawingsSoFar();
    const QPixmap ahead = assetPicture(u"logo"_s, {156, 62});
    QCOMPARE(svgDrawingsSoFar(), before);
    // An opaque pixmap may keep its pixels without alpha: the pixels are what counts.
    const auto pixelsOf = [](const QPixmap &pixmap) {
        return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    QCOMPARE(pixelsOf(ahead), unpackPixels(packOf(u"logo"_s), {156, 62}));

    const QPixmap other = assetPicture(u"logo"_s, {195, 78});
    QCOMPARE(svgDrawingsSoFar(), before + 1);
    QCOMPARE(other.deviceIndependentSize().toSize(), QSize(195, 78));
    QCOMPARE(pixelsOf(other), drawnNow(u"logo"_s, {195, 78}));
    QCOMPARE(pixelsOf(other), drawnByRenderer(u"logo"_s, {195, 78}));
}

void AssetsTest::aDamagedPackGivesNoDrawing_data() {
    QTest::addColumn<QByteArray>("pack");
    QTest::addColumn<QSize>("pixels");
    const QImage red = [] {
        QImage image(2, 3, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        return image;
    }();
    const QByteArray whole = packPixels({red});
    QTest::newRow("empty") << QByteArray() << QSize(2, 3);
    QTest::newRow("half a header") << whole.left(5) << QSize(2, 3);
    QTest::newRow("pixels cut short") << whole.chopped(1) << QSize(2, 3);
    QTest::newRow("another size") << whole << QSize(3, 2);
    QByteArray huge = whole;
    huge[0] = huge[1] = huge[2] = huge[3] = char(0xff); // a width of 4 294 967 295
    QTest::newRow("a width past the pack") << huge << QSize(2, 3);
}

void AssetsTest::aDamagedPackGivesNoDrawing() {
    QFETCH(QByteArray, pack);
    QFETCH(QSize, pixels);
    QVERIFY(unpackPixels(pack, pixels).isNull());
}

QTEST_MAIN(AssetsTest)
#include "tst_assets.moc"
