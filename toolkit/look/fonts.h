// Fonts by the names the layouts give, with free look-alikes that carry Cyrillic.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

struct DesignFont {
    QString family;
    double points = 8.25;
    bool bold = false;
};

// The families tried in order for a design family: itself first, then its look-alikes.
QStringList fontFamilies(const QString &designFamily);

// Points at 96 dpi become pixels (9.75 pt is 13 px), so the fixed layouts hold on any screen.
int fontPixelSize(double points);

// The font that draws the design font: the one installed family of fontFamilies (for bold, the
// first with a bold face), or all of them where none is installed. Family, size, weight, slant
// and decorations are all set: a window's font passes them to its controls whatever font the
// desktop gives the application.
QFont gameFont(const DesignFont &design);

// The font of every control whose layout row names none, also that of every game window.
QFont defaultControlFont();
DesignFont defaultControlDesign();

// Gives the widget the game font of the design and keeps the design family with it: the font
// itself names only the family that draws.
void setDesignFont(QWidget *widget, const DesignFont &design);

// The design family of the widget's font: its own, or that of the nearest parent that has one;
// empty when none has.
QString designFamilyOf(const QWidget *widget);

// A line of text in pixels: the baseline lies ascent below the line's top.
struct LineBox {
    int ascent = 0;
    int descent = 0;
    int pitch() const { return ascent + descent; }
};

// The design family's own line box where the look-alike that draws the font spaces its lines
// wider: set at the design's pitch, wrapped texts keep to the heights the layouts give them.
// Nothing when the design family itself is installed or the look-alike's lines are no taller.
std::optional<LineBox> designLineBox(const QString &designFamily, const QFont &font);
// The same for the widget's font and design family.
std::optional<LineBox> designLineBoxOf(const QWidget *widget);

// Registers the look-alikes that fontconfig does not offer and sets the default control font.
void installGameFonts();
