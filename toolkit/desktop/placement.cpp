// The centring rule for frames on one monitor.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The available area, or the whole monitor where the desktop names none inside it.
QRect usableArea(const MonitorArea &monitor) {
    return monitor.available.isValid() ? monitor.available : monitor.geometry;
}

// The square of the distance from the point to the nearest point of the rectangle.
std::int64_t distanceSquared(const QRect &area, QPoint point) {
    const std::int64_t dx = std::max({area.left() - point.x(), 0, point.x() - area.right()});
    const std::int64_t dy = std::max({area.top() - point.y(), 0, point.y() - area.bottom()});
    return dx * dx + dy * dy;
}

// One axis: the frame centred in the area, its start never before the area's start.
int centredStart(int areaStart, int areaLength, int frameLength) {
    return areaStart + std::max(0, (areaLength - frameLength) / 2);
}

} // namespace

QRect logicalArea(const QRect &native, QPoint origin, qreal ratio) {
    if (!native.isValid() || ratio <= 0)
        return {};
    const auto scaled = [&](int nativeAt, int originAt) {
        return originAt + (nativeAt - originAt) / ratio;
    };
    const QPoint start(static_cast<int>(std::ceil(scaled(native.left(), origin.x()))),
                       static_cast<int>(std::ceil(scaled(native.top(), origin.y()))));
    // One past the last pixel, in each.
    const QPoint end(
        static_cast<int>(std::floor(scaled(native.left() + native.width(), origin.x()))),
        static_cast<int>(std::floor(scaled(native.top() + native.height(), origin.y()))));
    return QRect(start, end - QPoint(1, 1));
}

int monitorAt(const std::vector<MonitorArea> &monitors, QPoint point) {
    int nearest = -1;
    std::int64_t nearestDistance = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        if (!monitors[i].geometry.isValid())
            continue;
        const std::int64_t distance = distanceSquared(monitors[i].geometry, point);
        if (distance < nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

QPoint centredFrame(const MonitorArea &monitor, QSize frame) {
    const QRect area = usableArea(monitor);
    return {centredStart(area.x(), area.width(), frame.width()),
            centredStart(area.y(), area.height(), frame.height())};
}

bool fitsOnMonitor(const MonitorArea &monitor, QSize frame) {
    const QRect area = usableArea(monitor);
    return frame.width() <= area.width() && frame.height() <= area.height();
}

bool staysPlaced(const std::vector<MonitorArea> &monitors, const QRect &frame, bool movable) {
    const int at = monitorAt(monitors, frame.center());
    if (at < 0)
        return true; // nowhere else to go
    const MonitorArea &monitor = monitors[static_cast<std::size_t>(at)];
    if (fitsOnMonitor(monitor, frame.size()))
        return frame.topLeft() == centredFrame(monitor, frame.size());
    return movable && usableArea(monitor).intersects(frame);
}
