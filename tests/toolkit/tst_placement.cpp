// Where a screen's frame goes among the desktop's monitors: which monitor, the centre of its
// available area, when a frame fits, and when it is placed again after the monitors changed.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <QTest>

using Monitors = std::vector<MonitorArea>;
Q_DECLARE_METATYPE(Monitors)
Q_DECLARE_METATYPE(MonitorArea)

namespace {

// Two monitors side by side, each 1280 x 1024, the right one 1280 px on; a taskbar of 26 px at
// the foot of the left one.
const Monitors sideBySide{{QRect(0, 0, 1280, 1024), QRect(0, 0, 1280, 998)},
                          {QRect(1280, 0, 1280, 1024), QRect(1280, 0, 1280, 1024)}};
// A small monitor above and to the right of a large one, as a laptop beside a projector.
const Monitors offset{{QRect(0, 400, 1920, 1080), QRect(0, 400, 1920, 1080)},
                      {QRect(1920, 0, 1024, 768), QRect(1920, 30, 1024, 738)}};

} // namespace

class PlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void framePlacedInTheCentreOfOneMonitor_data();
    void framePlacedInTheCentreOfOneMonitor();
    void frameStaysOnlyInTheCentreOrMovedWithinReach_data();
    void frameStaysOnlyInTheCentreOrMovedWithinReach();
    void frameFitsOnlyWhereTheAreaHoldsItWhole_data();
    void frameFitsOnlyWhereTheAreaHoldsItWhole();
    void windowSystemAreaInLogicalPixels_data();
    void windowSystemAreaInLogicalPixels();
};

void PlacementTest::framePlacedInTheCentreOfOneMonitor_data() {
    QTest::addColumn<Monitors>("monitors");
    QTest::addColumn<QPoint>("anchor");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<int>("monitor");
    QTest::addColumn<QPoint>("topLeft");

    const QSize desk(674, 414); // Form1's client area with a 1 px border and a 21 px caption
    // The taskbar's share is left out: centred in 1280 x 998, not on the whole monitor.
    QTest::newRow("left, above its taskbar")
        << sideBySide << QPoint(100, 500) << desk << 0 << QPoint(303, 292);
    QTest::newRow("right, never across the seam")
        << sideBySide << QPoint(2000, 10) << desk << 1 << QPoint(1583, 305);
    QTest::newRow("on the seam, the right monitor's first column")
        << sideBySide << QPoint(1280, 500) << desk << 1 << QPoint(1583, 305);
    QTest::newRow("on the seam, the left monitor's last column")
        << sideBySide << QPoint(1279, 500) << desk << 0 << QPoint(303, 292);
    // A point off every monitor (a pointer that Qt reports from a monitor since unplugged, a
    // window centre beyond the edge): the nearest monitor.
    QTest::newRow("beyond the right edge")
        << sideBySide << QPoint(4000, 500) << desk << 1 << QPoint(1583, 305);
    QTest::newRow("above the large monitor, nearer to it")
        << offset << QPoint(300, 100) << desk << 0 << QPoint(623, 733);
    QTest::newRow("the small monitor's available area, below its panel")
        << offset << QPoint(2000, 10) << desk << 1 << QPoint(2095, 192);
    QTest::newRow("in the gap below the small monitor, nearer to it")
        << offset << QPoint(2500, 1400) << desk << 0 << QPoint(623, 733);
    // A frame larger than the area keeps its caption, the top-left corner, inside.
    QTest::newRow("frame taller and wider than the small monitor")
        << offset << QPoint(2000, 10) << QSize(1100, 800) << 1 << QPoint(1920, 30);
    QTest::newRow("frame wider only")
        << offset << QPoint(2000, 10) << QSize(1100, 300) << 1 << QPoint(1920, 249);
    // A monitor whose available area the desktop does not name: the whole monitor.
    QTest::newRow("no available area named")
        << Monitors{{QRect(0, 0, 800, 600), QRect()}} << QPoint(0, 0) << QSize(300, 200) << 0
        << QPoint(250, 200);
    QTest::newRow("no monitor at all") << Monitors{} << QPoint(0, 0) << desk << -1 << QPoint();
}

void PlacementTest::framePlacedInTheCentreOfOneMonitor() {
    QFETCH(Monitors, monitors);
    QFETCH(QPoint, anchor);
    QFETCH(QSize, frame);
    QFETCH(int, monitor);
    QFETCH(QPoint, topLeft);
    const int at = monitorAt(monitors, anchor);
    QCOMPARE(at, monitor);
    if (at < 0)
        return;
    const QPoint placed = centredFrame(monitors[static_cast<std::size_t>(at)], frame);
    QCOMPARE(placed, topLeft);
    // Wherever it fits, the frame lies wholly inside the monitor's available area.
    const QRect area = monitors[static_cast<std::size_t>(at)].available.isValid()
                           ? monitors[static_cast<std::size_t>(at)].available
                           : monitors[static_cast<std::size_t>(at)].geometry;
    if (frame.width() <= area.width() && frame.height() <= area.height())
        QVERIFY(area.contains(QRect(placed, frame)));
}

void PlacementTest::frameStaysOnlyInTheCentreOrMovedWithinReach_data() {
    QTest::addColumn<Monitors>("monitors");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("movable");
    QTest::addColumn<bool>("stays");

    QTest::newRow("centred on the left")
        << sideBySide << QRect(303, 292, 674, 414) << false << true;
    QTest::newRow("centred on the right")
        << sideBySide << QRect(1583, 305, 674, 414) << false << true;
    QTest::newRow("across the seam") << sideBySide << QRect(943, 305, 674, 414) << false << false;
    QTest::newRow("over the taskbar") << sideBySide << QRect(303, 600, 674, 414) << false << false;
    // A taskbar that came after the frame was centred: centred again above it.
    QTest::newRow("touching the taskbar, below the centre")
        << sideBySide << QRect(303, 584, 674, 414) << false << false;
    // The right monitor unplugged: the frame that was centred there is on none.
    QTest::newRow("on a monitor that is gone")
        << Monitors{sideBySide.front()} << QRect(1583, 305, 674, 414) << false << false;
    // The resolution lowered to 800 x 600: "Рейтинги" and "Выход" would be off the screen.
    QTest::newRow("on a monitor that shrank")
        << Monitors{{QRect(0, 0, 800, 600), QRect(0, 0, 800, 600)}} << QRect(303, 305, 674, 414)
        << false << false;
    // The work area told after the monitor: centred on the whole monitor first, then again.
    QTest::newRow("centred on the monitor, not on its area")
        << Monitors{{QRect(0, 0, 800, 600), QRect(0, 0, 800, 574)}} << QRect(63, 93, 674, 414)
        << false << false;
    QTest::newRow("centred on the area") << Monitors{{QRect(0, 0, 800, 600), QRect(0, 0, 800, 574)}}
                                         << QRect(63, 80, 674, 414) << false << true;
    // Larger than the monitor, and so movable: wherever the player put it in reach.
    const Monitors small{{QRect(0, 0, 640, 480), QRect(0, 0, 640, 454)}};
    QTest::newRow("too large, moved partly off")
        << small << QRect(-100, -50, 676, 415) << true << true;
    QTest::newRow("too large, moved wholly off")
        << small << QRect(-700, 0, 676, 415) << true << false;
    QTest::newRow("too large since the monitor shrank, not yet movable")
        << small << QRect(303, 20, 676, 415) << false << false;
    QTest::newRow("movable, and fits since the monitor grew")
        << Monitors{sideBySide.front()} << QRect(0, 0, 676, 415) << true << false;
    QTest::newRow("no monitor at all: nowhere else to go")
        << Monitors{} << QRect(0, 0, 10, 10) << false << true;
}

void PlacementTest::frameStaysOnlyInTheCentreOrMovedWithinReach() {
    QFETCH(Monitors, monitors);
    QFETCH(QRect, frame);
    QFETCH(bool, movable);
    QFETCH(bool, stays);
    QCOMPARE(staysPlaced(monitors, frame, movable), stays);
}

void PlacementTest::frameFitsOnlyWhereTheAreaHoldsItWhole_data() {
    QTest::addColumn<MonitorArea>("monitor");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<bool>("fits");
    const MonitorArea small{QRect(0, 0, 640, 480), QRect(0, 0, 640, 454)};
    QTest::newRow("the desk on 1280 x 1024") << sideBySide.front() << QSize(674, 414) << true;
    QTest::newRow("the desk on 640 x 480, too wide") << small << QSize(674, 414) << false;
    QTest::newRow("exactly as large as the area") << small << QSize(640, 454) << true;
    QTest::newRow("a pixel taller than the area, above the taskbar")
        << small << QSize(640, 455) << false;
    // At a scale factor of 3, 1280 x 1024 is 426 x 341 logical pixels.
    QTest::newRow("the desk at scale 3")
        << MonitorArea{QRect(0, 0, 426, 341), QRect(0, 0, 426, 332)} << QSize(674, 400) << false;
    QTest::newRow("the ratings at scale 3")
        << MonitorArea{QRect(0, 0, 426, 341), QRect(0, 0, 426, 332)} << QSize(315, 291) << true;
    QTest::newRow("no available area named: the whole monitor")
        << MonitorArea{QRect(0, 0, 800, 600), QRect()} << QSize(674, 414) << true;
}

void PlacementTest::frameFitsOnlyWhereTheAreaHoldsItWhole() {
    QFETCH(MonitorArea, monitor);
    QFETCH(QSize, frame);
    QFETCH(bool, fits);
    QCOMPARE(fitsOnMonitor(monitor, frame), fits);
    // A frame that fits is placed wholly inside; one that does not, with its top-left corner
    // inside.
    const QRect area = monitor.available.isValid() ? monitor.available : monitor.geometry;
    const QPoint placed = centredFrame(monitor, frame);
    QCOMPARE(area.contains(QRect(placed, frame)), fits);
    QVERIFY(area.contains(placed));
}

void PlacementTest::windowSystemAreaInLogicalPixels_data() {
    QTest::addColumn<QRect>("native");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("logical");
    QTest::newRow("unscaled") << QRect(0, 0, 1280, 998) << QPoint(0, 0) << 1.0
                              << QRect(0, 0, 1280, 998);
    QTest::newRow("scale 3, a taskbar below: rounded inwards")
        << QRect(0, 0, 1280, 998) << QPoint(0, 0) << 3.0 << QRect(0, 0, 426, 332);
    QTest::newRow("scale 1.5, a panel above")
        << QRect(0, 25, 1920, 1055) << QPoint(0, 0) << 1.5 << QRect(0, 17, 1280, 703);
    // Qt keeps a monitor's top-left corner where the X server has it and scales from there.
    QTest::newRow("scale 2, the right monitor with a panel above")
        << QRect(1280, 30, 2560, 1050) << QPoint(1280, 0) << 2.0 << QRect(1280, 15, 1280, 525);
    QTest::newRow("nothing") << QRect() << QPoint(0, 0) << 2.0 << QRect();
}

void PlacementTest::windowSystemAreaInLogicalPixels() {
    QFETCH(QRect, native);
    QFETCH(QPoint, origin);
    QFETCH(qreal, ratio);
    QFETCH(QRect, logical);
    QCOMPARE(logicalArea(native, origin, ratio), logical);
}

QTEST_GUILESS_MAIN(PlacementTest)
#include "tst_placement.moc"
