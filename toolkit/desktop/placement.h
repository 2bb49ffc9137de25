// Where a screen's frame goes on a desktop of one or more monitors: a pure rule, given the
// monitors' areas as the window system reports them (monitors.h).
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

// One monitor of the desktop: its whole area and the part of it left to windows, without the
// panels and taskbars that the desktop keeps there.
struct MonitorArea {
    QRect geometry;
    QRect available;
};

// An area of the window system's pixels (the work area, a Xinerama head) in the logical pixels
// of a monitor that the window system scales by the ratio: Qt keeps a monitor's top-left corner,
// the origin, the same in both and scales from there. Rounded inwards, so that the area does not
// grow.
QRect logicalArea(const QRect &native, QPoint origin, qreal ratio);

// The monitor that holds the point (the centre of the screen already open, or the pointer), or
// else the one nearest to it; -1 when there is no monitor at all.
int monitorAt(const std::vector<MonitorArea> &monitors, QPoint point);

// The top-left corner of a frame of the given size in the centre of the monitor's available area.
// A frame larger than the area keeps its top-left corner, and with it the caption, inside.
QPoint centredFrame(const MonitorArea &monitor, QSize frame);

// True when a frame of that size can lie wholly inside the monitor's available area.
bool fitsOnMonitor(const MonitorArea &monitor, QSize frame);

// True when a frame may stay where it is after the monitors changed. A frame that fits stays only
// in the centre of the available area of a monitor (the one that holds its centre, or the
// nearest), as it would be placed now; a movable one, placed when it did not fit, stays wherever
// the player moved it while it still does not fit that monitor and shows on its area.
bool staysPlaced(const std::vector<MonitorArea> &monitors, const QRect &frame, bool movable);
