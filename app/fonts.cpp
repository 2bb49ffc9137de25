// The look-alike table and the default control font.
#include "fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

struct LookAlike {
    const char *design;
    const char *alternatives; // comma-separated, tried in this order
};

// Each alternative has Cyrillic glyphs and widths close to the design family's.
constexpr LookAlike lookAlikes[] = {
    {"Arial", "Liberation Sans,Arimo,DejaVu Sans"},
    {"Tahoma", "Tahoma,DejaVu Sans Condensed,Liberation Sans"},
    {"Verdana", "DejaVu Sans,Liberation Sans"},
    {"Comic Sans MS", "Andika,DejaVu Sans"},
    {"Century Gothic", "URW Gothic,DejaVu Sans"},
    {"MS Sans Serif", "Liberation Sans,DejaVu Sans"},
};

const QString defaultControlFamily = u"MS Sans Serif"_s;
constexpr double defaultControlPoints = 8.25;

} // namespace

QStringList fontFamilies(const QString &designFamily) {
    QStringList families{designFamily};
    for (const LookAlike &entry : lookAlikes) {
        if (designFamily == QLatin1String(entry.design)) {
            for (const QString &name : QString::fromLatin1(entry.alternatives).split(u','))
                if (!families.contains(name))
                    families << name;
        }
    }
    if (!families.contains(u"DejaVu Sans"_s))
        families << u"DejaVu Sans"_s;
    return families;
}

int fontPixelSize(double points) { return static_cast<int>(std::lround(points * 4.0 / 3.0)); }

QFont gameFont(const FontSpec &spec) {
    QFont font;
    font.setFamilies(fontFamilies(spec.family));
    font.setPixelSize(fontPixelSize(spec.points));
    font.setBold(spec.bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void installGameFonts() {
    // Debian ships Wine's Tahoma look-alike outside fontconfig; only its regular face is taken,
    // because the file named bold carries regular glyphs and Qt emboldens the regular face well.
    const QString tahoma = u"/usr/share/wine/fonts/tahoma.ttf"_s;
    if (QFile::exists(tahoma))
        QFontDatabase::addApplicationFont(tahoma);
    QApplication::setFont(gameFont({defaultControlFamily, defaultControlPoints, false}));
}
