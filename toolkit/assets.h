// The pictures and icons compiled into the program.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// An icon drawn once per run from the SVG of that name, at 16, 32, 48 and 64 pixels; a size
// with a drawing of its own (icons/NAME-SIDE.svg) is drawn from that.
QIcon assetIcon(const QString &name);

// A picture drawn from its SVG at the given logical size, sharp at the screen's pixel ratio.
QPixmap assetPicture(const QString &name, QSize logicalSize);

// Both stop the program with a message when no SVG of that name is in the resources: a misspelt
// name is a wiring fault that the first opening of its screen shows, not a blank picture.
