// The investor hunt: every action in the order of its steps; the controls hold the game.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form6.h"

#include "announcement.h"
#include "huntrules.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Used by the two longer labels, the instructions and the offer caption.
const DesignFont sansSerif975{u"MS Sans Serif"_s, 9.75, false};

// Two blanks stand between "Вам" and "инвестора".
const QString instructionsText =
    u"Вы не можете быть допущены к конкурсу без средств. Так что ловите инвесторов ! "
    u"Нажмите кнопку \"Выйти на рынок...\". Вам будет предложен инвестор и сумма "
    u"инвестиции. Вы можете пропустить неугодного Вам  инвестора нажатием кнопки \"Ну его "
    u"нафиг!\" или начать охоту, нажав кнопку \"В бой!\". Ваше дело - щёлкнуть по мешку "
    u"мышкой. Если мешок пойман, содержащаяся в нём сумма приплюсуется в окошке "
    u"\"капитализация\". Нужно набрать точно $ 100 000 000 - НЕ БОЛЬШЕ и НЕ МЕНЬШЕ! "
    u"Наберёте - идёте на конкурс. Превысите сумму - придётся нажать кнопку \"Сброс\" и "
    u"собирать денежки заново, причём каждый инвестор может профинансировать вас только "
    u"ОДИН раз, после чего его имя перемещается в список акционеров. Если же в списке "
    u"останется лишь один инвестор, а требуемая сумма так и не набрана, то и акционеры, и "
    u"деньги покинут Вас. Это провал, и уж тогда - добро пожаловать на митинг в защиту "
    u"свободы слова !"_s;

// The capital is kept as the text of m_capital and compared as text, so both constants must look
// the way writeWholeNumber() writes numbers: plain digits. "100 000 000" with blanks would not
// match a full capital.
const QString capitalZero = u"0"_s;
const QString capitalComplete = u"100000000"_s;

} // namespace

// C++ initializes members in the order form6.h declares them, whatever the order of this list.
// m_capital and m_shareholders must stay declared before their captions, which take them through
// captionOf; otherwise the captions would read pointers not yet set.
Form6::Form6(ScreenHost &host)
    : ScreenWindow(host, ScreenId::Form6),
      m_field(makeOutline(this, "Shape1", {120, 120, 4455, 4095}, u"поле охоты"_s)),
      m_bag(makeImage(this, {.name = "Image1",
                             .asset = u"money-bag"_s,
                             .pictureSize = {32, 32},
                             .place = {240, 240, 480, 480},
                             .accessibleName = u"мешок с деньгами"_s,
                             .accessibleDescription = u"ловится только мышкой: щёлкните по "
                                                      u"мешку, пока он на поле"_s})),
      m_shareholderList(makeList(this, {.name = "List1",
                                        .place = {240, 240, 2775, 3765},
                                        .accessibleName = u"список акционеров"_s})),
      m_instructions(makeLabel(this, {.name = "Label1",
                                      .text = instructionsText,
                                      .place = {4680, 120, 5295, 4335},
                                      .font = sansSerif975})),
      m_capital(makeText(this, {.name = "Text1",
                                .text = capitalZero,
                                .place = {120, 4320, 2175, 285},
                                .locked = true,
                                .align = Qt::AlignHCenter})),
      m_capitalCaption(makeLabel(this, {.name = "Label2",
                                        .text = u"капитализация, $"_s,
                                        .place = {120, 4680, 2175, 255},
                                        .align = Qt::AlignHCenter,
                                        .captionOf = m_capital})),
      m_shareholders(makeCombo(
          this,
          {.name = "Combo3", .place = {120, 4920, 2175, 315}, .sorted = true, .locked = true})),
      m_shareholdersCaption(makeLabel(this, {.name = "Label5",
                                             .text = u"акционеры"_s,
                                             .place = {120, 5280, 2175, 255},
                                             .align = Qt::AlignHCenter,
                                             .captionOf = m_shareholders})),
      m_reset(makeButton(
          this, {.name = "Command5", .caption = u"сброс"_s, .place = {120, 5550, 2175, 225}})),
      m_investors(makeCombo(this, {.name = "Combo2",
                                   .place = {2520, 4320, 2055, 315},
                                   .sorted = true,
                                   .locked = true,
                                   .entries = investor_hunt::investorTexts(),
                                   .accessibleName = u"инвестор"_s})),
      m_amounts(makeCombo(this, {.name = "Combo1",
                                 .place = {2520, 4920, 2055, 315},
                                 .sorted = false,
                                 .locked = true,
                                 .entries = investor_hunt::amountTexts(),
                                 .accessibleName = u"инвестиция, $"_s})),
      m_offerCaption(makeLabel(this, {.name = "Label4",
                                      .text = u"инвестор и его инвестиция, $"_s,
                                      .place = {2520, 5280, 1935, 495},
                                      .font = sansSerif975,
                                      .align = Qt::AlignHCenter})),
      m_hunt(makeButton(
          this, {.name = "Command3", .caption = u"В бой !"_s, .place = {4800, 4560, 1575, 495}})),
      m_letGo(makeButton(this, {.name = "Command4",
                                .caption = u"А ну его нафиг !"_s,
                                .place = {4800, 5280, 1575, 495}})),
      m_market(makeButton(this, {.name = "Command1",
                                 .caption = u"Выйти на рынок и ловить инвесторов"_s,
                                 .place = {6600, 4560, 3375, 495}})),
      m_rally(makeButton(this, {.name = "Command2",
                                .caption = u"Выйти на площадь и митинговать"_s,
                                .place = {6600, 5280, 3375, 495},
                                .leavesScreen = true})),
      m_bagTimer(makeTimer(this, "Timer1", 600)) {
    // The list fills up unseen during the hunt, and catchBag() shows it when the capital is
    // complete.
    m_shareholderList->hide();
    ::setTabOrder({m_market, m_hunt, m_letGo, m_rally, m_reset, m_shareholderList});

    connect(m_market, &PushButton::activated, this, &Form6::goToMarket);
    connect(m_rally, &PushButton::activated, this, &Form6::goToRally);
    connect(m_hunt, &PushButton::activated, this, &Form6::startHunt);
    connect(m_letGo, &PushButton::activated, this, &Form6::letInvestorGo);
    connect(m_reset, &PushButton::activated, this, &Form6::resetCapital);
    connect(m_bagTimer, &Timer::ticked, this, &Form6::moveBag);
    connect(m_bag, &ImageBox::clicked, this, &Form6::catchBag);
    // A click on any entry, the heading and the blank lines included, goes on to the licence
    // chase.
    connect(m_shareholderList, &ListBox::entryClicked, this, &Form6::goToLicenceChase);
}

// Opens with the market button as the way into the hunt: without an offer there is neither an
// amount nor an investor for a catch to use, so the other two buttons wait for goToMarket().
void Form6::load() {
    random().reseedFromClock();
    m_hunt->setEnabled(false);
    m_letGo->setEnabled(false);
    m_bagTimer->setOn(false);
    m_bag->hide();
    addListHeading();
}

// The heading and one blank line stand above the shareholders. The list must be empty when this
// runs, as on opening or after resetCapital() has cleared it, or the heading would appear twice.
void Form6::addListHeading() {
    m_shareholderList->addEntry(u"Вот Ваши акционеры:"_s);
    m_shareholderList->addEntry(u" "_s);
}

// Draws a new amount and investor for goToMarket() and letInvestorGo(). The investor list does not
// run empty: each catch removes one entry, and startHunt() refuses to hunt the last. An investor
// merely let go stays in the list and can come up again.
void Form6::makeOffer() {
    const QString investorBefore = m_investors->shownText();
    const QString amountBefore = m_amounts->shownText();
    // The amount first, then the investor, over the investors still free.
    m_amounts->setSelectedIndex(random().randomPick(m_amounts->entryCount()));
    m_investors->setSelectedIndex(random().randomPick(m_investors->entryCount()));
    // What the offer shows anew: an investor offered again, or the same amount, is no news.
    if (m_investors->shownText() != investorBefore)
        announce(this, m_investors->shownText());
    if (m_amounts->shownText() != amountBefore)
        announce(this, m_amounts->shownText());
}

// The offer is made before the two buttons are enabled, so a hunt has an amount and an investor
// from the start.
void Form6::goToMarket() {
    makeOffer();
    m_market->setEnabled(false); // one way onto the market per opening
    m_hunt->setEnabled(true);
    m_letGo->setEnabled(true);
}

// This way out stays open until the contest is won. After a failed hunt it is the way on, since
// the market, hunt and let-go buttons are then all disabled.
void Form6::goToRally() {
    passTo(ScreenId::Form5);
}

// Starts the bag jumping for the investor on offer, or ends the contest when only one is left. Of
// the 20 investors, then, at most 19 can be caught.
void Form6::startHunt() {
    if (m_investors->entryCount() == 1) {
        // The last investor is never hunted: the contest fails and everything collected goes.
        m_hunt->setEnabled(false);
        m_letGo->setEnabled(false);
        // Runs resetCapital(), which clears the capital and both shareholder lists. The screen may
        // be closed by the time it returns, so that is checked before the controls are touched
        // again.
        m_reset->pressFromCode();
        if (isClosed())
            return;
        m_capital->setText(capitalZero);
        // Clears the offer from view; no new one follows, because both buttons that work on it are
        // disabled.
        m_amounts->setShownText(QString());
        m_investors->setShownText(QString());
        return;
    }
    m_bagTimer->setOn(true); // with the interval the last tick left, 600 on a fresh opening
    // The bag appears where it last stood, or at its starting place of 240, 240 in the first hunt,
    // and stays there until the first tick.
    m_bag->show();
    announce(this, m_bag->accessibleName());
}

// Ends the hunt and makes the next offer, but does not start a new hunt; that takes another press
// of the hunt button. catchBag() comes here too, by pressing the button from code.
void Form6::letInvestorGo() {
    m_bagTimer->setOn(false);
    m_bag->hide();
    makeOffer();
}

void Form6::resetCapital() {
    // Compared before the capital is overwritten, so a reset at zero announces nothing.
    const bool capitalChanges = m_capital->text() != capitalZero;
    // Caught investors stay caught; the hunt and the offer go on untouched.
    m_capital->setText(capitalZero);
    m_shareholderList->removeAll();
    m_shareholders->removeAll();
    addListHeading();
    if (capitalChanges)
        announce(this, m_capital->text());
}

// For a draw of 17 the column is 17 % 6 = 5 and the row 17 / 5 = 3, so the bag goes to left 4050,
// top 2285. The farthest edges, 4050 + 480 = 4530 and 3675 + 480 = 4155, stay inside the field,
// which ends at 4575 and 4215. A draw of 30 would give top 4370, below the field.
void Form6::moveBag() {
    const QPoint cell = investor_hunt::bagCell(random().randomPick(30));
    m_bag->move(twips::point(cell.x(), cell.y()));
    // Takes effect from the next jump on. On a fresh opening the first jump comes after 600 ms,
    // and only the later ones follow the offered amount.
    m_bagTimer->setInterval(investor_hunt::jumpInterval(m_amounts->shownText()));
}

// Books the catch, then either moves on to the next offer or closes the contest as won. Everything
// that reads the offer comes before the let-go press, which replaces it.
void Form6::catchBag() {
    m_capital->setText(investor_hunt::addToCapital(m_capital->text(), m_amounts->shownText()));
    m_bagTimer->setOn(false);
    m_bag->hide();
    // One text serves both the box and the hidden list, made while the caught investor is still
    // the one on offer.
    const QString entry =
        investor_hunt::shareholderEntry(m_investors->shownText(), m_amounts->shownText());
    m_shareholders->addEntry(entry);
    m_shareholderList->addEntry(entry);
    // Only the investor is used up; the amounts stay complete and can be offered again.
    m_investors->removeEntry(m_investors->selectedIndex());
    // Announced before the next offer is made, so the new capital comes ahead of the new investor
    // and amount.
    announce(this, m_capital->text());

    // Only an exact match wins. A capital of 110000000 also takes this branch: the offers go on,
    // and the player has to press the reset button to start again from 0.
    if (m_capital->text() != capitalComplete) {
        m_letGo->pressFromCode(); // the next offer, from the investors left
        return;
    }
    // These lines follow the heading and the shareholders; the blank entries set the
    // congratulation apart.
    const QStringList winLines = {u" "_s, u"Поздравляю, вы собрали"_s, u"$ 100 000 000 !"_s, u" "_s,
                                  u"КЛИКНИТЕ ЗДЕСЬ !"_s};
    for (const QString &line : winLines)
        m_shareholderList->addEntry(line);
    m_shareholderList->show();
    // The list is read as it appears, before any key can choose one of its entries (which leaves
    // the screen): who paid what, and the congratulation.
    announce(this, m_shareholderList->entries().join(u' ').simplified());
    m_amounts->setShownText(QString());
    m_investors->setShownText(QString());
    // With these four disabled, and the market button off since goToMarket(), the list is the one
    // way on, and the won capital can no longer be reset.
    m_rally->setEnabled(false);
    m_hunt->setEnabled(false);
    m_letGo->setEnabled(false);
    m_reset->setEnabled(false);
}

void Form6::goToLicenceChase() {
    passTo(ScreenId::Form3);
}
