// The pictures and icons compiled into the program.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The icon of the SVG of that name at 16, 32, 48 and 64 pixels, made once per run; a size with a
// drawing of its own (icons/NAME-SIDE.svg) is taken from that.
QIcon assetIcon(const QString &name);

// The picture of that SVG at the given logical size, sharp at the screen's pixel ratio.
QPixmap assetPicture(const QString &name, QSize logicalSize);

// Both give the pixels the build drew ahead where it drew that size (docs/performance.md), else
// draw the SVG then: the same pixels either way.
// Both stop the program with a message when no SVG of that name is in the resources: a misspelt
// name is a wiring fault that the first opening of its screen shows, not a blank picture.

// How many drawings this run has made from an SVG rather than taken from the build's: none while
// the game starts at a pixel ratio of 1, 1.5 or 2.
int svgDrawingsSoFar();
