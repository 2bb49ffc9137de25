// The look-alike table and the default control font.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <QVariant>
#include <QWidget>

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

// What the font database holds, asked once per run. QFontDatabase::hasFamily has fontconfig
// resolve every name as an alias, which for a window's dozen fonts costs more than all of the
// window's other text; the database's own list of families answers the same for the names here.
class InstalledFamilies {
public:
    bool contains(const QString &family) {
        fill();
        return m_families.contains(family.toLower());
    }

    // Qt emboldens a face without a bold of its own, but keeps its regular advances, leaves the
    // second stroke of composite letters such as "Ы" thin, and under a scaled painter or another
    // device pixel ratio draws it regular: bold text takes a family with a bold face instead.
    bool lacksBoldFace(const QString &family) {
        if (!contains(family))
            return false;
        const auto known = m_lacksBold.constFind(family);
        if (known != m_lacksBold.constEnd())
            return *known;
        const QStringList styles = QFontDatabase::styles(family);
        const bool lacks =
            std::none_of(styles.begin(), styles.end(), [&family](const QString &style) {
                return QFontDatabase::weight(family, style) >= QFont::DemiBold;
            });
        m_lacksBold.insert(family, lacks);
        return lacks;
    }

    // A font registered later (a look-alike of installGameFonts) counts from then on.
    void forget() {
        m_filled = false;
        m_families.clear();
        m_lacksBold.clear();
    }

private:
    void fill() {
        if (m_filled)
            return;
        m_filled = true;
        // A family that more than one foundry makes is listed once per foundry: "URW Gothic [urw]".
        for (const QString &family : QFontDatabase::families()) {
            const qsizetype foundry = family.lastIndexOf(u" ["_s);
            m_families.insert(
                (family.endsWith(u']') && foundry > 0 ? family.first(foundry) : family).toLower());
        }
        if (!m_watching && QGuiApplication::instance() != nullptr) {
            m_watching = true;
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp,
                             [this] { forget(); });
            // A later application object (in a test) starts from its own font database.
            QObject::connect(qGuiApp, &QObject::destroyed, [this] {
                m_watching = false;
                forget();
            });
        }
    }

    bool m_filled = false;
    bool m_watching = false;
    QSet<QString> m_families;
    QHash<QString, bool> m_lacksBold;
};

InstalledFamilies &installedFamilies() {
    static InstalledFamilies families;
    return families;
}

// The first installed name alone. A font that names more families has Qt ask fontconfig for
// the fallbacks of every one of them at its first text (and, for a first name that is not
// installed, look for a stand-in first), for glyphs the drawing family has anyway.
QStringList drawingFamilies(const QStringList &families) {
    InstalledFamilies &installed = installedFamilies();
    const auto drawing =
        std::find_if(families.cbegin(), families.cend(),
                     [&installed](const QString &f) { return installed.contains(f); });
    if (drawing == families.cend())
        return families; // none is installed: fontconfig chooses, as for any unknown name
    return {*drawing};
}

constexpr char designFamilyProperty[] = "pultokrat_designFamily";

} // namespace

QFont gameFont(const DesignFont &design) {
    QStringList families = fontFamilies(design.family);
    if (design.bold)
        families.removeIf([](const QString &f) { return installedFamilies().lacksBoldFace(f); });
    QFont font;
    font.setFamilies(drawingFamilies(families));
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
    return gameFont(defaultControlDesign());
}

DesignFont defaultControlDesign() {
    return {defaultControlFamily, defaultControlPoints, false};
}

void setDesignFont(QWidget *widget, const DesignFont &design) {
    widget->setFont(gameFont(design));
    widget->setProperty(designFamilyProperty, design.family);
}

QString designFamilyOf(const QWidget *widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        const QVariant family = widget->property(designFamilyProperty);
        if (family.isValid())
            return family.toString();
    }
    return {};
}

std::optional<LineBox> designLineBoxOf(const QWidget *widget) {
    return designLineBox(designFamilyOf(widget), widget->font());
}

std::optional<LineBox> designLineBox(const QString &design, const QFont &font) {
    const LookAlike *entry = lookAlikeOf(design);
    if (entry == nullptr || entry->ascentEm <= 0 || font.pixelSize() <= 0)
        return std::nullopt;
    if (installedFamilies().contains(design))
        return std::nullopt; // the design family itself draws: it comes first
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
