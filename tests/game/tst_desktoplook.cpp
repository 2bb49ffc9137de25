// What a desktop hands Qt, a dark palette or a large font, before the game starts or while it
// runs, changes no colour, font or place of the game: every text of every look stays readable,
// and under the default palette the design's colours are drawn exactly.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "classiclook.h"
#include "fonts.h"
#include "journey.h"
#include "screenviews.h"
#include "textlines.h"
#include "textroom.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProxyStyle>
#include <QSet>
#include <QStyleFactory>
#include <QToolTip>

#include <cmath>
#include <map>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(Look)

namespace {

// The palette that Qt's GTK 3 theme hands over on a desktop set to Adwaita's dark variant, as
// measured: light grey text on dark grey.
QPalette darkDesktopPalette() {
    struct Row {
        QPalette::ColorRole role;
        QRgb normal;
        QRgb disabled;
    };
    constexpr Row rows[] = {
        {QPalette::WindowText, 0xfff0f0f0, 0xff828282},
        {QPalette::Button, 0xff323232, 0xff323232},
        {QPalette::Light, 0xff4b4b4b, 0xff4b4b4b},
        {QPalette::Midlight, 0xff2a2a2a, 0xff2a2a2a},
        {QPalette::Dark, 0xff212121, 0xffbebebe},
        {QPalette::Mid, 0xff262626, 0xff262626},
        {QPalette::Text, 0xfff0f0f0, 0xff828282},
        {QPalette::BrightText, 0xff4b4b4b, 0xff4b4b4b},
        {QPalette::ButtonText, 0xfff0f0f0, 0xff828282},
        {QPalette::Base, 0xff242424, 0xff323232},
        {QPalette::Window, 0xff323232, 0xff323232},
        {QPalette::Shadow, 0xff191919, 0xff252525},
        {QPalette::Highlight, 0xff308cc6, 0xff919191},
        {QPalette::HighlightedText, 0xfff0f0f0, 0xfff0f0f0},
        {QPalette::Link, 0xff308cc6, 0xff308cc6},
        {QPalette::AlternateBase, 0xff2b2b2b, 0xff2b2b2b},
        {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000},
    };
    QPalette palette;
    for (const Row &row : rows) {
        palette.setColor(QPalette::Active, row.role, QColor::fromRgba(row.normal));
        palette.setColor(QPalette::Inactive, row.role, QColor::fromRgba(row.normal));
        palette.setColor(QPalette::Disabled, row.role, QColor::fromRgba(row.disabled));
    }
    return palette;
}

// A large desktop font, unlike every font of the game: a serif, slanted, at 16 points.
QFont largeDesktopFont() {
    QFont font(u"DejaVu Serif"_s);
    font.setPointSizeF(16);
    font.setItalic(true);
    return font;
}

// Hands the application the fonts a desktop gives it: the general one, and those a platform theme
// gives particular kinds of widget.
void handOverDesktopFont(const QFont &font) {
    QApplication::setFont(font);
    for (const char *kind : {"QLabel", "QAbstractButton", "QPushButton", "QLineEdit", "QComboBox",
                             "QAbstractItemView", "QListView", "QCheckBox"})
        QApplication::setFont(font, kind);
}

// The palettes a desktop hands the application: the general one, and those a platform theme
// gives particular kinds of widget.
void handOverDarkPalettes() {
    QApplication::setPalette(darkDesktopPalette());
    for (const char *kind : {"QLabel", "QAbstractButton", "QPushButton", "QLineEdit", "QComboBox",
                             "QAbstractItemView", "QListView", "QCheckBox", "QMenu"})
        QApplication::setPalette(darkDesktopPalette(), kind);
}

// A desktop style of another kind, set to a dark colour scheme: it puts its colours into every
// palette it polishes.
class DarkDesktopStyle : public QProxyStyle {
public:
    DarkDesktopStyle() : QProxyStyle(QStyleFactory::create(u"Windows"_s)) {}
    QPalette standardPalette() const override { return darkDesktopPalette(); }
    using QProxyStyle::polish;
    void polish(QPalette &palette) override { palette = darkDesktopPalette(); }
};

// A desktop that names its own style and hands over dark palettes before the game starts.
void handOverDarkDesktop() {
    QApplication::setStyle(new DarkDesktopStyle);
    handOverDarkPalettes();
}

// The program's own start-up steps for its look, after whatever the desktop handed over.
void startUpLook() {
    installClassicLook();
    installGameFonts();
}

// WCAG 2 relative luminance and contrast ratio.
double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(QRgb rgb) {
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) +
           0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A text of a screen: the rectangle its letters take, in the window's coordinates.
struct TextPlace {
    QString name;
    QString text;
    QRect area;
    QFont font;
    bool enabled = true;
};

QRect inWindow(const QWidget *widget, const QRect &rect) {
    return QRect(widget->mapTo(widget->window(), rect.topLeft()), rect.size());
}

std::vector<TextPlace> textsOf(const QWidget *screen) {
    std::vector<TextPlace> texts;
    const auto shown = [screen](const QWidget *w) { return w->isVisibleTo(screen); };
    const auto add = [&texts](const QWidget *widget, const QString &text, const QRect &area) {
        texts.push_back(
            {nameOf(widget), text, inWindow(widget, area), widget->font(), widget->isEnabled()});
    };
    for (const Label *label : screen->findChildren<Label *>()) {
        if (!shown(label) || label->text().isEmpty())
            continue;
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect room = label->contentsRect();
        add(label, label->text(),
            textLinesBounds(label->font(), designLineBoxOf(label), room, flags, label->text()) &
                room);
    }
    for (const PushButton *button : screen->findChildren<PushButton *>()) {
        if (!shown(button) || button->text().isEmpty())
            continue;
        const QRect room = button->captionRect();
        add(button, button->text(),
            textLinesBounds(button->font(), designLineBoxOf(button), room,
                            Qt::AlignCenter | Qt::TextWordWrap, button->text()) &
                room);
    }
    for (const QLineEdit *edit : screen->findChildren<QLineEdit *>())
        if (shown(edit) && !edit->text().isEmpty())
            add(edit, edit->text(), lineEditRoom(edit, false));
    for (const ComboBox *combo : screen->findChildren<ComboBox *>())
        if (shown(combo) && !combo->isEditable() && !combo->shownText().isEmpty())
            add(combo, combo->shownText(), combo->shownTextRect());
    for (const ListBox *list : screen->findChildren<ListBox *>()) {
        if (!shown(list))
            continue;
        for (int row = 0; row < list->count(); ++row) {
            const QRect item = list->visualItemRect(list->item(row)) & list->viewport()->rect();
            if (!item.isEmpty())
                texts.push_back({nameOf(list), list->item(row)->text(),
                                 inWindow(list->viewport(), item), list->font(),
                                 list->isEnabled()});
        }
    }
    return texts;
}

// The colour behind a text (the commonest in its place) and the colour of its letters (the one
// that stands out most from it: antialiased edges blend the two, the letters' cores do not).
struct Measured {
    QRgb background = 0;
    QRgb letters = 0;
    double ratio = 1.0;
    QSet<QRgb> drawn; // every colour in the place
};

Measured measure(const QImage &window, qreal ratio, const QRect &area) {
    const QRect pixels =
        QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toAlignedRect() &
        window.rect();
    std::map<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[window.pixel(x, y) | 0xff000000];
    Measured m;
    int most = 0;
    for (const auto &[colour, count] : counts)
        if (count > most) {
            most = count;
            m.background = colour;
        }
    m.letters = m.background;
    for (const auto &[colour, count] : counts) {
        m.drawn.insert(colour);
        const double c = contrast(colour, m.background);
        if (c > m.ratio) {
            m.ratio = c;
            m.letters = colour;
        }
    }
    return m;
}

// Large text (18 points, or 14 points bold) needs 3:1, other text 4.5:1.
double neededContrast(const QFont &font) {
    const int px = font.pixelSize();
    const bool large = px >= fontPixelSize(18) || (font.bold() && px >= fontPixelSize(14));
    return large ? 3.0 : 4.5;
}

QString hex(QRgb rgb) {
    return QColor(rgb).name();
}

// Every enabled text of the screen as drawn, against the contrast it needs; the lowest found is
// reported in the test's log.
QStringList unreadableTexts(QWidget *screen) {
    const QImage image = screen->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = screen->devicePixelRatioF();
    QStringList faults;
    double lowest = 100;
    QString lowestName;
    for (const TextPlace &text : textsOf(screen)) {
        if (text.text.trimmed().isEmpty())
            continue; // a blank line of a list
        const Measured m = measure(image, ratio, text.area);
        if (!text.enabled) {
            // A control that takes no input says so by its grey text, as everywhere on the
            // desktop; what it says is not for reading now.
            qInfo("disabled %s: %.2f:1", qPrintable(text.name), m.ratio);
            continue;
        }
        if (m.ratio < lowest) {
            lowest = m.ratio;
            lowestName = text.name;
        }
        if (m.ratio < neededContrast(text.font))
            faults << u"%1 \"%2\": %3 on %4, %5:1"_s
                          .arg(text.name, text.text.left(30), hex(m.letters), hex(m.background))
                          .arg(m.ratio, 0, 'f', 2);
    }
    qInfo("%s: lowest contrast %.2f:1 (%s)", qPrintable(screen->objectName()), lowest,
          qPrintable(lowestName));
    return faults;
}

struct Shot {
    QImage image;
    std::vector<std::pair<QString, QRect>> places;
    std::vector<std::pair<QString, QString>> fonts;
};

Shot shoot(QWidget *screen) {
    Shot shot{screen->grab().toImage(), {}, {}};
    for (const QWidget *widget : screen->findChildren<QWidget *>()) {
        const QString name =
            nameOf(widget) + u'/' + QString::fromLatin1(widget->metaObject()->className());
        shot.places.emplace_back(name, inWindow(widget, widget->rect()));
        shot.fonts.emplace_back(name, widget->font().toString());
    }
    return shot;
}

const LookInfo &infoOf(Look look) {
    return allLooks()[static_cast<std::size_t>(look)];
}

} // namespace

class DesktopLookTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void theDefaultPaletteDrawsTheDesignColours_data();
    void theDefaultPaletteDrawsTheDesignColours();
    void looks_data();
    void everyTextIsReadableOnADarkDesktop_data() { looks_data(); }
    void everyTextIsReadableOnADarkDesktop();
    void aDarkDesktopChangesNoPixel_data() { looks_data(); }
    void aDarkDesktopChangesNoPixel();
    void aDarkPaletteHandedOverWhileTheGameRunsChangesNothing();
    void popupsTooltipsAndMenusKeepTheClassicColours();
    void controlsShareTheApplicationPalette();
    void aLargeDesktopFontChangesNoFontPlaceOrPixel_data();
    void aLargeDesktopFontChangesNoFontPlaceOrPixel();

private:
    std::map<Look, Shot> m_reference; // each look under the default palette and font
};

void DesktopLookTest::initTestCase() {
    QApplication::setCursorFlashTime(0); // an edit field's cursor shows steadily in every shot
    startUpLook();
    for (const LookInfo &info : allLooks()) {
        TestGame t;
        Journey journey(t);
        QVERIFY2(journey.reach(info.look), qPrintable(journey.error()));
        m_reference[info.look] = shoot(t.screen(info.screen));
        journey.letGo();
    }
}

void DesktopLookTest::init() {
    // Every case begins on a desktop that hands over nothing of its own.
    QApplication::setStyle(u"Fusion"_s);
    QApplication::setPalette(QPalette());
    handOverDesktopFont(defaultControlFont());
    startUpLook();
}

void DesktopLookTest::theDefaultPaletteDrawsTheDesignColours_data() {
    QTest::addColumn<Look>("look");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QColor>("letters");
    QTest::addColumn<QColor>("background");
    const QColor face(239, 239, 239); // the classic button face, also the windows' background
    QTest::newRow("Form2 headline")
        << Look::LicenceLost << u"Label1"_s << QColor(64, 64, 0) << face;
    QTest::newRow("Form7 title") << Look::RatingsLowShare << u"Label1"_s << QColor(128, 64, 64)
                                 << face;
    QTest::newRow("Form3 taunt") << Look::ChaseMiddle << u"Label2"_s << QColor(255, 0, 0) << face;
    QTest::newRow("Form3 question") << Look::ChaseMiddle << u"Label1"_s << QColor(0, 0, 0) << face;
    QTest::newRow("Form4 victory") << Look::Victory << u"Label1"_s << QColor(64, 64, 0) << face;
    QTest::newRow("Form1 welcome") << Look::DeskFresh << u"Label1"_s << QColor(0, 0, 0) << face;
}

void DesktopLookTest::theDefaultPaletteDrawsTheDesignColours() {
    QFETCH(Look, look);
    QFETCH(QString, control);
    QFETCH(QColor, letters);
    QFETCH(QColor, background);
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    ScreenWindow *screen = t.screen(infoOf(look).screen);
    bool found = false;
    for (const TextPlace &text : textsOf(screen)) {
        if (text.name != control)
            continue;
        found = true;
        const QImage image = screen->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const Measured m = measure(image, screen->devicePixelRatioF(), text.area);
        QCOMPARE(QColor(m.background), background);
        // The letters' cores are drawn in the design colour itself, and nothing in the text's
        // place stands out further from the background than they do.
        QVERIFY2(m.drawn.contains(letters.rgb()), qPrintable(hex(m.letters)));
        QVERIFY(m.ratio <= contrast(letters.rgb(), background.rgb()) + 0.01);
    }
    journey.letGo();
    QVERIFY2(found, qPrintable(control + u" shows no text"_s));
    if (look == Look::ChaseMiddle) {
        // Form3's background is the light grey a shade darker than the controls.
        const QImage image = screen->grab().toImage();
        const qreal ratio = screen->devicePixelRatioF();
        QCOMPARE(image.pixelColor(QPoint(662, 310) * ratio), QColor(202, 202, 202));
    }
}

void DesktopLookTest::looks_data() {
    QTest::addColumn<Look>("look");
    for (const LookInfo &info : allLooks())
        QTest::newRow(info.name) << info.look;
}

void DesktopLookTest::everyTextIsReadableOnADarkDesktop() {
    QFETCH(Look, look);
    handOverDarkDesktop();
    startUpLook();
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    const QStringList faults = unreadableTexts(t.screen(infoOf(look).screen));
    journey.letGo();
    QVERIFY2(faults.isEmpty(), qPrintable(u"\n"_s + faults.join(u'\n')));
}

void DesktopLookTest::aDarkDesktopChangesNoPixel() {
    QFETCH(Look, look);
    handOverDarkDesktop();
    startUpLook();
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    const QImage image = t.screen(infoOf(look).screen)->grab().toImage();
    journey.letGo();
    QVERIFY(image == m_reference[look].image);
}

// The desktop switches to dark while the desk is open, with the lists shown; the desk stays as
// it was, and the screens opened afterwards are drawn in the classic colours too.
void DesktopLookTest::aDarkPaletteHandedOverWhileTheGameRunsChangesNothing() {
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(Look::DeskBusy), qPrintable(journey.error()));
    handOverDarkPalettes();
    QCoreApplication::sendPostedEvents();
    ScreenWindow *desk = t.screen(ScreenId::Form1);
    QVERIFY(desk->grab().toImage() == m_reference[Look::DeskBusy].image);
    QCOMPARE(unreadableTexts(desk), QStringList());

    leftClick(DeskView(t).speakOut());
    ScreenWindow *lost = t.screen(ScreenId::Form2);
    QVERIFY(lost != nullptr);
    QVERIFY(lost->grab().toImage() == m_reference[Look::LicenceLost].image);
    QCOMPARE(unreadableTexts(lost), QStringList());
}

// What opens as a window of its own, outside the screens: a list's drop-down, the context menu of
// an edit field, a tooltip.
void DesktopLookTest::popupsTooltipsAndMenusKeepTheClassicColours() {
    handOverDarkDesktop();
    QToolTip::setPalette(darkDesktopPalette());
    startUpLook();
    TestGame t;
    t.start();
    auto *opening = DeskView(t).openings();
    QCOMPARE(opening->view()->palette(), classicPalette());
    QCOMPARE(opening->view()->window()->palette(), classicPalette());
    std::unique_ptr<QMenu> menu(DeskView(t).name()->createStandardContextMenu());
    QCOMPARE(menu->palette(), classicPalette());
    QCOMPARE(QToolTip::palette(), classicPalette());
}

// Controls that set no colours of their own share the application's palette object: the style
// keeps its drawn frames and bevels under the palette's identity, so every opening of a screen
// reuses them instead of filling its caches anew.
void DesktopLookTest::controlsShareTheApplicationPalette() {
    handOverDarkDesktop();
    startUpLook();
    TestGame t;
    t.start();
    const qint64 key = QApplication::palette().cacheKey();
    int sharing = 0;
    for (const QWidget *widget : t.screen(ScreenId::Form1)->findChildren<QWidget *>()) {
        if (widget->testAttribute(Qt::WA_SetPalette))
            continue; // a label in a colour of its own
        QVERIFY2(widget->palette().cacheKey() == key, qPrintable(nameOf(widget)));
        ++sharing;
    }
    QVERIFY(sharing > 20);
}

void DesktopLookTest::aLargeDesktopFontChangesNoFontPlaceOrPixel_data() {
    QTest::addColumn<Look>("look");
    QTest::addColumn<bool>("whileRunning");
    for (const LookInfo &info : allLooks()) {
        QTest::addRow("%s, before the start", info.name) << info.look << false;
        QTest::addRow("%s, while running", info.name) << info.look << true;
    }
}

void DesktopLookTest::aLargeDesktopFontChangesNoFontPlaceOrPixel() {
    QFETCH(Look, look);
    QFETCH(bool, whileRunning);
    if (!whileRunning) {
        handOverDesktopFont(largeDesktopFont());
        startUpLook();
    }
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    if (whileRunning) {
        handOverDesktopFont(largeDesktopFont());
        QCoreApplication::sendPostedEvents();
    }
    const Shot shot = shoot(t.screen(infoOf(look).screen));
    journey.letGo();
    const Shot &reference = m_reference[look];
    QCOMPARE(shot.fonts, reference.fonts);
    QCOMPARE(shot.places, reference.places);
    QVERIFY(shot.image == reference.image);
}

QTEST_MAIN(DesktopLookTest)
#include "tst_desktoplook.moc"
