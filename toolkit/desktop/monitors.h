// The desktop's monitors as the window system reports them, each with the area left to windows.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "placement.h"

#include <vector>

// On X11 every monitor that RandR names, or where only Xinerama joins them, every Xinerama head
// (Qt then sees one screen across all of them); each one's available area is its share of the
// window manager's work area (_NET_WORKAREA of the current workspace), panels and taskbars left
// out; a monitor that the work area leaves wholly out is not among them (unless none is left).
// Elsewhere Qt's screens.
std::vector<MonitorArea> desktopMonitors();
