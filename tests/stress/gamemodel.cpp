// The game's rules, step by step, as a model that the stress tester compares with the screens.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "gamemodel.h"

#include "gametexts.h"

#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace model {

// Lower-casing comes first, so that a capital Ё is caught by the replacement too: "Пётр" and
// "ПЕТР" both give "петр". The key is for ordering only; the lists keep the text as written.
QString collationKey(const QString &text) {
    QString key = text.toLower();
    key.replace(u'ё', u'е');
    return key;
}

namespace {

// Code point by code point, so that a character beyond the first plane sorts after every other.
bool keyLess(const QString &a, const QString &b) {
    // Comparing the UTF-16 units directly would go wrong beyond the first plane: such characters
    // are stored as surrogates from 0xD800 on, which are smaller than, for example, 0xFF01.
    const QList<uint> x = a.toUcs4();
    const QList<uint> y = b.toUcs4();
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
}

} // namespace

// Expects a list already in key order. The scan passes entries with an equal key, so a new text
// lands behind its equals and duplicates are kept. With "а" and "в" in the list, "б" goes in at
// index 1; in an empty list it goes in at 0.
void insertSorted(QStringList &list, const QString &text) {
    const QString key = collationKey(text);
    qsizetype at = 0;
    while (at < list.size() && !keyLess(key, collationKey(list[at])))
        ++at;
    list.insert(at, text);
}

// An empty person counts as special with whatever ending. Otherwise both texts must match exactly,
// including the space that begins each ending.
bool isSpecialCombination(const QString &person, const QString &ending) {
    if (person.isEmpty())
        return true;
    const QString dayNews = u" тянуть лямку дневных новостей ..."_s;
    const QString morningNews = u" резвиться в утренних новостях !"_s;
    if (person == u"Родиону Грачикову"_s)
        return ending == dayNews || ending == morningNews;
    if (person == u"Полине Ракитиной"_s)
        return ending == dayNews || ending == morningNews ||
               ending == u" осваивать питерское произношение !"_s;
    if (person == u"Хрюну Моржову"_s)
        return ending == u" завсегдатайничать у Хрюна на кухне !"_s;
    return false;
}

// Collects the digits and skips the rest, so "20 000 000" gives 20000000 and a text without digits
// gives 0.
std::int64_t amountValue(const QString &text) {
    std::int64_t value = 0;
    for (QChar c : text)
        if (c.isDigit())
            value = value * 10 + c.digitValue();
    return value;
}

// Goes by the exact text, grouping spaces included. An amount not named here, and also the empty
// text used when there is no offer, gives 600.
int bagInterval(const QString &amount) {
    for (const char16_t *large : {u"20 000 000", u"30 000 000", u"40 000 000", u"50 000 000"})
        if (amount == QStringView(large))
            return 380;
    if (amount == u"10"_s || amount == u"5"_s || amount == u"1"_s)
        return 700;
    return 600;
}

// Rounds to seven significant digits and reads the result back. This matters near a limit: the
// largest float below 15 is about 14.999999046, which prints as "15" and so comes back as exactly
// 15.
double shownValue(float figure) {
    char text[64];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(figure));
    return std::strtod(text, nullptr);
}

GameModel::GameModel() {
    open(ScreenId::Form1);
}

// The swap hands over the list and leaves the member empty, so a mismatch is reported once.
QStringList GameModel::takeMismatches() {
    QStringList taken;
    taken.swap(m_mismatches);
    return taken;
}

void GameModel::mismatch(const QString &what) {
    m_mismatches << what;
}

// Takes the next recorded draw, so the rules must call it in the order in which the screens draw.
// If the queue is empty or a re-seed is in front, it notes a mismatch and returns 0, letting the
// rule run to its end. The re-seed in the way is dropped.
float GameModel::take(const char *who) {
    if (m_draws.empty() || m_draws.front().reseed) {
        mismatch(u"%1 should draw a random value, and none was drawn"_s.arg(QLatin1String(who)));
        if (!m_draws.empty())
            m_draws.pop_front();
        return 0.0f;
    }
    const float r = m_draws.front().value;
    m_draws.pop_front();
    return r;
}

int GameModel::pick(int n, const char *who) {
    // The product is formed in double on purpose. For the draw 0x1.f3831ep-4 and n = 41 it stays
    // just under 5 and gives 4, whereas a product rounded to single would read 5. The clamp turns
    // a draw of 1.0 into the last index.
    const double r = take(who);
    const int index = static_cast<int>(std::floor(r * n));
    return std::clamp(index, 0, n - 1);
}

// Unlike take(), a failure here leaves the front of the queue alone: it is a draw that the rule's
// following pick may still need.
void GameModel::expectReseed(const char *who) {
    if (m_draws.empty() || !m_draws.front().reseed) {
        mismatch(
            u"%1 should re-seed the random source first, and did not"_s.arg(QLatin1String(who)));
        return;
    }
    m_draws.pop_front();
}

// What is left over was claimed by no rule. It is cleared after being reported, so that it cannot
// shift the draws of the next step.
void GameModel::finishStep() {
    if (!m_draws.empty())
        mismatch(
            u"%1 random draws or re-seeds that no rule of the game makes"_s.arg(m_draws.size()));
    m_draws.clear();
}

// Resets the screen's state as its load would, and uses up the re-seed that the loads of Form6 and
// Form7 make. Opening a screen that is already open changes nothing and expects no re-seed.
void GameModel::open(ScreenId id) {
    auto &isOpenNow = m_open[static_cast<std::size_t>(indexOf(id))];
    if (isOpenNow)
        return;
    isOpenNow = true;
    switch (id) {
    case ScreenId::Form1:
        // Starting afresh also drops the names added on an earlier visit, as the persons are
        // copied from the built-in list again.
        m_form1 = {};
        m_form1.persons = gametexts::persons;
        m_form1.order = gametexts::welcomeText;
        m_form1Enabled = true;
        break;
    case ScreenId::Form7:
        m_form7 = {};
        expectReseed("Form7's load action");
        break;
    case ScreenId::Form5:
        m_form5 = {};
        break;
    case ScreenId::Form6:
        m_form6 = {};
        m_form6.free = gametexts::investors;
        m_form6.list = gametexts::listHeading;
        expectReseed("Form6's load action");
        break;
    case ScreenId::Form3:
        m_form3 = {};
        break;
    case ScreenId::Form2:
    case ScreenId::Form4:
        break;
    }
}

void GameModel::close(ScreenId id) {
    m_open[static_cast<std::size_t>(indexOf(id))] = false;
    if (std::none_of(m_open.begin(), m_open.end(), [](bool o) { return o; }))
        end(screenName(id) + u" closed as the last screen"_s);
}

void GameModel::pass(ScreenId from, ScreenId to) {
    // Opening comes first: closing the only open screen would leave none, and close() would then
    // end the game.
    open(to);
    close(from);
}

// Only the first cause is kept. Clearing the open screens as well makes apply() ignore events that
// still arrive.
void GameModel::end(const QString &how) {
    if (m_ended)
        return;
    m_ended = true;
    m_endedBy = how;
    m_open.fill(false);
}

void GameModel::apply(const Event &event) {
    if (m_ended || !isOpen(event.screen))
        return; // a screen that has closed does nothing further
    // A close request to the disabled Form1 is simply refused and is no mismatch. Other events
    // should not have got through at all.
    if (event.screen == ScreenId::Form1 && !m_form1Enabled) {
        if (event.kind != Event::Close)
            mismatch(u"Form1 reacted to input while Form7 is open: "_s + event.control);
        return;
    }
    switch (event.screen) {
    case ScreenId::Form1:
        return onForm1(event);
    case ScreenId::Form2:
        return onForm2(event);
    case ScreenId::Form3:
        return onForm3(event);
    case ScreenId::Form4:
        return onForm4(event);
    case ScreenId::Form5:
        return onForm5(event);
    case ScreenId::Form6:
        return onForm6(event);
    case ScreenId::Form7:
        return onForm7(event);
    }
}

void GameModel::onForm1(const Event &event) {
    Form1 &f = m_form1;
    switch (event.kind) {
    case Event::Close:
        close(ScreenId::Form1);
        return;
    case Event::CheckChanged:
        if (event.control == u"Check1"_s)
            f.listsShown = event.checked;
        else
            f.editorFired = event.checked;
        return;
    case Event::MouseRelease:
        if (event.control == u"Command1"_s && isSpecialCombination(event.name, event.ending))
            pass(ScreenId::Form1, ScreenId::Form2);
        return;
    case Event::Press:
        break;
    default:
        mismatch(u"Form1 reported an event it has no action for"_s);
        return;
    }
    if (event.control == u"Command1"_s) {
        // The re-seed comes before the count is looked at, so even the press that leaves the
        // screen uses one up, though it draws nothing.
        expectReseed("Form1's generator");
        ++m_pressCount;
        // Presses 1 to 20 generate an order, and the 21st passes to Form2. The count lies outside
        // m_form1, so resetting the screen does not restart it.
        if (m_pressCount > 20) {
            pass(ScreenId::Form1, ScreenId::Form2);
            return;
        }
        // The three picks must stay in this order, since each takes the next draw from the queue:
        // opening, person, ending. The person's range grows with each name added through Command2.
        f.opening = gametexts::openings[pick(static_cast<int>(gametexts::openings.size()),
                                             "Form1's pick of an opening")];
        f.person = f.persons[pick(static_cast<int>(f.persons.size()), "Form1's pick of a person")];
        f.ending = gametexts::endings[pick(static_cast<int>(gametexts::endings.size()),
                                           "Form1's pick of an ending")];
        f.order = f.opening + f.person + f.ending;
        const QStringList expected = {f.opening, f.person, f.ending, f.order};
        // An event that carries no shown texts skips the comparison, but the picks above have
        // still used up their draws.
        if (!event.seen.isEmpty() && event.seen != expected)
            mismatch(u"after press %1 of the generator Form1 shows [%2], the rules give [%3]"_s.arg(
                QString::number(m_pressCount), event.seen.join(u" | "_s), expected.join(u" | "_s)));
    } else if (event.control == u"Command2"_s) {
        insertSorted(f.persons, event.name);
    } else if (event.control == u"Command3"_s) {
        pass(ScreenId::Form1, ScreenId::Form2);
    } else if (event.control == u"Command4"_s) {
        open(ScreenId::Form7);
        m_form1Enabled = false;
    } else if (event.control == u"Command5"_s) {
        end(u"Form1's exit button"_s);
    }
}

void GameModel::onForm7(const Event &event) {
    Form7 &f = m_form7;
    if (event.kind == Event::Close)
        return; // no close box
    if (event.kind != Event::Press) {
        mismatch(u"Form7 reported an event it has no action for"_s);
        return;
    }
    if (event.control == u"Command1"_s) {
        f.verdictAwaited = true;
        f.lowShown.clear();
        f.highShown.clear();
        f.figures = true;
        f.title = gametexts::programmeTitles[pick(
            static_cast<int>(gametexts::programmeTitles.size()), "Form7's pick of a programme")];
        // The rating is a part of the whole-number share. Draws of 0.5 and 0.25 give a share of
        // 20.5, k = 20 and a rating of 5. A first draw below 1/41 makes k zero, and with it the
        // rating, whatever the second draw is.
        const float r1 = take("Form7's share");
        f.share = static_cast<float>(static_cast<double>(r1) * 41.0);
        const int k = static_cast<int>(f.share);
        const float r2 = take("Form7's rating");
        f.rating = static_cast<float>(static_cast<double>(r2) * k);
        f.zeroCase = f.rating == 0.0f;
    } else if (event.control == u"Command2"_s) {
        if (!f.verdictAwaited) {
            mismatch(u"Form7 gave a verdict with no share awaiting one"_s);
            return;
        }
        f.verdictAwaited = false;
        // With a zero rating the fixed 1.011 replaces the share, so the verdict is the low one
        // even for a share of 30. Otherwise the share counts as it is displayed, not at full
        // precision.
        const double v = f.zeroCase ? 1.011 : shownValue(f.share);
        // A displayed share of exactly 15 meets neither branch: no remark is drawn and the
        // visibility of both remarks stays as it was.
        if (v < 15.0) {
            f.highVisible = false;
            f.lowVisible = true;
            f.lowShown = gametexts::lowShareRemarks[pick(13, "Form7's low-share remark")];
        } else if (v > 15.0) {
            f.lowVisible = false;
            f.highVisible = true;
            f.highShown = gametexts::highShareRemarks[pick(13, "Form7's high-share remark")];
        }
    } else if (event.control == u"Command3"_s) {
        m_form1Enabled = true;
        close(ScreenId::Form7);
    }
}

void GameModel::onForm2(const Event &event) {
    if (event.kind != Event::Press)
        return;
    if (event.control == u"Command1"_s)
        pass(ScreenId::Form2, ScreenId::Form6);
    else if (event.control == u"Command2"_s)
        pass(ScreenId::Form2, ScreenId::Form5);
}

void GameModel::onForm5(const Event &event) {
    if (event.kind != Event::Press)
        return;
    if (event.control == u"Command1"_s) {
        // The mismatch is only noted; the passage is still followed, so that the model stays on
        // the same screen as the program.
        if (m_form5.step == 2)
            mismatch(u"Form5's Command1 pressed in the farewell step, where it is disabled"_s);
        pass(ScreenId::Form5, ScreenId::Form6);
    } else if (event.control == u"Command2"_s) {
        if (m_form5.step < 2) {
            ++m_form5.step;
        } else {
            end(u"the rally's third press"_s);
        }
    }
}

// The amount is drawn before the investor, and the investor comes from those still free, so that
// list must not be empty. The amount is kept as an index, with -1 for no offer.
void GameModel::newOffer() {
    Form6 &f = m_form6;
    f.amount = pick(static_cast<int>(gametexts::amounts.size()), "Form6's pick of an amount");
    f.investor = f.free[pick(static_cast<int>(f.free.size()), "Form6's pick of an investor")];
}

// The free investors are left as they are, so those already caught do not come back with the
// reset.
void GameModel::resetShareholders() {
    m_form6.capital = 0;
    m_form6.list = gametexts::listHeading;
    m_form6.shareholders.clear();
}

void GameModel::onForm6(const Event &event) {
    Form6 &f = m_form6;
    // Buttons count from 1 and the flags from 0. A disabled button is reported, yet its action is
    // still carried out in the model.
    auto enabledCheck = [&](int button) {
        if (!f.enabled[static_cast<std::size_t>(button - 1)])
            mismatch(u"Form6's Command%1 pressed while the rules have it disabled"_s.arg(button));
    };
    switch (event.kind) {
    case Event::Close:
        return;
    case Event::Tick:
        if (!f.hunting)
            mismatch(u"Form6's timer ticked with no hunt running"_s);
        f.cell = pick(30, "Form6's tick");
        f.interval = bagInterval(f.amount >= 0 ? gametexts::amounts[f.amount] : QString());
        return;
    case Event::BagClick: {
        if (!f.hunting || f.amount < 0) {
            mismatch(u"Form6's bag caught with no hunt running"_s);
            return;
        }
        // Copied before newOffer() can replace the index. The entry goes into two lists:
        // shareholders in sorted order, and the displayed list in the order of the catches.
        const QString amount = gametexts::amounts[f.amount];
        f.capital += amountValue(amount);
        f.hunting = false;
        const QString entry = f.investor + u"- $ "_s + amount;
        insertSorted(f.shareholders, entry);
        f.list << entry;
        // Must happen before the next offer, or the same investor could be drawn again.
        f.free.removeOne(f.investor);
        // Only the exact sum wins. A capital of 90 000 000 followed by 20 000 000 overshoots to
        // 110 000 000, and the game goes on with a new offer. The hunt itself waits for Command3.
        if (f.capital != 100000000) {
            newOffer(); // Command4 pressed from code
            return;
        }
        f.list << gametexts::wonLines;
        f.won = true;
        f.amount = -1;
        f.investor.clear();
        // After the win all five buttons are off, and a click on the list leads on to Form3.
        f.enabled = {false, false, false, false, false};
        return;
    }
    case Event::ListClick:
        if (!f.won)
            mismatch(u"Form6's List1 clicked before the capital was complete"_s);
        pass(ScreenId::Form6, ScreenId::Form3);
        return;
    case Event::Press:
        break;
    default:
        mismatch(u"Form6 reported an event it has no action for"_s);
        return;
    }
    // The button's number is the last character of its name, so "Command3" gives 3.
    const int button = event.control.back().digitValue();
    enabledCheck(button);
    switch (button) {
    case 1:
        newOffer();
        f.enabled[0] = false;
        f.enabled[2] = f.enabled[3] = true;
        break;
    case 2:
        pass(ScreenId::Form6, ScreenId::Form5);
        break;
    case 3:
        // With a single free investor left no hunt starts: the shareholders are reset, the offer
        // is withdrawn, and Command3 and Command4 are disabled.
        if (f.free.size() == 1) {
            f.enabled[2] = f.enabled[3] = false;
            resetShareholders(); // Command5 pressed from code
            f.capital = 0;
            f.amount = -1;
            f.investor.clear();
        } else {
            f.hunting = true;
        }
        break;
    case 4:
        // Asking for another offer stops a running hunt; Command3 has to start it again.
        f.hunting = false;
        newOffer();
        break;
    case 5:
        resetShareholders();
        break;
    default:
        break;
    }
}

void GameModel::onForm3(const Event &event) {
    Form3 &f = m_form3;
    switch (event.kind) {
    // The option indexes both tables. It can change during a chase, which then goes on with the
    // new interval.
    case Event::OptionDown:
        f.option = event.option;
        f.interval = gametexts::chaseIntervals[event.option];
        f.taunt = gametexts::taunts[event.option];
        return;
    case Event::Tick:
        if (!f.chasing)
            mismatch(u"Form3's timer ticked with no chase running"_s);
        f.cell = pick(49, "Form3's tick");
        f.licenceShown = true;
        return;
    case Event::MouseRelease:
        if (event.control != u"Command1"_s || event.button != Qt::LeftButton)
            return;
        if (!f.licenceEnabled)
            mismatch(u"Form3's licence caught while it is disabled"_s);
        // The re-seed belongs to the catch and is claimed before the passage, because opening
        // Form4 expects none.
        expectReseed("Form3's catch");
        f.chasing = false;
        f.licenceEnabled = false;
        pass(ScreenId::Form3, ScreenId::Form4);
        return;
    case Event::Press:
        if (event.control == u"Command2"_s) {
            // All three flags follow from whether an option has been chosen. Without one, the
            // press leaves the licence hidden and disabled.
            f.chasing = f.option >= 0;
            f.licenceEnabled = f.chasing;
            f.licenceShown = f.chasing;
        } else if (event.control != u"Command1"_s) { // the licence button has no press action
            mismatch(u"Form3 ran a press action of "_s + event.control);
        }
        return;
    default:
        return;
    }
}

// Closing Form4 ends the game if no other screen is open, while Command1 goes back to a freshly
// loaded Form1.
void GameModel::onForm4(const Event &event) {
    if (event.kind == Event::Close) {
        close(ScreenId::Form4);
        return;
    }
    if (event.kind != Event::Press)
        return;
    if (event.control == u"Command1"_s) {
        pass(ScreenId::Form4, ScreenId::Form1);
    } else if (event.control == u"Command2"_s) {
        end(u"Form4's exit button"_s);
    }
}

} // namespace model
