// The ways to every look: each one played from the program's start, every draw scripted just
// before the action that makes it.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "journey.h"
#include "screenviews.h"

#include "licence_chase/chaserules.h"

#include <QFontMetrics>

using namespace Qt::Literals::StringLiterals;

namespace {

// A point of Form3's bare background: right of every licence cell, above the question.
const QPoint chaseBackground{662, 310};
// A jump that puts the licence and the taunt apart from each other.
constexpr int chaseCell = 9;
// Form6's bag jumps to a cell clear of the list and the texts.
constexpr int bagCell = 7;
// "50 000 000", the last of the 21 amounts: two catches make the capital complete.
constexpr int largestAmount = 20;
// The range of every scripted amount draw; largestAmount is its last index, 20.
constexpr int amountCount = 21;

// Share and rating draws that write figures with all seven digits, on each side of the verdict's
// threshold of 15 (the share is the draw times the 41 programmes).
constexpr float lowShareDraw = 0.1234567f;
// 41 x 0.8765432 is about 35.94, above 15; the low draw gives about 5.06, below it.
constexpr float highShareDraw = 0.8765432f;
// The rating is this draw times the share's whole part: 35 gives about 26.79, 5 gives about 3.83.
constexpr float ratingDraw = 0.7654321f;

} // namespace

// The rows must follow the order of Look, because the accessibility test finds a look's row by its
// enum value.
const std::vector<LookInfo> &allLooks() {
    static const std::vector<LookInfo> looks = {
        {Look::DeskFresh, "form1-fresh", ScreenId::Form1},
        {Look::DeskBusy, "form1-order-lists-vacancy", ScreenId::Form1},
        {Look::RatingsLowShare, "form7-low-share-verdict", ScreenId::Form7},
        {Look::RatingsHighShare, "form7-high-share-verdict", ScreenId::Form7},
        {Look::LicenceLost, "form2", ScreenId::Form2},
        {Look::Rally, "form5-rally", ScreenId::Form5},
        {Look::CourtLost, "form5-court-lost", ScreenId::Form5},
        {Look::Farewell, "form5-farewell", ScreenId::Form5},
        {Look::HuntFresh, "form6-fresh", ScreenId::Form6},
        {Look::Hunting, "form6-hunting", ScreenId::Form6},
        {Look::HuntWon, "form6-won", ScreenId::Form6},
        {Look::ChaseSlow, "form3-chase-slow-taunt", ScreenId::Form3},
        {Look::ChaseMiddle, "form3-chase-middle-taunt", ScreenId::Form3},
        {Look::ChaseFast, "form3-chase-fast-taunt", ScreenId::Form3},
        {Look::Victory, "form4", ScreenId::Form4},
    };
    return looks;
}

// Compares widths in pixels, not numbers of characters. The first of equally wide entries wins,
// and a box with no entries gives 0.
int Journey::widestEntry(const ComboBox *combo) {
    const QFontMetrics metrics(combo->font());
    int widest = 0;
    for (int row = 1; row < combo->entryCount(); ++row)
        if (metrics.horizontalAdvance(combo->entry(row)) >
            metrics.horizontalAdvance(combo->entry(widest)))
            widest = row;
    return widest;
}

// Keeps only the first reason, the step where the way broke off. The result is always false, so a
// caller can report and leave in one statement.
bool Journey::fail(const QString &why) {
    if (m_error.isEmpty())
        m_error = why;
    return false;
}

// A screen counts as open only if it both exists and is visible. The step named here goes into the
// error text, and the result can serve as the result of a whole route.
bool Journey::expectOpen(ScreenId screen, const char *step) {
    if (m_t.screen(screen) == nullptr || !m_t.screen(screen)->isVisible())
        return fail(u"%1 is not open after %2"_s.arg(screenName(screen), QLatin1String(step)));
    return true;
}

// Each look starts the game anew and then takes its own route. The longer routes are built on the
// shorter ones: victory runs through the chase, the won hunt, the hunt and the lost licence.
bool Journey::reach(Look look) {
    m_t.start();
    if (!expectOpen(ScreenId::Form1, "the start"))
        return false;
    switch (look) {
    case Look::DeskFresh:
        return true;
    case Look::DeskBusy:
        return toDeskBusy();
    case Look::RatingsLowShare:
        return toRatings(false);
    case Look::RatingsHighShare:
        return toRatings(true);
    case Look::LicenceLost:
        return toLicenceLost();
    case Look::Rally:
        // The number is how many further clicks follow once Form5 is open: none for the rally, one
        // for the lost court, two for the farewell.
        return toRally(0);
    case Look::CourtLost:
        return toRally(1);
    case Look::Farewell:
        return toRally(2);
    case Look::HuntFresh:
        return toHunt();
    case Look::Hunting:
        return toHunting();
    case Look::HuntWon:
        return toHuntWon();
    case Look::ChaseSlow:
        return toChase(0);
    case Look::ChaseMiddle:
        return toChase(1);
    case Look::ChaseFast:
        return toChase(2);
    case Look::Victory:
        return toVictory();
    }
    // Reached only by a value that none of the cases names.
    return fail(u"no way to this look"_s);
}

// Releases on the same widget and at the same point as the press. Clearing m_held makes a second
// call do nothing. The pointer does not track the widget's life, so call this while the held
// screen still exists.
void Journey::letGo() {
    if (m_held != nullptr)
        QTest::mouseRelease(m_held, Qt::LeftButton, {}, m_heldAt);
    m_held = nullptr;
}

bool Journey::toDeskBusy() {
    auto *opening = DeskView(m_t).openings();
    auto *person = DeskView(m_t).persons();
    auto *ending = DeskView(m_t).endings();
    // One click on the generator uses these draws in this order: opening, person, ending. Each is
    // scaled to its own box's entry count, so that it lands on the widest entry.
    m_t.random().script({pickValue(widestEntry(opening), opening->entryCount()),
                         pickValue(widestEntry(person), person->entryCount()),
                         pickValue(widestEntry(ending), ending->entryCount())});
    leftClick(DeskView(m_t).generator());
    if (!expectOpen(ScreenId::Form1, "the widest order"))
        return false;
    leftClick(DeskView(m_t).listsShown());
    leftClick(DeskView(m_t).editorFired());
    return expectOpen(ScreenId::Form1, "the two check boxes");
}

bool Journey::toRatings(bool highShare) {
    leftClick(DeskView(m_t).ratings());
    if (!expectOpen(ScreenId::Form7, "\"Рейтинги\""))
        return false;
    auto *programme = RatingsView(m_t).programmes();
    // The order matters: programme first, then the share, then the rating, which depends on the
    // share's whole part.
    m_t.random().script({pickValue(widestEntry(programme), programme->entryCount()),
                         highShare ? highShareDraw : lowShareDraw, ratingDraw});
    leftClick(RatingsView(m_t).findRating());
    auto *remarks = RatingsView(m_t).control<ComboBox>(highShare ? "Combo3" : "Combo2");
    // The critics draw their remark only when asked, so this is scripted after the figures are
    // made and just before that click.
    m_t.random().script({pickValue(widestEntry(remarks), remarks->entryCount())});
    leftClick(RatingsView(m_t).askCritics());
    // The box was chosen by the expected side of 15, so this also fails if the verdict came out on
    // the other side.
    if (!remarks->isVisible() || remarks->shownText().isEmpty())
        return fail(u"no verdict is shown"_s);
    return expectOpen(ScreenId::Form7, "the critics");
}

// The first leg shared by the rally, hunt, chase and victory routes.
bool Journey::toLicenceLost() {
    leftClick(DeskView(m_t).speakOut());
    return expectOpen(ScreenId::Form2, "\"Высказать всё\"");
}

bool Journey::toRally(int steps) {
    if (!toLicenceLost())
        return false;
    leftClick(LossView(m_t).rally());
    if (!expectOpen(ScreenId::Form5, "the rally"))
        return false;
    for (int step = 0; step < steps; ++step)
        leftClick(RallyView(m_t).rally());
    return expectOpen(ScreenId::Form5, "the rally's steps");
}

bool Journey::toHunt() {
    if (!toLicenceLost())
        return false;
    leftClick(LossView(m_t).contest());
    return expectOpen(ScreenId::Form6, "the contest");
}

bool Journey::toHunting() {
    // One catch of 50 000 000 made, then the widest offer of those left, the bag on the move.
    if (!toHunt())
        return false;
    // The market click draws the amount first, then one of the 20 investors, here the first.
    m_t.random().script({pickValue(largestAmount, amountCount), pickValue(0, 20)});
    leftClick(HuntView(m_t).market());
    leftClick(HuntView(m_t).hunt());
    // The bag's cell is drawn when the timer ticks, so it is scripted before the tick, which is
    // fired by hand instead of being waited for.
    m_t.random().script({pickValue(bagCell, 30)});
    HuntView(m_t).bagTimer()->tick();
    auto *amount = HuntView(m_t).amounts();
    auto *investor = HuntView(m_t).investors();
    // The next offer is drawn over the 19 investors left once the first one is caught.
    QStringList left = investor->entries();
    // The box still holds all its entries at this point, so widestEntry would give an index in the
    // longer list. Without the caught investor, the later ones move down by one: old index 5
    // becomes 4.
    left.removeAt(investor->selectedIndex());
    const QFontMetrics metrics(investor->font());
    qsizetype widest = 0;
    for (qsizetype row = 1; row < left.size(); ++row)
        if (metrics.horizontalAdvance(left[row]) > metrics.horizontalAdvance(left[widest]))
            widest = row;
    // Catching the bag draws the next offer at once, so this must stand before the click on the
    // bag. The amounts keep their range of 21 while the investors shrink by one.
    m_t.random().script({pickValue(widestEntry(amount), amountCount),
                         pickValue(static_cast<int>(widest), static_cast<int>(left.size()))});
    leftClick(HuntView(m_t).bag());
    leftClick(HuntView(m_t).hunt());
    // Cell 18, different from the 7 of the first jump.
    m_t.random().script({pickValue(bagCell + 11, 30)});
    HuntView(m_t).bagTimer()->tick();
    if (!HuntView(m_t).bag()->isVisible())
        return fail(u"the bag does not jump"_s);
    return expectOpen(ScreenId::Form6, "the hunt");
}

bool Journey::toHuntWon() {
    if (!toHunt())
        return false;
    // The first offer: 50 000 000 from the investor at index 3 of 20.
    m_t.random().script({pickValue(largestAmount, amountCount), pickValue(3, 20)});
    leftClick(HuntView(m_t).market());
    for (int catchNo = 0; catchNo < 2; ++catchNo) {
        leftClick(HuntView(m_t).hunt());
        m_t.random().script({pickValue(bagCell, 30)});
        HuntView(m_t).bagTimer()->tick();
        // Only the first catch is followed by a new offer, drawn over the 19 investors left. The
        // second brings the capital to 100 000 000, so no further offer is scripted.
        if (catchNo == 0)
            m_t.random().script({pickValue(largestAmount, amountCount), pickValue(15, 19)});
        leftClick(HuntView(m_t).bag());
    }
    if (!HuntView(m_t).shareholderList()->isVisible())
        return fail(u"the list of shareholders is not shown"_s);
    return expectOpen(ScreenId::Form6, "two catches of 50 000 000");
}

bool Journey::toChase(int speed) {
    if (!toHuntWon())
        return false;
    auto *list = HuntView(m_t).shareholderList();
    // An item view takes its mouse events on the viewport, and visualItemRect gives viewport
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    if (!expectOpen(ScreenId::Form3, "the list of shareholders"))
        return false;
    constexpr const char *options[] = {"Option1", "Option2", "Option3"};
    // The speed is a plain index into the three options and must lie within 0 to 2.
    leftClick(ChaseView(m_t).control<OptionButton>(options[speed]));
    leftClick(ChaseView(m_t).start());
    m_t.random().script({pickValue(chaseCell, licence_chase::cellCount)});
    ChaseView(m_t).jumpTimer()->tick();
    // Recorded before the press so that letGo can release the button even if the check below
    // fails. The button stays down on return, since the taunt shows while it is held.
    m_held = m_t.screen(ScreenId::Form3);
    m_heldAt = chaseBackground;
    QTest::mousePress(m_held, Qt::LeftButton, {}, m_heldAt);
    if (!ChaseView(m_t).taunt()->isVisible())
        return fail(u"the taunt does not show"_s);
    return expectOpen(ScreenId::Form3, "the start of the chase");
}

bool Journey::toVictory() {
    if (!toChase(2))
        return false;
    // toChase leaves the button pressed on Form3. It is released before the licence is clicked,
    // while that screen is still there and so that the click starts with a press of its own.
    letGo();
    leftClick(ChaseView(m_t).licence());
    return expectOpen(ScreenId::Form4, "the catch of the licence");
}
