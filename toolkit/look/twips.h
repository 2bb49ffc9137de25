// Twips, the unit of every place and size in the layouts: 15 twips make one logical pixel.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace twips {

constexpr int perPixel = 15;

// Rounds to the nearest logical pixel; Qt's device pixel ratio does the rest on dense screens.
constexpr int toPixels(int twips) {
    return twips >= 0 ? (twips + perPixel / 2) / perPixel : -((-twips + perPixel / 2) / perPixel);
}

constexpr QPoint point(int left, int top) {
    return {toPixels(left), toPixels(top)};
}
constexpr QSize size(int width, int height) {
    return {toPixels(width), toPixels(height)};
}

// A control's place in twips: left, top, width, height.
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

constexpr QRect rect(Rect r) {
    return {point(r.left, r.top), size(r.width, r.height)};
}

} // namespace twips
