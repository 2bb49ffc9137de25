// Every caption, label text and shown text of every screen, in each of its looks, fits the room
// its control gives it, measured with the fonts that really draw it.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "journey.h"
#include "screenviews.h"

#include "fonts.h"
#include "textlines.h"
#include "textroom.h"

#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <map>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(Look)

namespace {

QString describe(const QRect &r) {
    return u"%1x%2 at %3,%4"_s.arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// A text drawn within a rectangle (wrapped where the flags say so) must lie inside it. Where the
// look-alike is set at its design family's line pitch, the ink of its tallest and deepest
// letters must still stay within the room: the first line's above, the last line's below.
void expectWithin(QStringList &faults, const QWidget *widget, const QRect &room, int flags,
                  const QString &text) {
    const QFont &font = widget->font();
    const std::optional<LineBox> box = designLineBoxOf(widget);
    const QRect needed = textLinesBounds(font, box, room, flags, text);
    if (!room.contains(needed))
        faults << u"%1 \"%2\": needs %3, has %4"_s.arg(nameOf(widget), text, describe(needed),
                                                       describe(room));
    if (box) {
        const QRect ink = QFontMetrics(font).tightBoundingRect(text);
        const int inkTop = needed.top() + box->ascent + ink.top();
        const int inkBottom = needed.bottom() - box->descent + ink.bottom();
        if (inkTop < room.top() || inkBottom > room.bottom())
            faults << u"%1 \"%2\": letters reach from %3 to %4, the room from %5 to %6"_s
                          .arg(nameOf(widget), text)
                          .arg(inkTop)
                          .arg(inkBottom)
                          .arg(room.top())
                          .arg(room.bottom());
    }
}

// One line of text in a box that scrolls it: within its width, or else shown from its start.
void expectLine(QStringList &faults, const QWidget *widget, const QRect &room, const QString &text,
                bool mayScroll, int cursor) {
    const QFontMetrics metrics(widget->font());
    if (metrics.height() > room.height())
        faults << u"%1: a line is %2 px high, the box has %3"_s.arg(nameOf(widget))
                      .arg(metrics.height())
                      .arg(room.height());
    if (mayScroll) {
        if (cursor != 0)
            faults << u"%1 \"%2\": shown from position %3, not from its start"_s.arg(
                nameOf(widget), text, QString::number(cursor));
        return;
    }
    if (metrics.horizontalAdvance(text) > room.width())
        faults << u"%1 \"%2\": needs %3 px, has %4"_s.arg(nameOf(widget), text)
                      .arg(metrics.horizontalAdvance(text))
                      .arg(room.width());
}

// What the screen shows that does not fit, one line per text.
QStringList faultsOf(const ScreenWindow *screen, const QStringList &mayScroll) {
    QStringList faults;
    const auto shown = [screen](const QWidget *w) { return w->isVisibleTo(screen); };
    for (const Label *label : screen->findChildren<Label *>()) {
        if (!shown(label) || label->text().isEmpty())
            continue;
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        expectWithin(faults, label, label->contentsRect(), flags, label->text());
    }
    for (const PushButton *button : screen->findChildren<PushButton *>()) {
        if (shown(button) && !button->text().isEmpty())
            expectWithin(faults, button, button->captionRect(), Qt::AlignCenter | Qt::TextWordWrap,
                         button->text());
    }
    for (const QLineEdit *edit : screen->findChildren<QLineEdit *>()) {
        if (shown(edit) && !edit->text().isEmpty())
            expectLine(faults, edit, lineEditRoom(edit), edit->text(),
                       mayScroll.contains(nameOf(edit)), edit->cursorPosition());
    }
    for (const ComboBox *combo : screen->findChildren<ComboBox *>()) {
        if (shown(combo) && !combo->isEditable() && !combo->shownText().isEmpty())
            expectLine(faults, combo, combo->shownTextRect(), combo->shownText(), false, 0);
    }
    return faults;
}

// The letters that drawTextInside, the controls' drawing of their texts, puts down without
// clipping, drawn with the room's top-left corner at the given fraction of a device pixel; in
// device pixels relative to the whole pixel below that corner, empty when nothing is drawn. At a
// ratio of 1.5 or 2 the glyphs are rasterised at their scaled size, whose advances and ink need
// not be the logical ones scaled.
QRect inkOfDrawing(const QFont &font, const std::optional<LineBox> &box, const QRect &room,
                   int flags, const QString &text, qreal ratio, QPointF phase) {
    const int margin = 4 * std::max(room.height(), 8); // letters may run out of the room anywhere
    const int marginPixels = static_cast<int>(std::ceil(margin * ratio));
    QImage image(static_cast<int>(std::ceil(room.width() * ratio)) + 2 * marginPixels,
                 static_cast<int>(std::ceil(room.height() * ratio)) + 2 * marginPixels,
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate((QPointF(marginPixels, marginPixels) + phase) / ratio);
        painter.setPen(Qt::black);
        drawTextInside(painter, font, box, QRect(QPoint(0, 0), room.size()),
                       flags | Qt::TextDontClip, text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink.translated(-marginPixels, -marginPixels);
}

// The letters that the screen really shows where the drawing puts them: in each row of that
// rectangle what differs from the background, which is taken in the room beside them (or, where
// they fill the room's width, just outside it). Backgrounds are flat or shaded from top to bottom.
QRect inkOnScreen(const QImage &screen, const QRect &room, const QRect &letters) {
    std::vector<int> besides;
    for (int x = room.left(); x <= room.right(); ++x)
        if (x < letters.left() || x > letters.right())
            besides.push_back(x);
    if (besides.empty())
        besides = {std::max(0, room.left() - 1), std::min(screen.width() - 1, room.right() + 1)};
    QRect ink;
    for (int y = letters.top(); y <= letters.bottom(); ++y) {
        std::map<QRgb, int> counts;
        for (int x : besides)
            ++counts[screen.pixel(x, y)];
        const QRgb background =
            std::max_element(counts.begin(), counts.end(), [](const auto &a, const auto &b) {
                return a.second < b.second;
            })->first;
        for (int x = letters.left(); x <= letters.right(); ++x)
            if (screen.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    }
    return ink;
}

// All letters of the text lie in the room at the screen's device pixels, and the control shows
// them all where they are drawn: nothing of them is cut off or moved out of its place.
void expectInkWithin(QStringList &faults, const QImage &screen, const QWidget *widget,
                     const QRect &room, int flags, const QString &text) {
    const qreal ratio = widget->devicePixelRatioF();
    const QPointF corner = QPointF(widget->mapTo(widget->window(), room.topLeft())) * ratio;
    const QPoint whole(static_cast<int>(std::floor(corner.x())),
                       static_cast<int>(std::floor(corner.y())));
    const QPointF phase = corner - QPointF(whole);
    const QRect ink =
        inkOfDrawing(widget->font(), designLineBoxOf(widget), room, flags, text, ratio, phase);
    const QRect inside = roomInDevicePixels(room, ratio, phase);
    const QString where = u"%1 \"%2\" at %3x"_s.arg(nameOf(widget), text, QString::number(ratio));
    if (!ink.isEmpty() && !inside.contains(ink)) {
        faults << u"%1: letters take %2, the room %3 device pixels"_s.arg(where, describe(ink),
                                                                          describe(inside));
        return;
    }
    if (!widget->isEnabled())
        return; // grey letters: their faintest edges vanish into the background
    const QRect shown =
        inkOnScreen(screen, inside.translated(whole), ink.translated(whole)).translated(-whole);
    if (shown != ink)
        faults << u"%1: the letters drawn take %2, the screen shows %3"_s.arg(where, describe(ink),
                                                                              describe(shown));
}

// What the screen cuts off of its texts at its device pixel ratio, one line per text. Edit fields
// draw in Qt's own way and scroll their texts: only what they show from the start must fit.
QStringList inkFaultsOf(ScreenWindow *screen) {
    QStringList faults;
    const QImage image = screen->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto shown = [screen](const QWidget *w) { return w->isVisibleTo(screen); };
    for (const Label *label : screen->findChildren<Label *>()) {
        if (!shown(label) || label->text().isEmpty())
            continue;
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        expectInkWithin(faults, image, label, label->contentsRect(), flags, label->text());
    }
    for (const PushButton *button : screen->findChildren<PushButton *>()) {
        if (shown(button) && !button->text().isEmpty())
            expectInkWithin(faults, image, button, button->captionRect(),
                            Qt::AlignCenter | Qt::TextWordWrap, button->text());
    }
    for (const ComboBox *combo : screen->findChildren<ComboBox *>()) {
        if (shown(combo) && !combo->isEditable() && !combo->shownText().isEmpty())
            expectInkWithin(faults, image, combo, combo->shownTextRect(),
                            Qt::AlignLeft | Qt::AlignVCenter, combo->shownText());
    }
    return faults;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyTextFitsItsControl_data();
    void everyTextFitsItsControl();
    void everyTextsLettersShowWholeAtDevicePixels_data();
    void everyTextsLettersShowWholeAtDevicePixels();
    void longTextsSetByTheGameShowTheirStart();
    void tallLinedLookAlikesAreSetAtTheDesignPitch_data();
    void tallLinedLookAlikesAreSetAtTheDesignPitch();
};

void TextFitTest::initTestCase() {
    installGameFonts();
}

void TextFitTest::everyTextFitsItsControl_data() {
    QTest::addColumn<Look>("look");
    QTest::addColumn<QStringList>("mayScroll");
    for (const LookInfo &info : allLooks()) {
        // The desk's order line and its lists hold any text; a long one scrolls in its box.
        const QStringList scrolling =
            info.screen == ScreenId::Form1
                ? QStringList{u"Text1"_s, u"Combo1"_s, u"Combo2"_s, u"Combo3"_s}
                : QStringList{};
        QTest::newRow(info.name) << info.look << scrolling;
    }
}

void TextFitTest::everyTextFitsItsControl() {
    QFETCH(Look, look);
    QFETCH(QStringList, mayScroll);
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    QCOMPARE(t.random().underruns(), 0);
    const LookInfo &info = allLooks()[static_cast<std::size_t>(look)];
    const QStringList faults = faultsOf(t.screen(info.screen), mayScroll);
    journey.letGo();
    QVERIFY2(faults.isEmpty(), qPrintable(u"\n"_s + faults.join(u'\n')));
}

void TextFitTest::everyTextsLettersShowWholeAtDevicePixels_data() {
    QTest::addColumn<Look>("look");
    for (const LookInfo &info : allLooks())
        QTest::newRow(info.name) << info.look;
}

// CTest runs this program at the device pixel ratios 1, 1.5 and 2.
void TextFitTest::everyTextsLettersShowWholeAtDevicePixels() {
    QFETCH(Look, look);
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    const LookInfo &info = allLooks()[static_cast<std::size_t>(look)];
    ScreenWindow *screen = t.screen(info.screen);
    const QStringList faults = inkFaultsOf(screen);
    journey.letGo();
    QVERIFY2(faults.isEmpty(),
             qPrintable(u"at %1x\n"_s.arg(screen->devicePixelRatioF()) + faults.join(u'\n')));
}

// An order with a long name of the player's is wider than its line: the line and the lists show
// where the texts begin, as freshly filled edit fields do, not where they end.
void TextFitTest::longTextsSetByTheGameShowTheirStart() {
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(Look::DeskBusy), qPrintable(journey.error()));
    const QString longName = u"Его Превосходительству Генеральному Директору Всех Каналов "
                             u"Телевидения И Радиовещания Навеки"_s;
    auto *name = DeskView(t).name();
    typeKeys(name, longName);
    QCOMPARE(name->text(), longName);
    QCOMPARE(name->cursorPosition(), longName.size()); // typing goes on where the player types
    leftClick(DeskView(t).join());

    auto *opening = DeskView(t).openings();
    auto *person = DeskView(t).persons();
    auto *ending = DeskView(t).endings();
    t.random().script({pickValue(Journey::widestEntry(opening), 53),
                       pickValue(int(person->entries().indexOf(longName)), 56),
                       pickValue(Journey::widestEntry(ending), 52)});
    leftClick(DeskView(t).generator());
    QVERIFY(t.shell().isOpen(ScreenId::Form1));
    QCOMPARE(person->shownText(), longName);
    auto *order = DeskView(t).order();
    QVERIFY(order->text().contains(longName));
    QVERIFY(QFontMetrics(order->font()).horizontalAdvance(order->text()) >
            lineEditRoom(order).width());
    QCOMPARE(order->cursorPosition(), 0);
    // The name and the widest ending outrun their lists' edit fields; the widest opening fits.
    for (ComboBox *box : {person, ending})
        QVERIFY(QFontMetrics(box->font()).horizontalAdvance(box->shownText()) >
                lineEditRoom(box->lineEdit()).width());
    for (ComboBox *box : {opening, person, ending}) {
        QVERIFY(box->isVisible());
        QCOMPARE(box->lineEdit()->cursorPosition(), 0);
    }
}

void TextFitTest::tallLinedLookAlikesAreSetAtTheDesignPitch_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("ascent"); // 0: the look-alike keeps its own lines
    QTest::addColumn<int>("descent");
    // Comic Sans MS: 1.102 and 0.292 em; Century Gothic: 1.006 and 0.220 em.
    QTest::newRow("Comic Sans MS 18 bold") << u"Comic Sans MS"_s << 18.0 << true << 26 << 7;
    QTest::newRow("Comic Sans MS 21.75") << u"Comic Sans MS"_s << 21.75 << false << 32 << 8;
    QTest::newRow("Century Gothic 12 bold") << u"Century Gothic"_s << 12.0 << true << 16 << 4;
    QTest::newRow("Century Gothic 11.25 bold") << u"Century Gothic"_s << 11.25 << true << 15 << 3;
    QTest::newRow("Arial 18 bold") << u"Arial"_s << 18.0 << true << 0 << 0;
    QTest::newRow("Verdana 26.25 bold") << u"Verdana"_s << 26.25 << true << 0 << 0;
    QTest::newRow("Tahoma 18 bold") << u"Tahoma"_s << 18.0 << true << 0 << 0;
}

// Two lines of a wrapped label stand one design pitch apart and take two pitches in all.
void TextFitTest::tallLinedLookAlikesAreSetAtTheDesignPitch() {
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(int, ascent);
    QFETCH(int, descent);
    const QFont font = gameFont({family, points, bold});
    if (QRawFont::fromFont(font).familyName() == family)
        QSKIP("the design family itself is installed here");
    const std::optional<LineBox> box = designLineBox(family, font);
    if (ascent == 0) {
        QVERIFY(!box);
        return;
    }
    QVERIFY(box);
    QCOMPARE(box->ascent, ascent);
    QCOMPARE(box->descent, descent);
    QVERIFY(QFontMetrics(font).lineSpacing() > box->pitch());

    const QString twoWords = u"Ишь, захотели"_s;
    const QFontMetrics metrics(font);
    const QRect room(0, 0, metrics.horizontalAdvance(u"захотели"_s) + 4, 400);
    const QRect bounds =
        textLinesBounds(font, box, room, Qt::AlignHCenter | Qt::TextWordWrap, twoWords);
    QCOMPARE(bounds.top(), 0);
    QCOMPARE(bounds.height(), 2 * box->pitch());
    QVERIFY(bounds.width() <= room.width());
}

QTEST_MAIN(TextFitTest)
#include "tst_textfit.moc"
