// The desktop's XSETTINGS: the settings its manager (the desktop's settings daemon) publishes on
// the X server for every program, read over the game's own X connection.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <map>
#include <variant>

// A colour setting, its channels in the order they are named here.
struct XSettingsColour {
    quint16 red, green, blue, alpha;
    friend bool operator==(const XSettingsColour &, const XSettingsColour &) = default;
};
// One setting: a number, a text (UTF-8) or a colour.
using XSetting = std::variant<qint32, QByteArray, XSettingsColour>;
// The settings by name, as "Net/DoubleClickTime".
using XSettings = std::map<QByteArray, XSetting, std::less<>>;

// The settings in an _XSETTINGS_SETTINGS property, in either byte order; none after the first
// entry that is malformed or cut short.
XSettings parseXSettings(QByteArrayView property);

// Hands the settings of the manager of the game's screen to a receiver: once now, and again each
// time the manager changes them. Nothing where the game does not run on X11 or no manager runs
// (returns false then). A manager that starts later, or takes over from another, is not
// followed, as Qt follows none for its own settings.
bool followXSettings(std::function<void(const XSettings &)> receiver);
