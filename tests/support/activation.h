// The ways a player runs a push button's press action: a left click, or a key on the focused
// button.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMetaType>

class PushButton;

enum class Activation { Mouse, Space, Return, KeypadEnter };
Q_DECLARE_METATYPE(Activation)

const char *activationName(Activation how);

// Runs the press action of the button as the player would. For a key, the button first gets the
// focus in its active window; false when that fails.
[[nodiscard]] bool activate(PushButton *button, Activation how);

// The same button activated the same way several times, stopping early once its screen closed.
[[nodiscard]] bool activateTimes(PushButton *button, Activation how, int times);
