// Fonts by the names the layouts give, with free look-alikes that carry Cyrillic.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

struct FontSpec {
    QString family;
    double points = 8.25;
    bool bold = false;
};

// The families tried in order for a design family: itself first, then its look-alikes.
QStringList fontFamilies(const QString &designFamily);

// Points at 96 dpi become pixels (9.75 pt is 13 px), so the fixed layouts hold on any screen.
int fontPixelSize(double points);

QFont gameFont(const FontSpec &spec);

// Registers the look-alikes that fontconfig does not offer and sets the default control font.
void installGameFonts();
