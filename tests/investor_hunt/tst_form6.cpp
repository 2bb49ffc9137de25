// The investor hunt on real widgets: offers, the jumping bag, catches, reset, success and failure.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gametexts.h"
#include "screenviews.h"
#include "testgame.h"

#include "controls.h"

#include <QPointer>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

using gametexts::amounts;
using gametexts::investors;
using gametexts::listHeading;
using gametexts::wonLines;

// Both fields hold list entries letter for letter, since scriptOffer looks them up by equality.
// Amounts keep their digit grouping, as in "50 000 000", and investor names keep their trailing
// space, as in "Газпром ".
struct Offer {
    QString amount;
    QString investor;
};

// No space is added before the hyphen because the investor's name already ends in one: "Газпром "
// and "1 000" give "Газпром - $ 1 000".
QString entryOf(const Offer &offer) {
    return offer.investor + u"- $ "_s + offer.amount;
}

// Drives Form6 as the player does: real clicks on its buttons and on the bag, ticks by hand,
// every draw scripted just before the action that makes it.
class Hunt {
public:
    explicit Hunt(TestGame &t) : view(t), m_t(t) {}

    // The reopening test goes on using this view after the first window is destroyed, so widgets
    // are asked for anew through it and not kept from before.
    HuntView view;

    // QVERIFY returns from the function it stands in, so helpers that use it must return void. A
    // check that fails here is recorded and ends open(), while the calling test goes on to its
    // next line.
    void open() {
        m_t.shell().openScreen(ScreenId::Form6);
        QVERIFY(view.window() != nullptr);
        // Keyboard focus exists only in an active window, and the focus test depends on it, so the
        // wait belongs to opening the screen.
        QVERIFY(QTest::qWaitForWindowActive(view.window()));
    }

    // The timer and the picture must agree. Tests that expect a stopped hunt check the two apart
    // where it matters, because this is false as soon as one of them is off.
    bool hunting() const { return view.bagTimer()->isOn() && view.bag()->isVisible(); }

    // The two draws of an offer: the amount over the 21, the investor over those still free.
    void scriptOffer(const Offer &offer, const QStringList &free) {
        // A text that is not in the list would give index -1 and script a meaningless draw, so
        // both texts are checked before their positions are used.
        QVERIFY(amounts.contains(offer.amount));
        QVERIFY2(free.contains(offer.investor), qPrintable(offer.investor));
        // The amount comes first because the screen draws it first. The investor's position
        // depends on who is still free: with investors[4] caught, investors[9] is number 8 of 19
        // and no longer 9 of 20.
        m_t.random().script({pickValue(static_cast<int>(amounts.indexOf(offer.amount)), 21),
                             pickValue(static_cast<int>(free.indexOf(offer.investor)),
                                       static_cast<int>(free.size()))});
    }

    void goToMarket(const Offer &offer) {
        // The handler draws during the click, so the script has to be ready before it. Nobody
        // leaves the list at this button, and the entries shown now are the ones the draw will run
        // over.
        scriptOffer(offer, view.investors()->entries());
        leftClick(view.market());
    }
    void letGo(const Offer &offer) {
        // Letting go removes nobody, so the whole current list is scripted, including the investor
        // now being refused. This serves with the bag hunted or not.
        scriptOffer(offer, view.investors()->entries());
        leftClick(view.letGo());
    }
    void startHunt() { leftClick(view.hunt()); }
    // Moves the bag to cell n, from 0 to 29, with one scripted draw and one tick made by hand, so
    // that no test has to wait out the interval.
    void jump(int n) {
        m_t.random().script({pickValue(n, 30)});
        view.bagTimer()->tick();
    }
    // A left click on the bag; a catch that leaves the sum unmade draws the next offer.
    void catchBag(const std::optional<Offer> &next) {
        // Pass nullopt for the catch that brings the sum to exactly 100 000 000: winning draws no
        // offer, and values scripted for one would stay unused and show up in remaining().
        if (next) {
            // The screen removes the caught investor before it draws the next one, while this
            // script is written before the click. The list is therefore copied and the investor
            // now on offer taken out by hand, so that positions and size match the later draw.
            QStringList free = view.investors()->entries();
            free.removeOne(view.investors()->shownText());
            scriptOffer(*next, free);
        }
        leftClick(view.bag());
    }
    // One whole round for the offer now standing. The cell has no bearing on the catch and matters
    // only to a test that looks at the bag's place.
    void huntAndCatch(const std::optional<Offer> &next, int cell = 7) {
        startHunt();
        jump(cell);
        catchBag(next);
    }
    // The first offer by the market button, each catch drawing the offer after it.
    void catchInTurn(const QList<Offer> &offers, const std::optional<Offer> &after = {}) {
        // The list must not be empty. Only this first offer comes from the market button, which is
        // disabled from then on.
        goToMarket(offers.first());
        // Round i catches offers[i] and scripts offers[i + 1]. With two offers, round 0 catches
        // the first and draws the second, and round 1 catches the second and draws the one in
        // after, or nothing if after is empty.
        for (qsizetype i = 0; i < offers.size(); ++i)
            huntAndCatch(i + 1 < offers.size() ? std::optional(offers[i + 1]) : after,
                         static_cast<int>(i % 30));
    }
    // The shortest way to the exact sum: 50 000 000 twice makes 100 000 000 on the second catch,
    // so no offer follows it.
    void win() { catchInTurn({{u"50 000 000"_s, investors[4]}, {u"50 000 000"_s, investors[9]}}); }
    // Nineteen catches of $ 1: one investor is left and the sum is far off.
    void leaveOneInvestor() {
        // Investors 0 to 18 are caught in list order, so the next one is at position 0 of what
        // remains each time. The capital ends at 19, with $ 5 from investors[19] on offer and no
        // hunt started.
        QList<Offer> offers;
        for (int i = 0; i < 19; ++i)
            offers << Offer{u"1"_s, investors[i]};
        catchInTurn(offers, Offer{u"5"_s, investors[19]});
    }

    QPoint bagPlace() const { return view.bag()->pos(); }
    // The expected lists in the tests rely on this order: market, rally, hunt, let go, reset.
    // Changing it would shift the meaning of each of them.
    QList<bool> enabledButtons() const {
        return {view.market()->isEnabled(), view.rally()->isEnabled(), view.hunt()->isEnabled(),
                view.letGo()->isEnabled(), view.reset()->isEnabled()};
    }

private:
    TestGame &m_t;
};

// Expected places are written in twips like the layout, while pos() gives pixels, so they are
// converted before the comparison.
QPoint cellPlace(int leftTwips, int topTwips) {
    return twips::point(leftTwips, topTwips);
}

} // namespace

// Each test builds its own TestGame and Hunt, so no capital, caught investor or scripted draw
// passes from one to another. QtTest pairs a test with its rows by name, so a slot and its _data
// twin have to be renamed together.
class Form6Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void openingStartsFromTheInitialSettings();
    void controlsStandWhereTheLayoutPutsThem_data();
    void controlsStandWhereTheLayoutPutsThem();
    void textsAndFontsAreTheScreensOwn();
    void statesEnableTheirButtons_data();
    void statesEnableTheirButtons();
    void marketOffersAnAmountThenAnInvestor();
    void lettingGoKeepsTheInvestorForTheNextOffer();
    void huntPressedAgainChangesNothing();
    void bagJumpsOnlyIntoTheThirtyCellsOfTheField();
    void tickSetsTheIntervalFromTheOfferedAmount_data();
    void tickSetsTheIntervalFromTheOfferedAmount();
    void firstJumpWaits600AndTheLastTickOfAHuntGovernsTheNext();
    void leftClickOnTheBagCatchesItAndMakesTheNextOffer();
    void otherMouseButtonsDoNotCatchTheBag_data();
    void otherMouseButtonsDoNotCatchTheBag();
    void goingPastTheSumNeedsAResetAndCaughtInvestorsStayOut();
    void resetDuringAHuntLeavesTheBagJumping();
    void lastInvestorIsOfferedAgainAndTheHuntThenFails();
    void nineteenthCatchThatMakesTheSumWins();
    void wonListsShareholdersInCatchingOrderAndAlphabetically();
    void clickOnAnyListEntryLeadsToTheLicenceChase_data();
    void clickOnAnyListEntryLeadsToTheLicenceChase();
    void focusArrivingAtTheWonListIsNoChoice();
    void rallyButtonLeadsToTheRally();
    void reopeningThroughTheRallyBringsEveryInvestorBack();
};

void Form6Test::openingStartsFromTheInitialSettings() {
    TestGame t;
    Hunt h(t);
    h.open();
    QCOMPARE(t.random().log(), QStringList{u"seed"_s}); // the load re-seeds and draws nothing
    QCOMPARE(h.view.capital()->text(), u"0"_s);
    QCOMPARE(h.view.amounts()->entries(), amounts);
    QCOMPARE(h.view.investors()->entries(), investors);
    QCOMPARE(h.view.shareholders()->entryCount(), 0);
    for (ComboBox *combo : {h.view.amounts(), h.view.investors(), h.view.shareholders()}) {
        // An empty text with index -1 means nothing is chosen yet, although the lists of amounts
        // and investors are already filled.
        QCOMPARE(combo->shownText(), QString());
        QCOMPARE(combo->selectedIndex(), -1);
    }
    // The heading is in the list from the load on, while the list is still hidden. Catches are
    // added below it, and a reset brings the list back to just this.
    QCOMPARE(h.view.shareholderList()->entries(), listHeading);
    QVERIFY(!h.view.shareholderList()->isVisible());
    QVERIFY(!h.view.bag()->isVisible());
    QVERIFY(!h.view.bagTimer()->isOn());
    QCOMPARE(h.view.bagTimer()->interval(), 600);
    // This is the bag's place in the layout and not one of the thirty cells, whose columns and
    // rows start at 200 twips. It stands here until the first tick.
    QCOMPARE(h.bagPlace(), cellPlace(240, 240));
}

void Form6Test::controlsStandWhereTheLayoutPutsThem_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place"); // twips
    QTest::newRow("Shape1") << u"Shape1"_s << QRect(120, 120, 4455, 4095);
    // The bag and List1 share their top left corner at 240, 240. Only one of them is on view at a
    // time: the bag during a hunt, the list after winning.
    QTest::newRow("Image1") << u"Image1"_s << QRect(240, 240, 480, 480);
    QTest::newRow("List1") << u"List1"_s << QRect(240, 240, 2775, 3765);
    QTest::newRow("Label1") << u"Label1"_s << QRect(4680, 120, 5295, 4335);
    QTest::newRow("Text1") << u"Text1"_s << QRect(120, 4320, 2175, 285);
    QTest::newRow("Label2") << u"Label2"_s << QRect(120, 4680, 2175, 255);
    QTest::newRow("Combo3") << u"Combo3"_s << QRect(120, 4920, 2175, 315);
    QTest::newRow("Label5") << u"Label5"_s << QRect(120, 5280, 2175, 255);
    QTest::newRow("Command5") << u"Command5"_s << QRect(120, 5550, 2175, 225);
    QTest::newRow("Combo2") << u"Combo2"_s << QRect(2520, 4320, 2055, 315);
    QTest::newRow("Combo1") << u"Combo1"_s << QRect(2520, 4920, 2055, 315);
    QTest::newRow("Label4") << u"Label4"_s << QRect(2520, 5280, 1935, 495);
    QTest::newRow("Command3") << u"Command3"_s << QRect(4800, 4560, 1575, 495);
    QTest::newRow("Command4") << u"Command4"_s << QRect(4800, 5280, 1575, 495);
    QTest::newRow("Command1") << u"Command1"_s << QRect(6600, 4560, 3375, 495);
    QTest::newRow("Command2") << u"Command2"_s << QRect(6600, 5280, 3375, 495);
}

void Form6Test::controlsStandWhereTheLayoutPutsThem() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    TestGame t;
    Hunt h(t);
    h.open();
    const QWidget *widget = HuntView(t).control<QWidget>(name);
    // geometry() is relative to the parent, so the comparison below means something only if the
    // control sits directly on the window.
    QCOMPARE(widget->parentWidget(), h.view.window());
    // The QRect in the table only carries four numbers in twips. They are taken out one by one and
    // converted to pixels here.
    QCOMPARE(widget->geometry(),
             twips::rect({place.left(), place.top(), place.width(), place.height()}));
}

void Form6Test::textsAndFontsAreTheScreensOwn() {
    TestGame t;
    Hunt h(t);
    h.open();
    QCOMPARE(h.view.window()->size(), twips::size(10050, 5850));
    // The image counts device pixels and the size check below counts device independent ones, so
    // the middle is worked out from the image's own width and height and holds on a scaled display
    // too.
    const QImage bag = h.view.bag()->picture().toImage();
    QCOMPARE(h.view.bag()->picture().deviceIndependentSize(), QSizeF(32, 32));
    QVERIFY(qAlpha(bag.pixel(bag.width() / 2, bag.height() / 2)) > 0); // the bag is drawn
    auto label = [&](const char *name) { return HuntView(t).control<Label>(name); };
    QCOMPARE(
        label("Label1")->text(),
        u"Вы не можете быть допущены к конкурсу без средств. Так что ловите инвесторов ! Нажмите "
        u"кнопку \"Выйти на рынок...\". Вам будет предложен инвестор и сумма инвестиции. Вы "
        u"можете пропустить неугодного Вам  инвестора нажатием кнопки \"Ну его нафиг!\" или "
        u"начать охоту, нажав кнопку \"В бой!\". Ваше дело - щёлкнуть по мешку мышкой. Если мешок "
        u"пойман, содержащаяся в нём сумма приплюсуется в окошке \"капитализация\". Нужно набрать "
        u"точно $ 100 000 000 - НЕ БОЛЬШЕ и НЕ МЕНЬШЕ! Наберёте - идёте на конкурс. Превысите "
        u"сумму - придётся нажать кнопку \"Сброс\" и собирать денежки заново, причём каждый "
        u"инвестор может профинансировать вас только ОДИН раз, после чего его имя перемещается в "
        u"список акционеров. Если же в списке останется лишь один инвестор, а требуемая сумма так "
        u"и не набрана, то и акционеры, и деньги покинут Вас. Это провал, и уж тогда - добро "
        u"пожаловать на митинг в защиту свободы слова !"_s);
    QVERIFY(label("Label1")->wordWrap());
    QVERIFY(label("Label1")->alignment().testFlag(Qt::AlignLeft));
    QCOMPARE(label("Label2")->text(), u"капитализация, $"_s);
    QCOMPARE(label("Label5")->text(), u"акционеры"_s);
    QCOMPARE(label("Label4")->text(), u"инвестор и его инвестиция, $"_s);
    for (const char *name : {"Label2", "Label5", "Label4"})
        QVERIFY2(label(name)->alignment().testFlag(Qt::AlignHCenter), name);
    for (const char *name : {"Label1", "Label4"}) {
        const QFont font = label(name)->font();
        QCOMPARE(designFamilyOf(label(name)), u"MS Sans Serif"_s);
        // At 96 dots per inch a point is 96 / 72 of a pixel, so 9.75 points make 13 pixels.
        QCOMPARE(font.pixelSize(), 13); // 9.75 points
        QVERIFY(!font.bold());
    }
    QCOMPARE(h.view.market()->text(), u"Выйти на рынок и ловить инвесторов"_s);
    QCOMPARE(h.view.rally()->text(), u"Выйти на площадь и митинговать"_s);
    QCOMPARE(h.view.hunt()->text(), u"В бой !"_s);
    QCOMPARE(h.view.letGo()->text(), u"А ну его нафиг !"_s);
    QCOMPARE(h.view.reset()->text(), u"сброс"_s);
    QVERIFY(h.view.capital()->isLocked());
    QVERIFY(h.view.capital()->alignment().testFlag(Qt::AlignHCenter));
    for (ComboBox *combo : {h.view.amounts(), h.view.investors(), h.view.shareholders()})
        QVERIFY(combo->isLocked());
    // The amounts must keep their rising order, in which the last entry, number 20, is "50 000
    // 000". Sorted as text, "1 000" would come before "5" and scripted positions would point
    // elsewhere.
    QVERIFY(!h.view.amounts()->isSortedList());
    // The investors table is itself in sorted order, which is why tests can compare the entries
    // with it directly, even after some have been removed.
    QVERIFY(h.view.investors()->isSortedList());
    QVERIFY(h.view.shareholders()->isSortedList());
    for (QWidget *widget : h.view.window()->findChildren<QWidget *>())
        QVERIFY2(widget->toolTip().isEmpty(), qPrintable(widget->objectName()));
}

void Form6Test::statesEnableTheirButtons_data() {
    // Which of Command1 .. Command5 take a press in each state, and whether the bag is hunted.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QList<bool>>("enabled");
    QTest::addColumn<bool>("hunting");
    // The five flags follow enabledButtons(): market, rally, hunt, let go, reset. At the start
    // there is no offer to hunt or refuse, so the third and fourth are off.
    QTest::newRow("Start") << u"Start"_s << QList<bool>{true, true, false, false, true} << false;
    QTest::newRow("Offer") << u"Offer"_s << QList<bool>{false, true, true, true, true} << false;
    QTest::newRow("Offer after letting go")
        << u"Offer after letting go"_s << QList<bool>{false, true, true, true, true} << false;
    QTest::newRow("Offer after a catch")
        << u"Offer after a catch"_s << QList<bool>{false, true, true, true, true} << false;
    QTest::newRow("Hunt") << u"Hunt"_s << QList<bool>{false, true, true, true, true} << true;
    // After winning no button takes a press, and the way on is through the list of shareholders.
    QTest::newRow("Won") << u"Won"_s << QList<bool>{false, false, false, false, false} << false;
    // Failing leaves only the rally and the reset. The market stays shut, so no new offer can be
    // had on this screen.
    QTest::newRow("Failed") << u"Failed"_s << QList<bool>{false, true, false, false, true} << false;
}

void Form6Test::statesEnableTheirButtons() {
    QFETCH(QString, state);
    QFETCH(QList<bool>, enabled);
    QFETCH(bool, hunting);
    TestGame t;
    Hunt h(t);
    h.open();
    const Offer offer{u"1 000"_s, investors[3]};
    // Hunt is the Offer state with one more press, which is made after this chain.
    if (state == u"Offer"_s || state == u"Hunt"_s) {
        h.goToMarket(offer);
    } else if (state == u"Offer after letting go"_s) {
        h.goToMarket(offer);
        // A hunt is begun first so that letting go has one to end. The row expects the same
        // buttons as a plain offer and no bag.
        h.startHunt();
        h.letGo({u"5"_s, investors[8]});
    } else if (state == u"Offer after a catch"_s) {
        h.goToMarket(offer);
        h.huntAndCatch(Offer{u"5"_s, investors[8]});
    } else if (state == u"Won"_s) {
        h.win();
    } else if (state == u"Failed"_s) {
        h.leaveOneInvestor();
        // With a single investor left, pressing the hunt button is itself the failure, and no bag
        // appears.
        h.startHunt();
    }
    if (state == u"Hunt"_s)
        h.startHunt();
    QVERIFY(t.shell().isOpen(ScreenId::Form6));
    QCOMPARE(h.enabledButtons(), enabled);
    QCOMPARE(h.hunting(), hunting);
    QCOMPARE(h.view.shareholderList()->isVisible(), state == u"Won"_s);
    // No underruns means the screen drew no more than was scripted, and nothing remaining means it
    // drew no less. Together they fix the exact number of draws on the way to the state.
    QCOMPARE(t.random().underruns(), 0);
    QCOMPARE(t.random().remaining(), 0);
}

void Form6Test::marketOffersAnAmountThenAnInvestor() {
    TestGame t;
    Hunt h(t);
    h.open();
    // Scripted directly and not through goToMarket, because this test proves what scriptOffer
    // takes for granted: first the amount over 21, then the investor over 20. Position 20 is the
    // last amount and position 3 is "Газпром ".
    t.random().script({pickValue(20, 21), pickValue(3, 20)});
    leftClick(h.view.market());
    QCOMPARE(t.random().log(), (QStringList{u"seed"_s, u"draw"_s, u"draw"_s}));
    QCOMPARE(h.view.amounts()->shownText(), u"50 000 000"_s);
    QCOMPARE(h.view.amounts()->selectedIndex(), 20);
    QCOMPARE(h.view.investors()->shownText(), u"Газпром "_s);
    QCOMPARE(h.view.investors()->selectedIndex(), 3);
    QCOMPARE(h.view.investors()->entryCount(), 20); // an offer removes nobody
    QVERIFY(!h.hunting());
}

void Form6Test::lettingGoKeepsTheInvestorForTheNextOffer() {
    TestGame t;
    Hunt h(t);
    h.open();
    const Offer offer{u"300 000"_s, investors[12]};
    h.goToMarket(offer);
    h.startHunt();
    h.jump(13);
    h.letGo(offer); // the same investor with the same amount, at once
    QVERIFY(!h.view.bagTimer()->isOn());
    QVERIFY(!h.view.bag()->isVisible());
    QCOMPARE(h.view.investors()->entries(), investors);
    QCOMPARE(h.view.amounts()->shownText(), offer.amount);
    QCOMPARE(h.view.investors()->shownText(), offer.investor);
    QCOMPARE(h.view.capital()->text(), u"0"_s);
    QCOMPARE(h.view.shareholders()->entryCount(), 0);
    // Two draws for the first offer, one for the jump and two for the offer after letting go.
    QCOMPARE(t.random().draws(), 5);
    QCOMPARE(t.random().underruns(), 0);
}

void Form6Test::huntPressedAgainChangesNothing() {
    TestGame t;
    Hunt h(t);
    h.open();
    h.goToMarket({u"500"_s, investors[0]});
    h.startHunt();
    QCOMPARE(h.bagPlace(), cellPlace(240, 240)); // the first hunt shows the bag where it stands
    // Cell 9 lies in column 9 % 6 = 3 and row 9 / 5 = 1, which is 2510, 895 in twips. The second
    // press must leave the bag there.
    h.jump(9);
    // Counted just before the second press, so that the comparison below covers that press alone.
    const int draws = t.random().draws();
    h.startHunt();
    QVERIFY(h.hunting());
    QCOMPARE(h.bagPlace(), cellPlace(2510, 895));
    QCOMPARE(h.view.bagTimer()->interval(), 600);
    QCOMPARE(t.random().draws(), draws);
    QCOMPARE(h.view.investors()->entryCount(), 20);
}

void Form6Test::bagJumpsOnlyIntoTheThirtyCellsOfTheField() {
    TestGame t;
    Hunt h(t);
    h.open();
    h.goToMarket({u"10 000"_s, investors[5]});
    h.startHunt();
    // Columns stand 770 twips apart and rows 695. The bag is 480 wide and high, so the farthest
    // cell ends at 4050 + 480 = 4530 and 3675 + 480 = 4155, inside the 4575 and 4215 where Shape1
    // ends.
    const int tops[] = {200, 895, 1590, 2285, 2980, 3675};
    const int lefts[] = {200, 970, 1740, 2510, 3280, 4050};
    const QWidget *field = HuntView(t).field();
    QSet<QPoint> reached;
    for (int n = 0; n < 30; ++n) {
        h.jump(n);
        // The column comes from n % 6 but the row from n / 5, so the columns slip by one with each
        // row: 0 to 4 fill row 0 from column 0, while 5 to 9 fill row 1 in columns 5, 0, 1, 2, 3.
        QCOMPARE(h.bagPlace(), cellPlace(lefts[n % 6], tops[n / 5]));
        QVERIFY(field->geometry().contains(h.view.bag()->geometry()));
        QVERIFY(h.hunting());
        reached.insert(h.bagPlace());
    }
    // Thirty different places mean that no two numbers share a cell, also after conversion to
    // pixels.
    QCOMPARE(reached.size(), 30);
    // Six rows of six columns make 36 places, and each row has only five numbers, so one place per
    // row is never reached. In row k it is column 5 - k: column 5 in row 0, column 4 in row 1,
    // column 0 in row 5.
    for (int k = 0; k < 6; ++k)
        QVERIFY2(!reached.contains(cellPlace(lefts[5 - k], tops[k])),
                 qPrintable(u"row %1"_s.arg(k)));
    QCOMPARE(t.random().underruns(), 0);
}

void Form6Test::tickSetsTheIntervalFromTheOfferedAmount_data() {
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("interval");
    QTest::newRow("1") << u"1"_s << 700;
    QTest::newRow("10") << u"10"_s << 700;
    // The amount has to match as a whole. A comparison of beginnings would take "100" for "10" and
    // slow the bag to 700.
    QTest::newRow("100 is no 10") << u"100"_s << 600;
    QTest::newRow("10 000 000") << u"10 000 000"_s << 600;
    // The fast interval starts between the neighbouring rows: 10 000 000 still gives 600 and 20
    // 000 000 gives 380.
    QTest::newRow("20 000 000") << u"20 000 000"_s << 380;
    QTest::newRow("50 000 000") << u"50 000 000"_s << 380;
}

void Form6Test::tickSetsTheIntervalFromTheOfferedAmount() {
    QFETCH(QString, amount);
    QFETCH(int, interval);
    TestGame t;
    Hunt h(t);
    h.open();
    h.goToMarket({amount, investors[7]});
    h.startHunt();
    QCOMPARE(h.view.bagTimer()->interval(), 600); // set at the tick, not at the offer
    h.jump(0);
    QCOMPARE(h.view.bagTimer()->interval(), interval);
    QVERIFY(h.view.bagTimer()->isOn());
}

void Form6Test::firstJumpWaits600AndTheLastTickOfAHuntGovernsTheNext() {
    TestGame t;
    Hunt h(t);
    h.open();
    h.goToMarket({u"50 000 000"_s, investors[1]});
    h.startHunt();
    QVERIFY(h.view.bagTimer()->isOn());
    QCOMPARE(h.view.bagTimer()->interval(), 600);
    // Cell 3 is column 3 % 6 = 3 of row 3 / 5 = 0, so the bag stops at 2510, 200, and the tick
    // sets 380 for the $ 50 000 000 on offer.
    h.jump(3);
    QCOMPARE(h.view.bagTimer()->interval(), 380);
    h.catchBag(Offer{u"1"_s, investors[2]});
    h.startHunt();
    QCOMPARE(h.bagPlace(), cellPlace(2510, 200)); // where the last jump of the last hunt left it
    QCOMPARE(h.view.bagTimer()->interval(), 380); // the first jump of $ 1 still comes fast
    h.jump(4);
    QCOMPARE(h.view.bagTimer()->interval(), 700);
    // Neither this offer of 40 000 000 nor the hunt after it touches the interval, so the 700 set
    // by the last tick under $ 1 is still in force until the bag jumps again.
    h.letGo({u"40 000 000"_s, investors[2]});
    h.startHunt();
    QCOMPARE(h.view.bagTimer()->interval(), 700);
    QCOMPARE(t.random().underruns(), 0);
}

void Form6Test::leftClickOnTheBagCatchesItAndMakesTheNextOffer() {
    TestGame t;
    Hunt h(t);
    h.open();
    const Offer caught{u"1 000"_s, u"Газпром "_s};
    const Offer next{u"5 000 000"_s, u"Шпаковский "_s};
    h.goToMarket(caught);
    h.startHunt();
    h.jump(11);
    h.catchBag(next);
    // The capital is shown as a plain number, without the digit grouping that the offered amount
    // has.
    QCOMPARE(h.view.capital()->text(), u"1000"_s);
    QCOMPARE(h.view.shareholders()->entries(), QStringList{u"Газпром - $ 1 000"_s});
    // The list that appears on winning is filled catch by catch while still hidden, together with
    // the combo box of shareholders.
    QCOMPARE(h.view.shareholderList()->entries(),
             listHeading + QStringList{u"Газпром - $ 1 000"_s});
    // Exactly the caught investor leaves, and the order of the others stays as it was.
    QStringList left = investors;
    left.removeOne(caught.investor);
    QCOMPARE(h.view.investors()->entries(), left);
    QCOMPARE(h.view.amounts()->shownText(), next.amount);
    QCOMPARE(h.view.investors()->shownText(), next.investor);
    QVERIFY(!h.view.bagTimer()->isOn());
    QVERIFY(!h.view.bag()->isVisible());
    QVERIFY(!h.view.shareholderList()->isVisible());
    QCOMPARE(t.random().draws(), 5); // offer, jump, and the new offer by "А ну его нафиг !"
    QCOMPARE(t.random().underruns(), 0);
}

void Form6Test::otherMouseButtonsDoNotCatchTheBag_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void Form6Test::otherMouseButtonsDoNotCatchTheBag() {
    QFETCH(Qt::MouseButton, button);
    TestGame t;
    Hunt h(t);
    h.open();
    h.goToMarket({u"50 000"_s, investors[6]});
    h.startHunt();
    h.jump(20);
    mouseClick(h.view.bag(), button);
    QCOMPARE(h.view.capital()->text(), u"0"_s);
    QVERIFY(h.hunting());
    QCOMPARE(h.view.investors()->entryCount(), 20);
    QCOMPARE(h.view.shareholders()->entryCount(), 0);
    // Two draws for the offer and one for the jump. A catch would have added two more for the next
    // offer.
    QCOMPARE(t.random().draws(), 3);
}

void Form6Test::goingPastTheSumNeedsAResetAndCaughtInvestorsStayOut() {
    TestGame t;
    Hunt h(t);
    h.open();
    // Three times 40 000 000 is already past the goal, and the fourth catch shows that the hunt
    // still goes on: 120 000 000 + 1 = 120 000 001.
    const QList<Offer> past = {{u"40 000 000"_s, investors[0]},
                               {u"40 000 000"_s, investors[10]},
                               {u"40 000 000"_s, investors[19]},
                               {u"1"_s, investors[5]}};
    h.catchInTurn(past, Offer{u"50 000 000"_s, investors[3]});
    QCOMPARE(h.view.capital()->text(), u"120000001"_s); // accepted past the sum, and still adding
    QVERIFY(!h.view.shareholderList()->isVisible());
    QVERIFY(h.view.reset()->isEnabled());

    leftClick(h.view.reset());
    QCOMPARE(h.view.capital()->text(), u"0"_s);
    QCOMPARE(h.view.shareholders()->entryCount(), 0);
    QCOMPARE(h.view.shareholderList()->entries(), listHeading);
    // The reset clears the money and the shareholders but returns none of the four caught
    // investors: 20 - 4 = 16.
    QCOMPARE(h.view.investors()->entryCount(), 16);
    QCOMPARE(h.view.investors()->shownText(), investors[3]); // the offer stands

    // The standing offer of investors[3] is caught first and the one scripted here second, which
    // makes 50 000 000 + 50 000 000 from a capital of 0.
    h.huntAndCatch(Offer{u"50 000 000"_s, investors[15]});
    h.huntAndCatch(std::nullopt);
    QVERIFY(t.shell().isOpen(ScreenId::Form6));
    QCOMPARE(h.view.capital()->text(), u"100000000"_s);
    QVERIFY(h.view.shareholderList()->isVisible());
    // Only the two catches made after the reset are listed. The four before it must leave no
    // trace.
    const QStringList wonList = listHeading +
                                QStringList{entryOf({u"50 000 000"_s, investors[3]}),
                                            entryOf({u"50 000 000"_s, investors[15]})} +
                                wonLines;
    QCOMPARE(h.view.shareholderList()->entries(), wonList);
    // Six investors are gone by now, the four from before the reset and the two who made the sum.
    QStringList left = investors;
    for (const Offer &offer : past)
        left.removeOne(offer.investor);
    left.removeOne(investors[3]);
    left.removeOne(investors[15]);
    QCOMPARE(h.view.investors()->entries(), left);
    QCOMPARE(t.random().underruns(), 0);
    QCOMPARE(t.random().remaining(), 0);
}

void Form6Test::resetDuringAHuntLeavesTheBagJumping() {
    TestGame t;
    Hunt h(t);
    h.open();
    const Offer second{u"500"_s, investors[17]};
    h.goToMarket({u"1 000 000"_s, investors[2]});
    // A catch before the reset gives it something to clear: $ 1 000 000 and one shareholder.
    h.huntAndCatch(second);
    QCOMPARE(h.view.capital()->text(), u"1000000"_s);
    h.startHunt();
    h.jump(1);
    leftClick(h.view.reset());
    QCOMPARE(h.view.capital()->text(), u"0"_s);
    QCOMPARE(h.view.shareholders()->entryCount(), 0);
    QCOMPARE(h.view.shareholderList()->entries(), listHeading);
    QVERIFY(h.hunting());
    QCOMPARE(h.view.amounts()->shownText(), second.amount);
    QCOMPARE(h.view.investors()->shownText(), second.investor);
    QCOMPARE(h.view.investors()->entryCount(), 19); // the reset gives nobody back
    QCOMPARE(h.enabledButtons(), (QList<bool>{false, true, true, true, true}));
    // The bag can still be moved and caught after the reset. Cell 28 is column 28 % 6 = 4 and row
    // 28 / 5 = 5, so 3280, 3675.
    h.jump(28);
    QCOMPARE(h.bagPlace(), cellPlace(3280, 3675));
    h.catchBag(Offer{u"5"_s, investors[0]});
    // The sum starts again from 0: the 1 000 000 caught before the reset is not in it.
    QCOMPARE(h.view.capital()->text(), u"500"_s);
    QCOMPARE(h.view.shareholders()->entries(), QStringList{entryOf(second)});
    QCOMPARE(h.view.shareholderList()->entries(), listHeading + QStringList{entryOf(second)});
    QCOMPARE(t.random().underruns(), 0);
}

void Form6Test::lastInvestorIsOfferedAgainAndTheHuntThenFails() {
    TestGame t;
    Hunt h(t);
    h.open();
    h.leaveOneInvestor();
    QCOMPARE(h.view.capital()->text(), u"19"_s);
    QCOMPARE(h.view.investors()->entries(), QStringList{investors[19]});
    QCOMPARE(h.view.amounts()->shownText(), u"5"_s);
    // With one investor left, letting go can only offer the same one again, while the amount still
    // changes. The investor draw is made all the same, over a list of one.
    for (const QString &amount : {u"1 000"_s, u"50 000 000"_s}) {
        h.letGo({amount, investors[19]});
        QCOMPARE(h.view.investors()->shownText(), investors[19]);
        QCOMPARE(h.view.amounts()->shownText(), amount);
    }
    const int draws = t.random().draws();
    // Failure comes at this press and not at the nineteenth catch: until then the 19 dollars and
    // the shareholders are still there.
    h.startHunt();
    QCOMPARE(t.random().draws(), draws); // the refused hunt draws nothing
    QCOMPARE(h.view.capital()->text(), u"0"_s);
    QCOMPARE(h.view.shareholders()->entryCount(), 0);
    QCOMPARE(h.view.shareholderList()->entries(), listHeading);
    QVERIFY(!h.view.shareholderList()->isVisible());
    // The offer is withdrawn by clearing the choice, while the entries of both lists stay, as the
    // next two checks show.
    for (ComboBox *combo : {h.view.amounts(), h.view.investors()}) {
        QCOMPARE(combo->shownText(), QString());
        QCOMPARE(combo->selectedIndex(), -1);
    }
    QCOMPARE(h.view.amounts()->entries(), amounts);
    QCOMPARE(h.view.investors()->entries(), QStringList{investors[19]}); // the last investor stays
    QCOMPARE(h.enabledButtons(), (QList<bool>{false, true, false, false, true}));
    QVERIFY(!h.view.bagTimer()->isOn());
    QVERIFY(!h.view.bag()->isVisible());
    QCOMPARE(t.random().underruns(), 0);
    QCOMPARE(t.random().remaining(), 0);

    leftClick(h.view.reset()); // the reset still works, and changes nothing more
    QCOMPARE(h.view.shareholderList()->entries(), listHeading);
    QCOMPARE(h.enabledButtons(), (QList<bool>{false, true, false, false, true}));
}

void Form6Test::nineteenthCatchThatMakesTheSumWins() {
    TestGame t;
    Hunt h(t);
    h.open();
    QList<Offer> offers;
    // Investors 19 down to 2 give 18 * 5 000 000 = 90 000 000, and investors[0] adds the last 10
    // 000 000. The sum is made by the same catch that leaves a single investor, and that must
    // count as winning.
    for (int i = 0; i < 18; ++i)
        offers << Offer{u"5 000 000"_s, investors[19 - i]};
    offers << Offer{u"10 000 000"_s, investors[0]};
    h.catchInTurn(offers);
    QVERIFY(t.shell().isOpen(ScreenId::Form6));
    QCOMPARE(h.view.capital()->text(), u"100000000"_s);
    QCOMPARE(h.view.investors()->entries(), QStringList{investors[1]});
    QVERIFY(h.view.shareholderList()->isVisible());
    // Two lines of heading, nineteen shareholders and five closing lines.
    QCOMPARE(h.view.shareholderList()->entryCount(), 2 + 19 + 5);
    QCOMPARE(h.enabledButtons(), (QList<bool>{false, false, false, false, false}));
    QVERIFY(t.shell().isOpen(ScreenId::Form6));
    QCOMPARE(t.random().underruns(), 0);
    QCOMPARE(t.random().remaining(), 0);
}

void Form6Test::wonListsShareholdersInCatchingOrderAndAlphabetically() {
    TestGame t;
    Hunt h(t);
    h.open();
    // The amounts add up to 100 000 000 only with the fourth catch. The names are caught out of
    // alphabetical order, so that the two lists below must differ.
    const QList<Offer> offers = {{u"40 000 000"_s, u"Шпаковский "_s},
                                 {u"30 000 000"_s, u"Барни Уэзерби "_s},
                                 {u"20 000 000"_s, u"Лукойл-гарант "_s},
                                 {u"10 000 000"_s, u"Лукойл "_s}};
    h.catchInTurn(offers);
    QVERIFY(t.shell().isOpen(ScreenId::Form6));
    QCOMPARE(h.view.capital()->text(), u"100000000"_s);
    const QStringList inCatchingOrder =
        listHeading +
        QStringList{u"Шпаковский - $ 40 000 000"_s, u"Барни Уэзерби - $ 30 000 000"_s,
                    u"Лукойл-гарант - $ 20 000 000"_s, u"Лукойл - $ 10 000 000"_s} +
        wonLines;
    QCOMPARE(h.view.shareholderList()->entries(), inCatchingOrder);
    // The combo box sorts its entries. "Лукойл" and "Лукойл-гарант" share their beginning, so
    // their order hangs on the next character, where the space has to come before the hyphen.
    QCOMPARE(h.view.shareholders()->entries(),
             (QStringList{u"Барни Уэзерби - $ 30 000 000"_s, u"Лукойл - $ 10 000 000"_s,
                          u"Лукойл-гарант - $ 20 000 000"_s, u"Шпаковский - $ 40 000 000"_s}));
    QVERIFY(h.view.shareholderList()->isVisible());
    for (ComboBox *combo : {h.view.amounts(), h.view.investors()}) {
        QCOMPARE(combo->shownText(), QString());
        QCOMPARE(combo->selectedIndex(), -1);
    }
    QCOMPARE(h.view.investors()->entryCount(), 16);
    QCOMPARE(h.enabledButtons(), (QList<bool>{false, false, false, false, false}));
    QVERIFY(!h.view.bagTimer()->isOn());
    QVERIFY(!h.view.bag()->isVisible());
    // Winning alone does not change the screen: the licence chase opens only on a choice in the
    // list.
    QVERIFY(!t.shell().isOpen(ScreenId::Form3));
    QCOMPARE(t.random().underruns(), 0);
}

void Form6Test::clickOnAnyListEntryLeadsToTheLicenceChase_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("listHeading") << 0;
    QTest::newRow("blank under the listHeading") << 1;
    QTest::newRow("shareholder") << 2;
    // Two heading lines, two shareholders and five closing lines make nine entries, so row 8 is
    // the last one.
    QTest::newRow("click here") << 8;
}

void Form6Test::clickOnAnyListEntryLeadsToTheLicenceChase() {
    QFETCH(int, row);
    TestGame t;
    Hunt h(t);
    h.open();
    h.win();
    QVERIFY(t.shell().isOpen(ScreenId::Form6));
    // Taken before the click, because the window may be destroyed by it. The QPointer then turns
    // null and does not dangle, and the check below accepts a window that is either gone or
    // closed.
    QPointer<ScreenWindow> form6 = h.view.window();
    ListBox *list = h.view.shareholderList();
    QCOMPARE(list->entryCount(), 9);
    // The row has to be scrolled into view first, or the middle of its rectangle could lie outside
    // the viewport and the click would miss it.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    QVERIFY(t.shell().isOpen(ScreenId::Form3));
    QVERIFY(!t.shell().isOpen(ScreenId::Form6));
    QVERIFY(form6.isNull() || form6->isClosed());
    QCOMPARE(t.programEnds(), 0);
}

void Form6Test::focusArrivingAtTheWonListIsNoChoice() {
    TestGame t;
    Hunt h(t);
    h.open();
    // The steps of win() are written out here because the focus has to be checked between starting
    // the last hunt and the catch.
    h.goToMarket({u"50 000 000"_s, investors[4]});
    h.huntAndCatch(Offer{u"50 000 000"_s, investors[9]});
    h.startHunt();
    QVERIFY(h.view.hunt()->hasFocus()); // clicked last, and disabled by the winning catch
    h.jump(0);
    h.catchBag(std::nullopt);
    // The focus leaves the disabled buttons for the list that has just appeared.
    QVERIFY(t.shell().isOpen(ScreenId::Form6));
    // Focus coming to a list can give it a current row without any choice by the player. The
    // screen must still be Form6 at this point, and only the key press below may lead on.
    QVERIFY(h.view.shareholderList()->hasFocus());
    keyClick(h.view.shareholderList(), Qt::Key_Down); // choosing by keys is a click
    QVERIFY(t.shell().isOpen(ScreenId::Form3));
    QVERIFY(!t.shell().isOpen(ScreenId::Form6));
}

void Form6Test::rallyButtonLeadsToTheRally() {
    TestGame t;
    Hunt h(t);
    h.open();
    leftClick(h.view.rally());
    QVERIFY(t.shell().isOpen(ScreenId::Form5));
    QVERIFY(!t.shell().isOpen(ScreenId::Form6));
    QCOMPARE(t.programEnds(), 0);
}

void Form6Test::reopeningThroughTheRallyBringsEveryInvestorBack() {
    TestGame t;
    Hunt h(t);
    h.open();
    h.goToMarket({u"50 000 000"_s, investors[13]});
    h.huntAndCatch(Offer{u"20 000 000"_s, investors[14]});
    h.huntAndCatch(Offer{u"1"_s, investors[0]});
    // The last tick was made under the offer of 20 000 000. The interval is therefore off its
    // initial 600, and the check after reopening can tell a fresh load from a kept window.
    QCOMPARE(h.view.bagTimer()->interval(), 380);
    QPointer<ScreenWindow> first = h.view.window();
    leftClick(h.view.rally());
    // Deletion of a closed window may wait for the event loop, so it is forced here. The null
    // pointer then proves that the old window is gone and that the next one is built anew.
    TestGame::flushDeletes();
    QVERIFY(first.isNull());

    // The rally screen's way back into the contest.
    t.shell().openScreen(ScreenId::Form6);
    // Closed only after Form6 is open again, so that a screen is open throughout. The count of
    // program ends must stay at 0.
    t.shell().closeScreen(ScreenId::Form5);
    QVERIFY(h.view.window() != nullptr);
    // One seed for each load of the screen.
    QCOMPARE(t.random().seeds(), 2);
    QCOMPARE(h.view.investors()->entries(), investors);
    QCOMPARE(h.view.capital()->text(), u"0"_s);
    QCOMPARE(h.view.shareholders()->entryCount(), 0);
    QCOMPARE(h.view.shareholderList()->entries(), listHeading);
    QCOMPARE(h.view.bagTimer()->interval(), 600);
    // The same buttons as in the Start row: the market is open again and there is no offer to hunt
    // or refuse.
    QCOMPARE(h.enabledButtons(), (QList<bool>{true, true, false, false, true}));
    QCOMPARE(h.view.amounts()->shownText(), QString());
    QCOMPARE(h.view.investors()->shownText(), QString());
    QCOMPARE(t.programEnds(), 0);
    QCOMPARE(t.random().underruns(), 0);
}

// Supplies main() with an application object for the widgets and runs the slots. The generated moc
// code is included below it because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_MAIN(Form6Test)
#include "tst_form6.moc"
