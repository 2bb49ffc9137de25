// The design's fonts: each is drawn by its free look-alike, with Cyrillic, at its size, bold if
// asked.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

#include <tuple>

using namespace Qt::Literals::StringLiterals;

namespace {

// Every letter of the Russian alphabet and the signs the captions use.
const QString sampleText = u"АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя "
                           "0123456789 !?.,:;-'\"$%()"_s;

// The Debian package that gives each look-alike, named where another family draws instead.
QString packageOf(const QString &family) {
    static const QHash<QString, QString> packages = {
        {u"Liberation Sans"_s, u"fonts-liberation2"_s},
        {u"Tahoma"_s, u"fonts-wine"_s},
        {u"DejaVu Sans"_s, u"fonts-dejavu-core"_s},
        {u"DejaVu Sans Condensed"_s, u"fonts-dejavu-extra"_s},
        {u"Andika"_s, u"fonts-sil-andika"_s},
        {u"URW Gothic"_s, u"fonts-urw-base35"_s},
    };
    return packages.value(family);
}

QByteArray drawnByOtherFamily(const QString &drawn, const QString &expected) {
    return u"drawn by %1 instead of %2: is the package %3 installed?"_s
        .arg(drawn, expected, packageOf(expected))
        .toLocal8Bit();
}

QList<QGlyphRun> drawnRuns(const QFont &font, const QString &text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

// How much ink the text leaves: the summed darkness of black text on white.
qint64 inkOf(const QFont &font, const QString &text) {
    QImage image(1200, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, 56, text);
    painter.end();
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += 255 - qGray(image.pixel(x, y));
    return ink;
}

} // namespace

class FontsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void designFamilyIsDrawnByItsLookAlikeWithCyrillic_data();
    void designFamilyIsDrawnByItsLookAlikeWithCyrillic();
    void boldIsDrawnBolderThanRegular_data();
    void boldIsDrawnBolderThanRegular();
    void pointsBecomePixelsAtNinetySixDpi_data();
    void pointsBecomePixelsAtNinetySixDpi();
    void defaultControlFontIsTheMsSansSerifLookAlike();
};

// Built a second time to run with Andika hidden from fontconfig (without-andika.conf): Comic
// Sans MS must then fall to its next look-alike, and every other font stay as it is.
#ifdef PULTOKRAT_WITHOUT_ANDIKA
const QString comicLookAlike = u"DejaVu Sans"_s;
#else
const QString comicLookAlike = u"Andika"_s;
#endif

void FontsTest::initTestCase() {
#ifdef PULTOKRAT_WITHOUT_ANDIKA
    QVERIFY2(!QFontDatabase::families().contains(u"Andika"_s), "Andika is not hidden");
#endif
    // A font asked for before Wine's Tahoma is registered: the families installed later must
    // count all the same (the Tahoma rows below).
    QVERIFY(!gameFont({u"Tahoma"_s, 12, false}).families().isEmpty());
    installGameFonts();
}

void FontsTest::designFamilyIsDrawnByItsLookAlikeWithCyrillic_data() {
    QTest::addColumn<QString>("design");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("drawnBy");
    // Wine's Tahoma has no bold face: bold Tahoma is drawn by the next look-alike, which has one.
    const QList<std::tuple<QString, QString, QString>> lookAlikes = {
        {u"Arial"_s, u"Liberation Sans"_s, u"Liberation Sans"_s},
        {u"Tahoma"_s, u"Tahoma"_s, u"DejaVu Sans Condensed"_s},
        {u"Verdana"_s, u"DejaVu Sans"_s, u"DejaVu Sans"_s},
        {u"Comic Sans MS"_s, comicLookAlike, comicLookAlike},
        {u"Century Gothic"_s, u"URW Gothic"_s, u"URW Gothic"_s},
        {u"MS Sans Serif"_s, u"Liberation Sans"_s, u"Liberation Sans"_s},
    };
    for (const auto &[design, regularBy, boldBy] : lookAlikes) {
        QTest::addRow("%s", qPrintable(design)) << design << false << regularBy;
        QTest::addRow("%s bold", qPrintable(design)) << design << true << boldBy;
    }
}

// No letter may fall back to another family: a fallback shows as a run of a different family.
// The font names the drawing family alone: every other name would cost its fallback list.
void FontsTest::designFamilyIsDrawnByItsLookAlikeWithCyrillic() {
    QFETCH(QString, design);
    QFETCH(bool, bold);
    QFETCH(QString, drawnBy);
    const QFont font = gameFont({design, 12, bold});
    QCOMPARE(font.families(), QStringList{drawnBy});
    const QList<QGlyphRun> runs = drawnRuns(font, sampleText);
    QVERIFY(!runs.isEmpty());
    qsizetype glyphs = 0;
    for (const QGlyphRun &run : runs) {
        const QString family = run.rawFont().familyName();
        QVERIFY2(family == drawnBy, drawnByOtherFamily(family, drawnBy).constData());
        QVERIFY2(!run.glyphIndexes().contains(0), "a letter is drawn as the missing-glyph box");
        glyphs += run.glyphIndexes().size();
    }
    QCOMPARE(glyphs, sampleText.size());
    const QRawFont raw = runs.first().rawFont();
    for (QChar letter : sampleText)
        QVERIFY2(raw.supportsCharacter(letter), qPrintable(QString(letter)));
}

void FontsTest::boldIsDrawnBolderThanRegular_data() {
    QTest::addColumn<QString>("design");
    for (const char *design :
         {"Arial", "Tahoma", "Verdana", "Comic Sans MS", "Century Gothic", "MS Sans Serif"})
        QTest::newRow(design) << QString::fromLatin1(design);
}

// Every bold look-alike has a bold face of its own and comes out bolder than the regular.
void FontsTest::boldIsDrawnBolderThanRegular() {
    QFETCH(QString, design);
    const QFont regular = gameFont({design, 14.25, false});
    const QFont bold = gameFont({design, 14.25, true});
    QVERIFY(!regular.bold());
    QVERIFY(bold.bold());
    const qint64 regularInk = inkOf(regular, sampleText);
    const qint64 boldInk = inkOf(bold, sampleText);
    QVERIFY(regularInk > 0);
    QVERIFY2(boldInk * 10 > regularInk * 12,
             qPrintable(u"bold ink %1, regular ink %2"_s.arg(boldInk).arg(regularInk)));
}

void FontsTest::pointsBecomePixelsAtNinetySixDpi_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    const QList<std::pair<double, int>> sizes = {
        {6.75, 9},   {8.25, 11},  {9, 12},     {9.75, 13}, {11.25, 15}, {12, 16},
        {12.75, 17}, {14.25, 19}, {15.75, 21}, {18, 24},   {21.75, 29}, {26.25, 35},
    };
    for (const auto &[points, pixels] : sizes)
        QTest::addRow("%g pt", points) << points << pixels;
}

void FontsTest::pointsBecomePixelsAtNinetySixDpi() {
    QFETCH(double, points);
    QFETCH(int, pixels);
    QCOMPARE(fontPixelSize(points), pixels);
    const QFont font = gameFont({u"Arial"_s, points, false});
    QCOMPARE(font.pixelSize(), pixels);
    const QList<QGlyphRun> runs = drawnRuns(font, u"Щёлк"_s);
    QVERIFY(!runs.isEmpty());
    QCOMPARE(runs.first().rawFont().pixelSize(), qreal(pixels));
}

// Controls without a font of their own draw with the default: MS Sans Serif 8.25, regular.
void FontsTest::defaultControlFontIsTheMsSansSerifLookAlike() {
    QCOMPARE(defaultControlDesign().family, u"MS Sans Serif"_s);
    const QFont font = QApplication::font();
    QCOMPARE(font, defaultControlFont());
    QCOMPARE(font.pixelSize(), 11);
    QVERIFY(!font.bold());
    const QList<QGlyphRun> runs = drawnRuns(font, u"Старт"_s);
    QVERIFY(!runs.isEmpty());
    const QString family = runs.first().rawFont().familyName();
    QVERIFY2(family == u"Liberation Sans"_s,
             drawnByOtherFamily(family, u"Liberation Sans"_s).constData());
}

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
