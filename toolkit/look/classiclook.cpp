// The classic light palette as a table, and its installation at start-up.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classiclook.h"

#include <QApplication>
#include <QColor>
#include <QMetaObject>
#include <QProxyStyle>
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

namespace {

// Fusion, with the classic colours put into every palette that Qt polishes with the application
// style. Qt still counts the polished palettes as its own, not set by the program: every widget
// shares one palette, and the style's caches of drawn frames and bevels stay shared too.
class ClassicStyle : public QProxyStyle {
public:
    ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QPalette standardPalette() const override { return classicPalette(); }

    using QProxyStyle::polish;
    void polish(QPalette &palette) override {
        const QPalette classic = classicPalette();
        for (int group = 0; group < QPalette::NColorGroups; ++group)
            for (int role = 0; role < QPalette::NColorRoles; ++role) {
                const auto g = static_cast<QPalette::ColorGroup>(group);
                const auto r = static_cast<QPalette::ColorRole>(role);
                palette.setColor(g, r, classic.color(g, r));
            }
    }
};

bool restorePending = false;

} // namespace

void installClassicLook() {
    // A desktop may name a style of its own (with colours and metrics of its own).
    QApplication::setStyle(new ClassicStyle);
    // A palette set over the style before: the application palette becomes the style's again.
    QApplication::setPalette(QPalette());
    QToolTip::setPalette(classicPalette());
}

void keepClassicPalette() {
    if (restorePending || qApp == nullptr)
        return;
    restorePending = true;
    QMetaObject::invokeMethod(
        qApp,
        [] {
            restorePending = false;
            if (QApplication::palette() != classicPalette())
                QApplication::setPalette(QPalette());
        },
        Qt::QueuedConnection);
}
