// The classic light palette as a table, and its installation at start-up.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classiclook.h"

#include <QApplication>
#include <QColor>
#include <QStyleFactory>
#include <QToolTip>

#include <iterator>

namespace {

struct RoleColours {
    QPalette::ColorRole role;
    QRgb normal;   // active and inactive windows alike
    QRgb disabled; // controls and windows that take no input
};

// Qt's own light colours, which the Fusion style draws its bevels from.
constexpr RoleColours classicColours[] = {
    {QPalette::WindowText, 0xff000000, 0xffbebebe},
    {QPalette::Button, 0xffefefef, 0xffefefef},
    {QPalette::Light, 0xffffffff, 0xffffffff},
    {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
    {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},
    {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
    {QPalette::Text, 0xff000000, 0xffbebebe},
    {QPalette::BrightText, 0xffffffff, 0xffffffff},
    {QPalette::ButtonText, 0xff000000, 0xffbebebe},
    {QPalette::Base, 0xffffffff, 0xffefefef},
    {QPalette::Window, 0xffefefef, 0xffefefef},
    {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
    {QPalette::Highlight, 0xff308cc6, 0xff919191},
    {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
    {QPalette::Link, 0xff0000ff, 0xff0000ff},
    {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
    {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7},
    {QPalette::NoRole, 0xff000000, 0xff000000},
    {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
    {QPalette::ToolTipText, 0xff000000, 0xff000000},
    {QPalette::PlaceholderText, 0x80000000, 0x80000000},
};
static_assert(std::size(classicColours) == QPalette::NColorRoles);

} // namespace

QPalette classicPalette() {
    // Every colour set explicitly: a palette inherited from the application or handed over by
    // the desktop fills in no role of it.
    QPalette palette;
    for (const RoleColours &each : classicColours) {
        const QColor normal = QColor::fromRgba(each.normal);
        palette.setColor(QPalette::Active, each.role, normal);
        palette.setColor(QPalette::Inactive, each.role, normal);
        palette.setColor(QPalette::Disabled, each.role, QColor::fromRgba(each.disabled));
    }
    return palette;
}

void installClassicLook() {
    // A desktop may name another style (with colours and metrics of its own); the style first,
    // since setting one takes up the desktop's palettes again.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(classicPalette());
    QToolTip::setPalette(classicPalette());
}
