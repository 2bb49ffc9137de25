// Every picture and icon at its size for its box, at the device pixel ratio of the screen (CTest
// runs this program at 1, 1.5 and 2). Each picture box and image on every look of every screen
// shows its SVG as Qt's SVG renderer draws it at the SVG's own size in device pixels, from the
// top-left corner of the box's inside and cut off at its edges; each window's icon hands a box of
// each side the game draws icons at a pixmap of that side in logical pixels, which is the drawing
// made for its device pixels wherever they are such a side.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "journey.h"

#include "picturebox.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>
#include <map>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(Look)
Q_DECLARE_METATYPE(ScreenId)

namespace {

// The SVG each picture of the design shows.
const std::map<QString, QString> &assetOfPicture() {
    static const std::map<QString, QString> assets{
        {u"Picture1"_s, u"logo"_s}, {u"Picture2"_s, u"editor"_s}, {u"Image1"_s, u"money-bag"_s}};
    return assets;
}

QString assetPath(const QString &name) {
    return u":/assets/"_s + name + u".svg"_s;
}

// The SVG through Qt SVG's renderer, filling that many pixels on a clear ground.
QImage rendered(const QString &name, QSize pixels) {
    QSvgRenderer renderer(assetPath(name));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// The pixels alone, counted and painted in device pixels.
QImage pixelsOf(const QPixmap &pixmap) {
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    return image;
}

// The box drawn as it is (the screen's pixel ratio with it), without its picture and with it.
struct Drawn {
    QImage with;
    QImage without;
};

template <typename Box> Drawn drawnBox(Box *box) {
    const QPixmap picture = box->picture();
    Drawn drawn;
    drawn.with = pixelsOf(box->grab());
    box->setPicture(QPixmap());
    drawn.without = pixelsOf(box->grab());
    box->setPicture(picture);
    return drawn;
}

// What is wrong with the picture the box shows; empty when nothing is.
QString pictureFault(QWidget *box) {
    const auto known = assetOfPicture().find(box->objectName());
    if (known == assetOfPicture().end())
        return u"%1: a picture this test does not know"_s.arg(box->objectName());
    const QString &asset = known->second;
    const qreal ratio = box->devicePixelRatioF();
    auto *pictureBox = qobject_cast<PictureBox *>(box);
    // A picture box draws inside its two-pixel sunken frame, an image from its corner.
    const int inset = pictureBox != nullptr ? 2 : 0;
    const Drawn drawn =
        pictureBox != nullptr ? drawnBox(pictureBox) : drawnBox(qobject_cast<ImageBox *>(box));
    const QSizeF ownSize = QSvgRenderer(assetPath(asset)).defaultSize();
    const QSizeF devicePixels = ownSize * ratio;
    if (devicePixels != devicePixels.toSize())
        return u"%1: %2 at %3 is no whole number of pixels"_s.arg(box->objectName(), asset)
            .arg(ratio);
    // Only the pixels wholly inside at this ratio.
    const QRect inside(QPoint(static_cast<int>(std::ceil(inset * ratio)),
                              static_cast<int>(std::ceil(inset * ratio))),
                       QPoint(static_cast<int>(std::floor((box->width() - inset) * ratio)) - 1,
                              static_cast<int>(std::floor((box->height() - inset) * ratio)) - 1));
    QImage expected = drawn.without;
    {
        QPainter painter(&expected);
        painter.setClipRect(inside);
        painter.drawImage(inside.topLeft(), rendered(asset, devicePixels.toSize()));
    }
    if (drawn.with.size() != expected.size())
        return u"%1: drawn at %2x%3 pixels, the box has %4x%5"_s.arg(box->objectName())
            .arg(drawn.with.width())
            .arg(drawn.with.height())
            .arg(expected.width())
            .arg(expected.height());
    int differing = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (drawn.with.pixel(x, y) != expected.pixel(x, y))
                ++differing;
    if (differing == 0)
        return {};
    return u"%1 (%2): %3 of the %4 pixels inside differ from the SVG at %5 x %6 pixels"_s
        .arg(box->objectName(), asset)
        .arg(differing)
        .arg(inside.width() * inside.height())
        .arg(devicePixels.width())
        .arg(devicePixels.height());
}

QString iconAsset(WindowIcon icon) {
    return icon == WindowIcon::Program ? u"program-icon"_s : u"ratings-icon"_s;
}

// The drawing made for a side in pixels: its own where there is one.
QString drawingFor(const QString &asset, int side) {
    const QString own = u"icons/"_s + asset + u"-"_s + QString::number(side);
    return QFile::exists(assetPath(own)) ? own : asset;
}

} // namespace

class PictureSizesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyPictureIsDrawnAtItsSizeForItsBox_data();
    void everyPictureIsDrawnAtItsSizeForItsBox();
    void everyPictureWasLookedAt();
    void everyWindowIconFitsEachBoxItOffers_data();
    void everyWindowIconFitsEachBoxItOffers();

private:
    std::map<QString, int> m_looked;
};

void PictureSizesTest::initTestCase() {
    qInfo("device pixel ratio %g", qApp->devicePixelRatio());
}

void PictureSizesTest::everyPictureIsDrawnAtItsSizeForItsBox_data() {
    QTest::addColumn<Look>("look");
    for (const LookInfo &info : allLooks())
        QTest::newRow(info.name) << info.look;
}

void PictureSizesTest::everyPictureIsDrawnAtItsSizeForItsBox() {
    QFETCH(Look, look);
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    ScreenWindow *screen = t.screen(allLooks()[static_cast<std::size_t>(look)].screen);
    QStringList faults;
    for (QWidget *box : screen->findChildren<QWidget *>()) {
        if ((qobject_cast<PictureBox *>(box) == nullptr &&
             qobject_cast<ImageBox *>(box) == nullptr) ||
            !box->isVisibleTo(screen))
            continue;
        ++m_looked[box->objectName()];
        const QString fault = pictureFault(box);
        if (!fault.isEmpty())
            faults << fault;
    }
    journey.letGo();
    QVERIFY2(faults.isEmpty(),
             qPrintable(u"at %1x\n"_s.arg(screen->devicePixelRatioF()) + faults.join(u'\n')));
}

// The looks show every picture of the design at least once.
void PictureSizesTest::everyPictureWasLookedAt() {
    for (const auto &[name, asset] : assetOfPicture())
        QVERIFY2(m_looked[name] > 0, qPrintable(name + u" was on no look"_s));
}

void PictureSizesTest::everyWindowIconFitsEachBoxItOffers_data() {
    QTest::addColumn<ScreenId>("screen");
    for (ScreenId screen : {ScreenId::Form1, ScreenId::Form2, ScreenId::Form3, ScreenId::Form4,
                            ScreenId::Form5, ScreenId::Form6, ScreenId::Form7})
        if (screenFrame(screen).icon != WindowIcon::None)
            QTest::newRow(qPrintable(screenName(screen))) << screen;
}

// What Qt hands the window manager (_NET_WM_ICON) and any box that shows the window's icon, for
// each side the game draws its icons at.
void PictureSizesTest::everyWindowIconFitsEachBoxItOffers() {
    QFETCH(ScreenId, screen);
    const QIcon icon = screenIcon(screenFrame(screen).icon);
    const QString asset = iconAsset(screenFrame(screen).icon);
    const qreal ratio = qApp->devicePixelRatio();
    const QList<int> sides{16, 32, 48, 64};
    QStringList faults;
    for (const int side : sides) {
        const QSize box(side, side);
        const QPixmap pixmap = icon.pixmap(box, ratio);
        const QString where = u"%1 for a box of %2 px at %3x"_s.arg(asset).arg(side).arg(ratio);
        if (pixmap.deviceIndependentSize().toSize() != box) {
            faults << u"%1: %2 x %3 logical pixels"_s.arg(where)
                          .arg(pixmap.deviceIndependentSize().width())
                          .arg(pixmap.deviceIndependentSize().height());
            continue;
        }
        // In pixels of a side the game draws (else Qt shrinks the next larger drawing): that
        // drawing.
        if (pixmap.width() != pixmap.height() || !sides.contains(pixmap.width()))
            continue;
        if (pixelsOf(pixmap) != rendered(drawingFor(asset, pixmap.width()), pixmap.size()))
            faults << u"%1: %2 px, not the drawing made for them"_s.arg(where).arg(pixmap.width());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(PictureSizesTest)
#include "tst_picturesizes.moc"
