// How a window comes back to the player: onto the player's workspace, unrolled, in front.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>

class QWidget;

// What the launcher of a later start handed over, by the freedesktop conventions: the startup
// notification id on X11 (its "_TIME" part is the moment of the player's request), the
// activation token on Wayland. Either may be empty.
struct ActivationRequest {
    QString startupId;
    QString activationToken;
};

// Brings a window back to the player: on X11 onto the workspace the player is on, out of
// shaded, and in front; with takeKeyboard it also becomes the active window, out of minimised or
// hidden ("show desktop"), by the request's time (or, without one, the X server's time now, as a
// player's request just made). Qt's own activation asks with the time of the game's last input
// and cannot bring back a window that is not mapped. Elsewhere: Qt's raising and activation,
// with the activation token where there is one.
void bringToPlayer(QWidget *window, const ActivationRequest &request, bool takeKeyboard);

// The X server's time now (0 off X11, or when the server cannot be asked).
std::uint32_t x11ServerTime();
