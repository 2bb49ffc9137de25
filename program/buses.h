// The session bus and the accessibility bus as the game meets them on its way to the first
// window: which session bus the game and Qt use, and whether what Qt's screen-reader bridge is
// going to connect to answers, found out within a deadline.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <chrono>
#include <string>

class QDBusConnection;

namespace buses {

using Clock = std::chrono::steady_clock;

// Before the application object exists. Without DBUS_SESSION_BUS_ADDRESS, libdbus (and GLib)
// would start a bus of their own through the X server (dbus-launch and a dbus-daemon) that stays
// after the game ends. The game names the bus in the user's runtime folder ($XDG_RUNTIME_DIR/bus)
// where there is one, as libdbus would find it, and no bus otherwise.
void settleSessionBusAddress();

// The address of the session bus, as the game and Qt see it.
std::string sessionBusAddress();

// From here on Qt finds no session bus: the one named did not answer. Only before Qt first looks
// for the session bus (its screen-reader bridge does as the first control is made).
void forgetSessionBus();

// Whether what Qt's screen-reader bridge is going to wait for answers: the questions it asks the
// session bus (none where the game has none) and the accessibility bus they lead to, or the one
// the display or the environment names. Qt asks and connects without a bound.
struct AccessibilityCheck {
    bool wouldWait = false; // something the bridge would wait for did not answer by the deadline
    QString what;           // what did not answer, for the player's error output
};
AccessibilityCheck checkAccessibilityBus(QDBusConnection *sessionBus, Clock::time_point deadline);

// Qt's bridge connects to no accessibility bus and asks the session bus nothing. Only before the
// first control is made.
void keepQtOffAccessibilityBus();

// The milliseconds left until a deadline, at least one: a D-Bus call's time-out.
int millisecondsLeft(Clock::time_point deadline);

} // namespace buses
