// The look-alike table and the default control font.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>

#include <algorithm>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

struct LookAlike {
    const char *design;
    const char *alternatives; // comma-separated, tried in this order
    // The design family's ascent and descent in ems, where its look-alikes' lines run taller.
    double ascentEm = 0;
    double descentEm = 0;
};

// Each alternative has Cyrillic glyphs and widths close to the design family's. Andika keeps
// room above its capitals for stacked accents, and URW Gothic a wide gap between lines: both
// would push a second line out of labels and buttons sized for the design family.
constexpr LookAlike lookAlikes[] = {
    {"Arial", "Liberation Sans,Arimo,DejaVu Sans"},
    {"Tahoma", "Tahoma,DejaVu Sans Condensed,Liberation Sans"},
    {"Verdana", "DejaVu Sans,Liberation Sans"},
    {"Comic Sans MS", "Andika,DejaVu Sans", 1.102, 0.292},
    {"Century Gothic", "URW Gothic,DejaVu Sans", 1.006, 0.220},
    {"MS Sans Serif", "Liberation Sans,DejaVu Sans"},
};

const LookAlike *lookAlikeOf(const QString &designFamily) {
    for (const LookAlike &entry : lookAlikes)
        if (designFamily == QLatin1String(entry.design))
            return &entry;
    return nullptr;
}

const QString defaultControlFamily = u"MS Sans Serif"_s;
constexpr double defaultControlPoints = 8.25;

} // namespace

QStringList fontFamilies(const QString &designFamily) {
    QStringList families{designFamily};
    if (const LookAlike *entry = lookAlikeOf(designFamily)) {
        for (const QString &name : QString::fromLatin1(entry->alternatives).split(u','))
            if (!families.contains(name))
                families << name;
    }
    if (!families.contains(u"DejaVu Sans"_s))
        families << u"DejaVu Sans"_s;
    return families;
}

int fontPixelSize(double points) {
    return static_cast<int>(std::lround(points * 4.0 / 3.0));
}

namespace {

// Qt emboldens a face without a bold of its own, but keeps its regular advances, leaves the
// second stroke of composite letters such as "Ы" thin, and under a scaled painter or another
// device pixel ratio draws it regular: bold text takes a family with a bold face instead.
bool lacksBoldFace(const QString &family) {
    if (!QFontDatabase::hasFamily(family))
        return false;
    const QStringList styles = QFontDatabase::styles(family);
    return std::none_of(styles.begin(), styles.end(), [&family](const QString &style) {
        return QFontDatabase::weight(family, style) >= QFont::DemiBold;
    });
}

} // namespace

QFont gameFont(const DesignFont &design) {
    QStringList families = fontFamilies(design.family);
    if (design.bold)
        families.removeIf(lacksBoldFace);
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(fontPixelSize(design.points));
    font.setBold(design.bold);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setOverline(false);
    font.setCapitalization(QFont::MixedCase);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont defaultControlFont() {
    return gameFont({defaultControlFamily, defaultControlPoints, false});
}

std::optional<LineBox> designLineBox(const QFont &font) {
    const QString design = font.families().value(0);
    const LookAlike *entry = lookAlikeOf(design);
    if (entry == nullptr || entry->ascentEm <= 0 || font.pixelSize() <= 0)
        return std::nullopt;
    if (QRawFont::fromFont(font).familyName() == design)
        return std::nullopt; // the design family itself draws
    const double pixels = font.pixelSize();
    const LineBox box{static_cast<int>(std::lround(pixels * entry->ascentEm)),
                      static_cast<int>(std::lround(pixels * entry->descentEm))};
    if (QFontMetrics(font).lineSpacing() <= box.pitch())
        return std::nullopt;
    return box;
}

void installGameFonts() {
    // Debian ships Wine's Tahoma look-alike outside fontconfig; only its regular face is taken,
    // because the file named bold carries regular glyphs. Bold Tahoma goes to the next look-alike.
    const QString tahoma = u"/usr/share/wine/fonts/tahoma.ttf"_s;
    if (QFile::exists(tahoma))
        QFontDatabase::addApplicationFont(tahoma);
    QApplication::setFont(defaultControlFont());
}
