// A model of the game, written from its rules alone: it is told the events that the controls
// report and the values that the random source returned, and works out what the screens must
// show. It knows nothing of the screens' code.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screenid.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <deque>

namespace model {

// One value that the random source handed out, or a re-seed.
struct Draw {
    bool reseed = false;
    float value = 0.0f;
};

// An event as the controls report it, and what the player had put into the controls then.
struct Event {
    enum Kind { Press, MouseRelease, OptionDown, CheckChanged, ListClick, BagClick, Tick, Close };
    Kind kind = Press;
    ScreenId screen = ScreenId::Form1;
    QString control{};
    Qt::MouseButton button = Qt::NoButton; // MouseRelease
    bool checked = false;                  // CheckChanged
    int option = -1;                       // OptionDown: 0, 1 or 2
    // Form1's Command2: the name in Text2. Form1's mouse release: the person and the ending shown.
    QString name{};
    QString ending{};
    // Form1's Command1: the three shown texts and Text1 right after the press action.
    QStringList seen{};
};

// The sorted lists' order: lower case, ё as е, then code point by code point.
QString collationKey(const QString &text);
// Inserts after the entries that compare equal.
void insertSorted(QStringList &list, const QString &text);
// Whether the person and ending shown on Form1 end the career at a mouse release.
bool isSpecialCombination(const QString &person, const QString &ending);
// An amount's text as a number: "1 000" is 1000.
std::int64_t amountValue(const QString &text);
// The bag's interval after a tick, from the offered amount.
int bagInterval(const QString &amount);
// The value that a figure shows when written with seven significant digits.
double shownValue(float figure);

struct Form1 {
    QStringList persons;
    QString opening, person, ending; // shown texts
    QString order;
    bool listsShown = false;
    bool editorFired = false;
};

struct Form7 {
    bool figures = false;
    QString title;
    float rating = 0.0f;
    float share = 0.0f;
    bool zeroCase = false;
    bool verdictAwaited = false;
    bool lowVisible = true;
    bool highVisible = true;
    QString lowShown, highShown;
};

struct Form5 {
    int step = 0; // rally, court lost, farewell
};

struct Form6 {
    std::int64_t capital = 0;
    int amount = -1; // index into the amounts, -1 when none is offered
    QString investor;
    QStringList free;
    QStringList shareholders; // sorted
    QStringList list;         // List1
    bool hunting = false;
    bool won = false;
    std::array<bool, 5> enabled = {true, true, false, false, true}; // Command1 .. Command5
    int interval = 600;
    int cell = -1;
};

struct Form3 {
    int option = -1;
    bool chasing = false;
    int interval = 350;
    QString taunt;
    int cell = -1; // the last tick's n
    bool licenceShown = false;
    bool licenceEnabled = false;
};

class GameModel {
public:
    GameModel();

    void addDraw(Draw draw) { m_draws.push_back(draw); }
    void apply(const Event &event);
    // At the end of a step: every draw was one the rules call for.
    void finishStep();
    QStringList takeMismatches();

    bool isOpen(ScreenId id) const { return m_open[static_cast<std::size_t>(indexOf(id))]; }
    bool form1Enabled() const { return m_form1Enabled; }
    bool hasEnded() const { return m_ended; }
    const QString &endedBy() const { return m_endedBy; }
    int pressCount() const { return m_pressCount; }

    const model::Form1 &form1() const { return m_form1; }
    const model::Form7 &form7() const { return m_form7; }
    const model::Form5 &form5() const { return m_form5; }
    const model::Form6 &form6() const { return m_form6; }
    const model::Form3 &form3() const { return m_form3; }

private:
    void mismatch(const QString &what);
    float take(const char *who);
    int pick(int n, const char *who);
    void expectReseed(const char *who);

    void open(ScreenId id);
    void close(ScreenId id);
    void pass(ScreenId from, ScreenId to);
    void end(const QString &how);

    void onForm1(const Event &event);
    void onForm7(const Event &event);
    void onForm2(const Event &event);
    void onForm5(const Event &event);
    void onForm6(const Event &event);
    void onForm3(const Event &event);
    void onForm4(const Event &event);
    void newOffer();
    void resetShareholders();

    std::array<bool, screenCount> m_open{};
    bool m_form1Enabled = true;
    bool m_ended = false;
    QString m_endedBy;
    int m_pressCount = 0;
    std::deque<Draw> m_draws;
    QStringList m_mismatches;

    model::Form1 m_form1;
    model::Form7 m_form7;
    model::Form5 m_form5;
    model::Form6 m_form6;
    model::Form3 m_form3;
};

} // namespace model
