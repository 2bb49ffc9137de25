// The rally screen: the contest button and the three-step sequence kept in Command2's caption.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form5.h"

#include "announcement.h"
#include "controls.h"
#include "rallysequence.h"

using namespace Qt::Literals::StringLiterals;
using licence_loss::RallyState;
using licence_loss::rallyStateOf;
using licence_loss::RallyStateTexts;
using licence_loss::rallyTexts;

Form5::Form5(ScreenHost &host) : ScreenWindow(host, ScreenId::Form5) {
    m_story = makeLabel(
        this, {.name = "Label1",
               .text = u"На митинг, как и следовало ожидать, никто, кроме горстки отчаянных "
                       u"интернетчиков, не пришёл - увы, не те нынче на дворе времена. Народ "
                       u"безмолвствует. Перед Вами - выбор:"_s,
               .place = {480, 360, 9015, 1935},
               .font = DesignFont{u"Tahoma"_s, 18, true},
               .align = Qt::AlignHCenter,
               .opaque = true});
    m_contest = makeButton(
        this, {.name = "Command1",
               .caption = u"Ещё не поздно поучаствовать в Самом Честном Конкурсе и поохотиться за "
                          u"новой лицензией на вещание - и да пребудет с Вами Сила !"_s,
               .place = {2018, 2520, 6015, 1335},
               .font = DesignFont{u"Arial"_s, 12, true},
               .tooltip = u"Честнее не бывает !"_s,
               .leavesScreen = true});
    // Opening in the rally state: Command2 starts with the first caption of the sequence.
    const RallyStateTexts &rally = rallyTexts(RallyState::Rally);
    m_rally = makeButton(this, {.name = "Command2",
                                .caption = rally.caption.toString(),
                                .place = {2018, 4200, 6015, 1335},
                                .font = DesignFont{u"Arial"_s, 12, true},
                                .tooltip = rally.tooltip.toString(),
                                .leavesScreen = true});
    ::setTabOrder({m_contest, m_rally});

    connect(m_contest, &PushButton::activated, this, &Form5::goToContest);
    connect(m_rally, &PushButton::activated, this, &Form5::takeRallyStep);
}

void Form5::goToContest() {
    passTo(ScreenId::Form6);
}

void Form5::takeRallyStep() {
    // The caption is the whole state: one step per press, and the caption a step sets waits for
    // the next press.
    const std::optional<RallyState> state = rallyStateOf(m_rally->text());
    if (!state)
        return;
    switch (*state) {
    case RallyState::Rally: {
        const RallyStateTexts &next = rallyTexts(RallyState::CourtLost);
        m_rally->setText(next.caption.toString());
        m_rally->setToolTip(next.tooltip.toString());
        m_story->setText(u"Суд, естественно, с треском проигран. Было бы странно, если б Вы его "
                         u"выиграли. Ну что, перед Вами вновь встал выбор: на конкурс - или в "
                         u"подполье ?"_s);
        announce(this, m_story->text() + u' ' + m_rally->text());
        return;
    }
    case RallyState::CourtLost: {
        const RallyStateTexts &next = rallyTexts(RallyState::Farewell);
        m_contest->setEnabled(false);
        m_contest->setVisible(false);
        m_story->setVisible(false);
        m_rally->setText(next.caption.toString());
        m_rally->setToolTip(next.tooltip.toString());
        // The story and the other way out are gone: all that is left is this button, told in
        // the words it shows.
        announce(this, m_rally->text());
        return;
    }
    case RallyState::Farewell:
        // Closing the last open screen ends the program already; endProgram makes the end
        // certain even if another window were open, and does nothing the second time.
        closeAndEndProgram();
        return;
    }
}
