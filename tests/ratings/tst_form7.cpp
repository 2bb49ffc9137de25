// The ratings screen on real widgets: its layout, figures, verdicts, locales and the way back.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"
#include "screenviews.h"
#include "shell.h"
#include "testgame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Entry count of Combo1, so valid indexes run from 0 to 40. pickValue() takes it to script a draw
// that lands on a given entry.
constexpr int programmes = 41;
// Entry count of Combo2 and of Combo3 alike; indexes run from 0 to 12.
constexpr int remarks = 13;
// The largest single-precision value below 1, that is 1 - 2^-24: the top end of what a draw from
// [0, 1) can give.
constexpr float largestDraw = 0x1.fffffep-1f;

// Draws that put the share figure right around 15 (a = r1 x 41 in single precision).
constexpr float shareExactly15 = 0x1.76a258p-2f;    // a = 15
// This value, the one above and the one below are neighbours in single precision, about 3e-8
// apart. Times 41 that is a step of some 1.2e-6 in the share, too small for seven digits to show.
constexpr float shareJustUnder15 = 0x1.76a256p-2f;  // a = 14.999999, shown as 15
constexpr float shareJustOver15 = 0x1.76a25ap-2f;   // a = 15.0000019, shown as 15
// At seven digits, shares near 15 are shown in steps of 0.00001, so the shown text leaves 15 once
// the share is more than 0.000005 off. 14.9999943 is 0.0000057 below and shows 14.99999, while
// 14.999999 still shows 15.
constexpr float shareShownBelow15 = 0x1.76a24ep-2f; // a = 14.9999943, shown as 14.99999
constexpr float shareShownAbove15 = 0x1.76a260p-2f; // a = 15.0000057, shown as 15.00001

// Opens the ratings screen on its own; a missing control stops the test (controlfinder.h).
RatingsView openRatings(TestGame &t) {
    // Opening seeds the random source and logs "seed", so a test that wants to see draws alone
    // clears the log after this call.
    t.shell().openScreen(ScreenId::Form7);
    return RatingsView(t);
}

// Scripts the three draws of a press of Command1 and makes the press.
void findFigures(TestGame &t, const RatingsView &r, int programme, float r1, float r2) {
    // The order is the order of use: the programme first, then r1 for the share, then r2 for the
    // rating. With r1 = 0.3 and r2 = 0.3 the share is 0.3 x 41 = 12.3 and the rating is 12 x 0.3 =
    // 3.6. The script must be in place before the click.
    t.random().script({pickValue(programme, programmes), r1, r2});
    leftClick(r.findRating());
}

// Everything a screen shows, control by control, to compare before and after.
QStringList snapshot(const QWidget *screen) {
    QStringList lines;
    for (const QWidget *w : screen->findChildren<QWidget *>()) {
        // The line starts with the object name and a blank, which
        // shareOfFifteenLeavesTheListsAsTheyWere() uses to pick out Command2. Visibility and
        // enabled state are taken relative to the screen, so disabling or hiding the screen itself
        // changes nothing here; a desk disabled as a whole still equals its earlier snapshot.
        QString line = w->objectName() + u' ' + QString::fromLatin1(w->metaObject()->className()) +
                       (w->isVisibleTo(screen) ? u" shown"_s : u" hidden"_s) +
                       (w->isEnabledTo(screen) ? u" enabled"_s : u" disabled"_s);
        if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            line += u' ' + button->text() + (button->isChecked() ? u" down"_s : u""_s);
        if (const auto *label = qobject_cast<const QLabel *>(w))
            line += u' ' + label->text();
        if (const auto *edit = qobject_cast<const QLineEdit *>(w))
            line += u' ' + edit->text();
        if (const auto *combo = qobject_cast<const ComboBox *>(w))
            line += u" ["_s + combo->entries().join(u'|') + u"] "_s + combo->shownText();
        if (const auto *list = qobject_cast<const QListWidget *>(w))
            for (int i = 0; i < list->count(); ++i)
                line += u" |"_s + list->item(i)->text();
        // The position is relative to the parent widget. Focus is not recorded, so a test may move
        // it and still expect equal snapshots.
        lines << line + u' ' + QString::number(w->x()) + u',' + QString::number(w->y());
    }
    return lines;
}

void useLocale(const QString &name) {
    // The default locale is process-wide and would outlast the test; cleanup() resets it. The
    // locale test sets it before the game and the screen are built, so the figures are formatted
    // with it from the start.
    QLocale::setDefault(QLocale(name));
}

} // namespace

class Form7Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void everyControlSitsWhereTheLayoutPutsIt_data();
    void everyControlSitsWhereTheLayoutPutsIt();
    void screenIsFramedAsTheRatingsScreen();
    void listsHoldTheirEntriesInTheGivenOrder_data();
    void listsHoldTheirEntriesInTheGivenOrder();

    void opensFreshAfterReseedingAndDrawsNothing();
    void lockedBoxesIgnoreThePlayerAndTheProgrammeStaysRandom();

    void figuresAndVerdictFollowTheScriptedDraws_data();
    void figuresAndVerdictFollowTheScriptedDraws();
    void ratingStaysBelowTheShareOverManyPresses();
    void repeatedPressesKeepTheVerdictOpenForOneAnswer();
    void aVerdictCannotFollowAVerdict_data();
    void aVerdictCannotFollowAVerdict();
    void nextPressClearsTheRemarkButKeepsItsListShown_data();
    void nextPressClearsTheRemarkButKeepsItsListShown();
    void shareOfFifteenLeavesTheListsAsTheyWere_data();
    void shareOfFifteenLeavesTheListsAsTheyWere();

    void figuresAndVerdictFollowTheUserLocale_data();
    void figuresAndVerdictFollowTheUserLocale();

    void closingAndReopeningStartsFreshAndReseeds();
    void closeReturnsToTheDisabledBossDeskAsItWas();
};

// Runs before every test function and again before each data row, so the figures have a dot as
// decimal point unless a test chooses another locale.
void Form7Test::init() {
    QLocale::setDefault(QLocale::c());
}

// Runs after a failed test as well, so a locale set by useLocale() cannot leak into the next row.
void Form7Test::cleanup() {
    QLocale::setDefault(QLocale::c());
}

void Form7Test::everyControlSitsWhereTheLayoutPutsIt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("family"); // empty: the default control font
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("align"); // horizontal alignment of labels and text boxes, else 0
    // Takes the place in twips, 1440 to the inch, and returns the rectangle in the units of the
    // widget's geometry().
    const auto at = [](int left, int top, int width, int height) {
        return twips::rect({left, top, width, height});
    };
    const QString gothic = u"Century Gothic"_s;
    // Stored as int because a value's type must match its column exactly and align is declared as
    // int; the enum constant itself would be refused.
    const int centred = Qt::AlignHCenter;
    QTest::newRow("Label1") << u"Label1"_s
                            << u"ТЕПЕРЬ ВЫ - САМИ СЕБЕ GALLUP ! Ваш рейтинг - в Ваших руках !"_s
                            << at(180, 120, 4335, 615) << gothic << 12.0 << true << centred;
    QTest::newRow("Label2") << u"Label2"_s << u"название передачи (проекта)"_s
                            << at(720, 840, 3255, 375) << gothic << 9.75 << false << centred;
    QTest::newRow("Combo1") << u"Combo1"_s << QString() << at(120, 1200, 4455, 315) << QString()
                            << 0.0 << false << 0;
    QTest::newRow("Text2") << u"Text2"_s << u"рейтинг"_s << at(120, 1800, 1455, 285) << QString()
                           << 0.0 << false << centred;
    QTest::newRow("Text3") << u"Text3"_s << u"доля"_s << at(1680, 1800, 1455, 285) << QString()
                           << 0.0 << false << centred;
    QTest::newRow("Command1") << u"Command1"_s << u"узнать рейтинг и долю"_s
                              << at(3240, 1800, 1335, 975) << gothic << 11.25 << true << 0;
    QTest::newRow("Label3") << u"Label3"_s << u"рейтинг, % от общего числа жителей"_s
                            << at(120, 2160, 1335, 615) << QString() << 0.0 << false << centred;
    QTest::newRow("Label4") << u"Label4"_s << u"доля, % от общего числа зрителей"_s
                            << at(1680, 2160, 1335, 615) << QString() << 0.0 << false << centred;
    QTest::newRow("Label6") << u"Label6"_s << u"можно посоветоваться со знатоками"_s
                            << at(1680, 2880, 2895, 375) << QString() << 0.0 << false
                            << int(Qt::AlignLeft);
    QTest::newRow("Combo2") << u"Combo2"_s << QString() << at(120, 3240, 4455, 315) << QString()
                            << 0.0 << false << 0;
    // Same place as Combo2: the two remark lists lie on top of each other, and after a verdict
    // just one of them stays visible.
    QTest::newRow("Combo3") << u"Combo3"_s << QString() << at(120, 3240, 4455, 315) << QString()
                            << 0.0 << false << 0;
    QTest::newRow("Command2") << u"Command2"_s << u"узнать мнение телекритиков"_s
                              << at(120, 3720, 3255, 435) << gothic << 9.75 << true << 0;
    QTest::newRow("Command3") << u"Command3"_s << u"закрыть"_s << at(3480, 3720, 1095, 435)
                              << gothic << 9.75 << true << 0;
}

void Form7Test::everyControlSitsWhereTheLayoutPutsIt() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, place);
    QFETCH(QString, family);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(int, align);
    TestGame t;
    openRatings(t);
    auto *control = RatingsView(t).control<QWidget>(name);
    QCOMPARE(control->geometry(), place);
    if (family.isEmpty()) {
        // WA_SetFont is set once a widget is given a font of its own. Its absence shows that the
        // font is inherited; the points and bold columns are placeholders in these rows and are
        // not compared.
        QVERIFY(!control->testAttribute(Qt::WA_SetFont));
        QCOMPARE(designFamilyOf(control), u"MS Sans Serif"_s); // the window's, by inheritance
    } else {
        QCOMPARE(designFamilyOf(control), family);
        QCOMPARE(control->font().pixelSize(), fontPixelSize(points));
        QCOMPARE(control->font().bold(), bold);
    }
    if (const auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->text(), text);
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), align);
        QVERIFY(label->wordWrap());
        QVERIFY(label->autoFillBackground()); // labels are opaque
    } else if (const auto *edit = qobject_cast<QLineEdit *>(control)) {
        QCOMPARE(edit->text(), text);
        QCOMPARE(int(edit->alignment() & Qt::AlignHorizontal_Mask), align);
        QVERIFY(edit->isReadOnly());
    } else if (const auto *button = qobject_cast<QAbstractButton *>(control)) {
        QCOMPARE(button->text(), text);
        QVERIFY(button->toolTip().isEmpty());
    } else {
        // The rows that get this far are Combo1 to Combo3. A row for another kind of control needs
        // a branch of its own above, because the cast result is used directly.
        QCOMPARE(qobject_cast<ComboBox *>(control)->shownText(), text);
    }
}

void Form7Test::screenIsFramedAsTheRatingsScreen() {
    TestGame t;
    const RatingsView r = openRatings(t);
    QCOMPARE(r.window()->windowTitle(), u"Авто-определитель рейтингов ТВС"_s);
    QCOMPARE(r.window()->size(), twips::size(4695, 4230));
    QVERIFY(!r.window()->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!r.window()->windowIcon().isNull());
    const auto *label1 = RatingsView(t).control<QLabel>("Label1");
    QCOMPARE(label1->palette().color(QPalette::WindowText), QColor(128, 64, 64));
    // No close box: a request to close from outside leaves the screen open.
    r.window()->close();
    QVERIFY(t.shell().isOpen(ScreenId::Form7));
    QCOMPARE(t.programEnds(), 0);
}

void Form7Test::listsHoldTheirEntriesInTheGivenOrder_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("entry");
    QTest::newRow("first programme") << u"Combo1"_s << 0 << u"ABS"_s;
    QTest::newRow("unsorted pair, first") << u"Combo1"_s << 13 << u"Забытый полк"_s;
    QTest::newRow("unsorted pair, second") << u"Combo1"_s << 14 << u"Завтрак с Гороховым"_s;
    QTest::newRow("programme with ё") << u"Combo1"_s << 18 << u"Кремлёвский концерт"_s;
    QTest::newRow("programme with brackets") << u"Combo1"_s << 25 << u"Новости (утро)"_s;
    QTest::newRow("programme with ё after е") << u"Combo1"_s << 29 << u"Пёстрая лента"_s;
    QTest::newRow("programme with a blank before !")
        << u"Combo1"_s << 34 << u"Смотрите, кто пришёл !"_s;
    QTest::newRow("channel after the alphabet") << u"Combo1"_s << 39 << u"ТВС за день"_s;
    QTest::newRow("last programme") << u"Combo1"_s << 40 << u"ТВС в прайм-тайм"_s;
    QTest::newRow("first low remark")
        << u"Combo2"_s << 0 << u"- Безобразие какое-то, а не передача !"_s;
    QTest::newRow("low remark with two blanks")
        << u"Combo2"_s << 2 << u"- Мало ли что  не смотрят ! Зато какое мастерство !"_s;
    QTest::newRow("low remark with dots")
        << u"Combo2"_s << 5 << u"- Да-а, не тот уже УЖК, не то-от ..."_s;
    QTest::newRow("last low remark")
        << u"Combo2"_s << 12 << u"- Закономерный крах цинизма и бесстыдства !"_s;
    QTest::newRow("first high remark")
        << u"Combo3"_s << 0 << u"Ради рейтинга они готовы на всё !"_s;
    QTest::newRow("high remark without a blank")
        << u"Combo3"_s << 1 << u"Но это же просто чудо чудовищное!..."_s;
    QTest::newRow("high remark with quotes") << u"Combo3"_s << 4 << u"... а вот \"Намедни\" ..."_s;
    QTest::newRow("high remark ?!")
        << u"Combo3"_s << 5 << u"А где темп ? А динамика где, я спрашиваю ?!"_s;
    QTest::newRow("last high remark")
        << u"Combo3"_s << 12 << u"Это не более чем гримаса социологии ..."_s;
}

void Form7Test::listsHoldTheirEntriesInTheGivenOrder() {
    QFETCH(QString, list);
    QFETCH(int, index);
    QFETCH(QString, entry);
    TestGame t;
    openRatings(t);
    const auto *combo = RatingsView(t).control<ComboBox>(list);
    // 41 entries for Combo1, 13 for each remark list. Checking the count along with single entries
    // catches a lost or an added line that the sampled indexes could miss.
    QCOMPARE(combo->entryCount(), list == u"Combo1"_s ? programmes : remarks);
    QCOMPARE(combo->entry(index), entry);
    QVERIFY(!combo->isSortedList());
    QVERIFY(combo->isLocked());
    // The programme list drops down from an edit field; the remark lists show one line only.
    QCOMPARE(combo->isEditable(), list == u"Combo1"_s);
    const QStringList entries = combo->entries();
    // A set drops duplicates, so equal sizes mean that all entries differ, for example 41 distinct
    // programmes.
    QCOMPARE(QSet<QString>(entries.begin(), entries.end()).size(), combo->entryCount());
}

void Form7Test::opensFreshAfterReseedingAndDrawsNothing() {
    TestGame t;
    const RatingsView r = openRatings(t);
    // One seed and nothing else: the exact comparison also proves that no number was drawn while
    // opening.
    QCOMPARE(t.random().log(), QStringList{u"seed"_s});
    QVERIFY(!r.askCritics()->isEnabled());
    QVERIFY(r.findRating()->isEnabled());
    QVERIFY(r.close()->isEnabled());
    QCOMPARE(r.rating()->text(), u"рейтинг"_s);
    QCOMPARE(r.share()->text(), u"доля"_s);
    for (const ComboBox *combo : {r.programmes(), r.lowShareRemarks(), r.highShareRemarks()}) {
        QCOMPARE(combo->shownText(), QString());
        QCOMPARE(combo->selectedIndex(), -1);
    }
    QVERIFY(r.lowShareRemarks()->isVisible());
    QVERIFY(r.highShareRemarks()->isVisible());
}

void Form7Test::lockedBoxesIgnoreThePlayerAndTheProgrammeStaysRandom() {
    TestGame t;
    const RatingsView r = openRatings(t);
    // Index 3 with r1 = 0.5 and r2 = 0.25 gives a share of 20.5 and a rating of 20 x 0.25 = 5, so
    // the boxes hold real content that a key could damage.
    findFigures(t, r, 3, 0.5f, 0.25f);
    QCOMPARE(r.programmes()->shownText(), u"Бесплатный сыр"_s);
    const QStringList before = snapshot(r.window());
    // Each box gets a click, digits, letters, arrows, erasing keys and F4, which opens the list of
    // an ordinary combo box. The snapshot afterwards must show no trace of them.
    for (QWidget *box : std::initializer_list<QWidget *>{r.programmes(), r.rating(), r.share(),
                                                         r.lowShareRemarks()}) {
        leftClick(box);
        box->setFocus();
        QTest::keyClicks(box, u"15,5 abc"_s);
        for (Qt::Key key :
             {Qt::Key_Down, Qt::Key_Up, Qt::Key_End, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_F4})
            keyClick(box, key);
    }
    QCOMPARE(snapshot(r.window()), before);
    // Still the three draws of the first press, so the player's input did not trigger a pick.
    QCOMPARE(t.random().draws(), 3);
    // Whatever was done to the programme list, the next press picks the programme at random.
    findFigures(t, r, 27, 0.5f, 0.25f);
    QCOMPARE(r.programmes()->selectedIndex(), 27);
    QCOMPARE(r.programmes()->shownText(), u"Один день"_s);
}

void Form7Test::figuresAndVerdictFollowTheScriptedDraws_data() {
    QTest::addColumn<int>("programme");
    QTest::addColumn<float>("r1");
    QTest::addColumn<float>("r2");
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("verdictList"); // empty: no verdict
    // The expected figures follow one rule: the share is a = r1 x 41, the rating is the whole part
    // of a, times r2. When the rating comes out as 0, the screen shows 0.001 and 1.011 instead. A
    // shown share below 15 takes its verdict from Combo2, one above 15 from Combo3, and 15 from
    // neither.
    QTest::newRow("no share at all")
        << 0 << 0.0f << 0.7f << u"0.001"_s << u"1.011"_s << u"Combo2"_s;
    QTest::newRow("share below one")
        << 40 << 0.02f << 0.7f << u"0.001"_s << u"1.011"_s << u"Combo2"_s;
    // The share would be 20.5, but 20 x 0 = 0 brings in the replacement figures. The verdict goes
    // by the shown 1.011, hence Combo2 rather than Combo3.
    QTest::newRow("zero rating draw hides a high share")
        << 17 << 0.5f << 0.0f << u"0.001"_s << u"1.011"_s << u"Combo2"_s;
    // The whole part is taken before multiplying: 20 x 0.25 = 5, not 20.5 x 0.25 = 5.125.
    QTest::newRow("halves and quarters")
        << 9 << 0.5f << 0.25f << u"5"_s << u"20.5"_s << u"Combo3"_s;
    QTest::newRow("seven digits at most")
        << 22 << 0.3f << 0.3f << u"3.6"_s << u"12.3"_s << u"Combo2"_s;
    QTest::newRow("share just below one")
        << 1 << 0x1.8f9c18p-6f << 0.5f << u"0.001"_s << u"1.011"_s << u"Combo2"_s;
    // r1 is one single-precision step above the previous row, and that carries the share from just
    // under 1 to 1. The whole part becomes 1 and the rating 1 x 0.5 = 0.5.
    QTest::newRow("share of exactly one")
        << 1 << 0x1.8f9c1ap-6f << 0.5f << u"0.5"_s << u"1"_s << u"Combo2"_s;
    QTest::newRow("share exactly 15")
        << 5 << shareExactly15 << 0.5f << u"7.5"_s << u"15"_s << QString();
    // Share and rating part ways here: 14.999999 is shown as 15, but its whole part is 14, so the
    // rating is 14 x 0.5 = 7. The verdict follows the shown 15, so there is none.
    QTest::newRow("share below 15 shown as 15")
        << 6 << shareJustUnder15 << 0.5f << u"7"_s << u"15"_s << QString();
    QTest::newRow("share above 15 shown as 15")
        << 7 << shareJustOver15 << 0.5f << u"7.5"_s << u"15"_s << QString();
    QTest::newRow("share shown just below 15")
        << 8 << shareShownBelow15 << 0.5f << u"7"_s << u"14.99999"_s << u"Combo2"_s;
    QTest::newRow("share shown just above 15")
        << 10 << shareShownAbove15 << 0.5f << u"7.5"_s << u"15.00001"_s << u"Combo3"_s;
    // The whole part is 40 although seven digits round the share up to 41; the rating, 40 x r2,
    // lies just under 40 and is shown as 40.
    QTest::newRow("largest draws")
        << 39 << largestDraw << largestDraw << u"40"_s << u"41"_s << u"Combo3"_s;
    // 0.03 x 41 = 1.23 has the whole part 1, so the rating is r2 itself, 2^-24. It is tiny but not
    // 0, so the replacement figures must not appear.
    QTest::newRow("tiny rating in exponent form")
        << 2 << 0.03f << 0x1p-24f << u"5.960464e-08"_s << u"1.23"_s << u"Combo2"_s;
}

void Form7Test::figuresAndVerdictFollowTheScriptedDraws() {
    QFETCH(int, programme);
    QFETCH(float, r1);
    QFETCH(float, r2);
    QFETCH(QString, rating);
    QFETCH(QString, share);
    QFETCH(QString, verdictList);
    TestGame t;
    const RatingsView r = openRatings(t);
    // Drops the seed logged at the opening, so that the log below holds the three draws of the
    // press alone.
    t.random().clearLog();
    findFigures(t, r, programme, r1, r2);
    QCOMPARE(t.random().log(), (QStringList{u"draw"_s, u"draw"_s, u"draw"_s}));
    QCOMPARE(r.programmes()->selectedIndex(), programme);
    QCOMPARE(r.programmes()->shownText(), r.programmes()->entry(programme));
    QCOMPARE(r.rating()->text(), rating);
    QCOMPARE(r.share()->text(), share);
    QVERIFY(r.askCritics()->isEnabled());

    constexpr int remark = 7;
    // Scripted even for rows without a verdict: there the draw count must stay at 3, showing that
    // the value was left untouched.
    t.random().script({pickValue(remark, remarks)});
    leftClick(r.askCritics());
    QVERIFY(!r.askCritics()->isEnabled());
    QCOMPARE(t.random().underruns(), 0);
    if (verdictList.isEmpty()) {
        QCOMPARE(t.random().draws(), 3);
        // At 15 no list is chosen, so both stay visible as on a fresh screen, and there is no
        // fourth draw. The checks after the return need a chosen list.
        QVERIFY(r.lowShareRemarks()->isVisible() && r.highShareRemarks()->isVisible());
        QCOMPARE(r.lowShareRemarks()->shownText(), QString());
        QCOMPARE(r.highShareRemarks()->shownText(), QString());
        return;
    }
    QCOMPARE(t.random().draws(), 4);
    ComboBox *shown = verdictList == u"Combo2"_s ? r.lowShareRemarks() : r.highShareRemarks();
    ComboBox *hidden = shown == r.lowShareRemarks() ? r.highShareRemarks() : r.lowShareRemarks();
    QVERIFY(shown->isVisible());
    QVERIFY(!hidden->isVisible());
    QCOMPARE(shown->selectedIndex(), remark);
    QCOMPARE(shown->shownText(), shown->entry(remark));
    QCOMPARE(hidden->shownText(), QString());
    // The figures stay as they were; only the verdict was added.
    QCOMPARE(r.rating()->text(), rating);
    QCOMPARE(r.share()->text(), share);
}

// Invariant: every press shows a share of at least 1 and a rating above 0 and below it.
void Form7Test::ratingStaysBelowTheShareOverManyPresses() {
    TestGame t;
    const RatingsView r = openRatings(t);
    const QLocale c = QLocale::c();
    constexpr int presses = 1000;
    for (int i = 0; i < presses; ++i) {
        // r1 sweeps [0, 1); r2 runs over [0, 0.999] in another order. Closer to 1, a rating
        // just below a whole share can round to the same seven digits.
        const float r1 = static_cast<float>(i) / presses;
        // 389 and 1000 share no factor, so r2 takes each of the 1000 thousandths once: 0, 0.389,
        // 0.778, then 1167 mod 1000 = 167, that is 0.167.
        const float r2 = static_cast<float>((i * 389) % 1000) / 1000.0f;
        findFigures(t, r, i % programmes, r1, r2);
        // The C locale can read the figures back because init() made it the default. For i up to
        // 24 the share r1 x 41 is below 1 and the screen shows 0.001 and 1.011, which keep the
        // invariant too.
        const double rating = c.toDouble(r.rating()->text());
        const double share = c.toDouble(r.share()->text());
        const QString shown = r.rating()->text() + u" / "_s + r.share()->text();
        QVERIFY2(share >= 1.0 && rating > 0.0 && rating < share, qPrintable(shown));
        QCOMPARE(r.programmes()->selectedIndex(), i % programmes);
    }
    QCOMPARE(t.random().draws(), 3 * presses);
    QCOMPARE(t.random().underruns(), 0);
}

void Form7Test::repeatedPressesKeepTheVerdictOpenForOneAnswer() {
    TestGame t;
    const RatingsView r = openRatings(t);
    // Shares of 20.5, then the replacement 1.011, then 12.3. The last one counts, and the three
    // presses together open one answer, not three.
    const float r1s[] = {0.5f, 0.02f, 0.3f};
    for (float r1 : r1s) {
        findFigures(t, r, 4, r1, 0.6f);
        QVERIFY(r.askCritics()->isEnabled());
    }
    QCOMPARE(r.share()->text(), u"12.3"_s); // the last press decides
    // The second value is bait: a second verdict would draw it and show entry 3 instead of entry
    // 11.
    t.random().script({pickValue(11, remarks), pickValue(3, remarks)});
    leftClick(r.askCritics());
    QCOMPARE(r.lowShareRemarks()->shownText(), r.lowShareRemarks()->entry(11));
    QVERIFY(!r.askCritics()->isEnabled());
    leftClick(r.askCritics());
    // Three presses of three draws and one remark: 10 draws, none from the click on the disabled
    // button.
    QCOMPARE(t.random().draws(), 3 * 3 + 1);
    QCOMPARE(r.lowShareRemarks()->shownText(), r.lowShareRemarks()->entry(11));
}

void Form7Test::aVerdictCannotFollowAVerdict_data() {
    QTest::addColumn<float>("r1");
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("low share, clicked") << 0.3f << false;
    QTest::newRow("high share, clicked") << 0.5f << false;
    QTest::newRow("share 15, clicked") << shareExactly15 << false;
    QTest::newRow("low share, keys") << 0.3f << true;
    QTest::newRow("high share, keys") << 0.5f << true;
}

void Form7Test::aVerdictCannotFollowAVerdict() {
    QFETCH(float, r1);
    QFETCH(bool, byKeyboard);
    TestGame t;
    const RatingsView r = openRatings(t);
    findFigures(t, r, 12, r1, 0.5f);
    t.random().script({pickValue(6, remarks), pickValue(9, remarks)});
    leftClick(r.askCritics());
    // Read after the first verdict rather than written as a number, since that verdict costs one
    // draw for low and high shares and none for a share of 15.
    const int draws = t.random().draws();
    const QStringList afterVerdict = snapshot(r.window());
    QVERIFY(!r.askCritics()->isEnabled());
    if (byKeyboard) {
        r.askCritics()->setFocus();
        // A disabled widget refuses the focus, so the keys below are sent to the button directly.
        QVERIFY(!r.askCritics()->hasFocus());
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter})
            keyClick(r.askCritics(), key);
    } else {
        leftClick(r.askCritics());
        leftClick(r.askCritics());
    }
    QCOMPARE(t.random().draws(), draws);
    QCOMPARE(snapshot(r.window()), afterVerdict);
}

void Form7Test::nextPressClearsTheRemarkButKeepsItsListShown_data() {
    QTest::addColumn<float>("r1");
    QTest::addColumn<QString>("verdictList");
    QTest::newRow("low share") << 0.3f << u"Combo2"_s;
    QTest::newRow("high share") << 0.5f << u"Combo3"_s;
}

void Form7Test::nextPressClearsTheRemarkButKeepsItsListShown() {
    QFETCH(float, r1);
    QFETCH(QString, verdictList);
    TestGame t;
    const RatingsView r = openRatings(t);
    ComboBox *shown = verdictList == u"Combo2"_s ? r.lowShareRemarks() : r.highShareRemarks();
    ComboBox *other = shown == r.lowShareRemarks() ? r.highShareRemarks() : r.lowShareRemarks();
    findFigures(t, r, 0, r1, 0.5f);
    t.random().script({pickValue(12, remarks)});
    leftClick(r.askCritics());
    QCOMPARE(shown->shownText(), shown->entry(12));

    // Same side as before. The press empties the old remark and enables Command2 again, but leaves
    // the choice of list alone until the next verdict.
    findFigures(t, r, 1, r1, 0.5f);
    QVERIFY(r.askCritics()->isEnabled());
    QCOMPARE(shown->shownText(), QString());
    QCOMPARE(shown->selectedIndex(), -1);
    QVERIFY(shown->isVisible());
    QVERIFY(!other->isVisible());

    // A verdict from the other side swaps the lists.
    const float otherR1 = shown == r.lowShareRemarks() ? 0.5f : 0.3f;
    findFigures(t, r, 2, otherR1, 0.5f);
    t.random().script({pickValue(0, remarks)});
    leftClick(r.askCritics());
    QVERIFY(other->isVisible());
    QVERIFY(!shown->isVisible());
    QCOMPARE(other->shownText(), other->entry(0));
    QCOMPARE(shown->shownText(), QString());
}

void Form7Test::shareOfFifteenLeavesTheListsAsTheyWere_data() {
    QTest::addColumn<float>("earlierR1"); // 0: no verdict before
    QTest::addColumn<bool>("combo2Shown");
    QTest::addColumn<bool>("combo3Shown");
    QTest::newRow("fresh screen") << 0.0f << true << true;
    QTest::newRow("after a low verdict") << 0.3f << true << false;
    QTest::newRow("after a high verdict") << 0.5f << false << true;
}

void Form7Test::shareOfFifteenLeavesTheListsAsTheyWere() {
    QFETCH(float, earlierR1);
    QFETCH(bool, combo2Shown);
    QFETCH(bool, combo3Shown);
    TestGame t;
    const RatingsView r = openRatings(t);
    if (earlierR1 != 0.0f) {
        findFigures(t, r, 0, earlierR1, 0.5f);
        t.random().script({pickValue(1, remarks)});
        leftClick(r.askCritics());
    }
    // The share is 14.999999 before rounding. Were the verdict taken from that number, Combo2
    // would answer; taken from the shown 15, neither list may change.
    findFigures(t, r, 1, shareJustUnder15, 0.5f);
    QCOMPARE(r.share()->text(), u"15"_s);
    const int draws = t.random().draws();
    const QStringList beforeVerdict = snapshot(r.window());
    t.random().script({pickValue(2, remarks)});
    leftClick(r.askCritics());
    QCOMPARE(t.random().draws(), draws);
    QCOMPARE(r.lowShareRemarks()->isVisible(), combo2Shown);
    QCOMPARE(r.highShareRemarks()->isVisible(), combo3Shown);
    QCOMPARE(r.lowShareRemarks()->shownText(), QString());
    QCOMPARE(r.highShareRemarks()->shownText(), QString());
    QVERIFY(!r.askCritics()->isEnabled());
    // Nothing but Command2 changed.
    QStringList expected = snapshot(r.window());
    QCOMPARE(expected.size(), beforeVerdict.size());
    // Command2 is skipped because the click disables it, which changes its line as expected.
    for (int i = 0; i < expected.size(); ++i)
        if (!expected[i].startsWith(u"Command2 "_s))
            QCOMPARE(expected[i], beforeVerdict[i]);
}

void Form7Test::figuresAndVerdictFollowTheUserLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<float>("r1");
    QTest::addColumn<float>("r2");
    QTest::addColumn<QString>("rating");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("verdictList");
    struct LocaleCase {
        const char *name;
        bool comma;
    };
    const LocaleCase locales[] = {{"C", false}, {"en_US", false}, {"ru_RU", true}, {"de_DE", true}};
    for (const LocaleCase &l : locales) {
        const QString name = QString::fromLatin1(l.name);
        // Rows are written with a dot; for ru_RU and de_DE it becomes a comma, so "12.3" turns
        // into "12,3".
        const auto sep = [&](const char *text) {
            return QString::fromLatin1(text).replace(u'.', l.comma ? u',' : u'.');
        };
        // In de_DE a dot groups thousands. If 1.011 were shown or read back with the wrong
        // separator, it could be taken for 1011, and Combo3 would answer instead of Combo2.
        QTest::addRow("%s: zero case reads 1.011, below 15", l.name)
            << name << 0.02f << 0.5f << sep("0.001") << sep("1.011") << u"Combo2"_s;
        QTest::addRow("%s: fractions", l.name)
            << name << 0.3f << 0.3f << sep("3.6") << sep("12.3") << u"Combo2"_s;
        QTest::addRow("%s: high share", l.name)
            << name << 0.5f << 0.25f << sep("5") << sep("20.5") << u"Combo3"_s;
        QTest::addRow("%s: just above 15", l.name)
            << name << shareShownAbove15 << 0.5f << sep("7.5") << sep("15.00001") << u"Combo3"_s;
        QTest::addRow("%s: just below 15", l.name)
            << name << shareShownBelow15 << 0.5f << sep("7") << sep("14.99999") << u"Combo2"_s;
        QTest::addRow("%s: shown as 15", l.name)
            << name << shareJustOver15 << 0.5f << sep("7.5") << sep("15") << QString();
    }
}

void Form7Test::figuresAndVerdictFollowTheUserLocale() {
    QFETCH(QString, locale);
    QFETCH(float, r1);
    QFETCH(float, r2);
    QFETCH(QString, rating);
    QFETCH(QString, share);
    QFETCH(QString, verdictList);
    useLocale(locale);
    TestGame t;
    const RatingsView r = openRatings(t);
    findFigures(t, r, 20, r1, r2);
    QCOMPARE(r.rating()->text(), rating);
    QCOMPARE(r.share()->text(), share);
    t.random().script({pickValue(4, remarks)});
    leftClick(r.askCritics());
    QVERIFY(!r.askCritics()->isEnabled());
    QCOMPARE(r.lowShareRemarks()->shownText(),
             verdictList == u"Combo2"_s ? r.lowShareRemarks()->entry(4) : QString());
    QCOMPARE(r.highShareRemarks()->shownText(),
             verdictList == u"Combo3"_s ? r.highShareRemarks()->entry(4) : QString());
    // Each list is hidden only by a verdict from the other one. With an empty verdictList, for a
    // share shown as 15, both conditions hold and both lists stay visible.
    QCOMPARE(r.lowShareRemarks()->isVisible(), verdictList != u"Combo3"_s);
    QCOMPARE(r.highShareRemarks()->isVisible(), verdictList != u"Combo2"_s);
}

void Form7Test::closingAndReopeningStartsFreshAndReseeds() {
    TestGame t;
    t.start();
    const RatingsView first = openRatings(t);
    // Does by hand what the desk's own button does after opening the ratings. Form1 stays open
    // underneath, so closing Form7 does not end the program.
    t.shell().setScreenEnabled(ScreenId::Form1, false);
    QPointer<ScreenWindow> firstWindow = first.window();
    findFigures(t, first, 8, 0.5f, 0.25f);
    t.random().script({pickValue(5, remarks)});
    leftClick(first.askCritics());
    QVERIFY(!first.lowShareRemarks()->isVisible());
    leftClick(first.close());
    QVERIFY(!t.shell().isOpen(ScreenId::Form7));
    TestGame::flushDeletes();
    // From here on first refers to a destroyed window and is not used; again is a view of a new
    // one.
    QVERIFY(firstWindow.isNull());

    // Taken just before reopening; each opening seeds once, so the count must grow by exactly one.
    const int seeds = t.random().seeds();
    t.random().clearLog();
    const RatingsView again = openRatings(t);
    t.shell().setScreenEnabled(ScreenId::Form1, false);
    QCOMPARE(t.random().seeds(), seeds + 1);
    QCOMPARE(t.random().log(), QStringList{u"seed"_s});
    QCOMPARE(again.rating()->text(), u"рейтинг"_s);
    QCOMPARE(again.share()->text(), u"доля"_s);
    QVERIFY(!again.askCritics()->isEnabled());
    QCOMPARE(again.programmes()->shownText(), QString());
    QVERIFY(again.lowShareRemarks()->isVisible() && again.highShareRemarks()->isVisible());
    QCOMPARE(again.lowShareRemarks()->shownText(), QString());
    QCOMPARE(again.highShareRemarks()->shownText(), QString());
    QCOMPARE(t.programEnds(), 0);
}

void Form7Test::closeReturnsToTheDisabledBossDeskAsItWas() {
    TestGame t;
    t.start();
    ScreenWindow *form1 = t.screen(ScreenId::Form1);
    QVERIFY(form1 != nullptr);
    const QStringList desk = snapshot(form1);

    // What Form1's Command4 does: open the ratings screen, then disable the desk.
    const RatingsView r = openRatings(t);
    t.shell().setScreenEnabled(ScreenId::Form1, false);
    QVERIFY(!form1->isEnabled());
    // Opening the ratings logged a seed; clearing it makes any later entry the work of the clicks
    // and keys below.
    t.random().clearLog();

    // The disabled desk ignores its close box, clicks on it and on its buttons, and keys.
    form1->close();
    leftClick(form1);
    mouseClick(form1, Qt::RightButton);
    for (PushButton *button : form1->findChildren<PushButton *>()) {
        leftClick(button);
        keyClick(button, Qt::Key_Space);
    }
    keyClick(form1, Qt::Key_Return);
    QVERIFY(t.shell().isOpen(ScreenId::Form1));
    QCOMPARE(t.shell().openScreens(), (std::vector<ScreenId>{ScreenId::Form1, ScreenId::Form7}));
    QCOMPARE(t.random().log(), QStringList());
    QCOMPARE(t.programEnds(), 0);
    QCOMPARE(snapshot(form1), desk);

    // The ratings screen works meanwhile, and "закрыть" leads back.
    findFigures(t, r, 0, 0.5f, 0.25f);
    t.random().script({pickValue(0, remarks)});
    leftClick(r.askCritics());
    leftClick(r.close());
    QVERIFY(!t.shell().isOpen(ScreenId::Form7));
    QCOMPARE(t.shell().openScreens(), std::vector<ScreenId>{ScreenId::Form1});
    // The same window object, not a new one: the desk was kept open and only enabled again.
    QCOMPARE(t.screen(ScreenId::Form1), form1);
    QVERIFY(form1->isEnabled());
    QCOMPARE(snapshot(form1), desk);
    QCOMPARE(t.programEnds(), 0);

    // The desk reacts again: its close box now ends the program.
    form1->close();
    // With Form7 gone, Form1 is the last screen, so closing it ends the program, which the same
    // call did not do while the desk was disabled.
    QVERIFY(!t.shell().isOpen(ScreenId::Form1));
    QCOMPARE(t.programEnds(), 1);
}

QTEST_MAIN(Form7Test)
#include "tst_form7.moc"
