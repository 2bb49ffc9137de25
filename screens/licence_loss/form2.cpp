// The licence-lost screen: its announcement and the two ways out of it.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form2.h"

#include "controls.h"

using namespace Qt::Literals::StringLiterals;

// Builds the licence-lost screen as a fork with two exits: the announcement on top and two buttons
// of equal size side by side beneath it. Each button has one slot, and each slot only names the
// next screen for passTo, so the screen keeps no state of its own. The tab order lists just the
// two buttons, the contest first.
Form2::Form2(ScreenHost &host) : ScreenWindow(host, ScreenId::Form2) {
    m_announcement = makeLabel(
        this, {.name = "Label1",
               .text = u"Поздравляю, доигрались ! Вас сняли с эфира  и лишили лицензии. Теперь "
                       u"придётся выбирать ..."_s,
               .place = {893, 180, 8295, 2775},
               .font = DesignFont{u"Verdana"_s, 26.25, true},
               .align = Qt::AlignHCenter,
               .opaque = true,
               .color = QColor(64, 64, 0)});
    m_contest = makeButton(
        this, {.name = "Command1",
               .caption = u"Можно принять участие в Самом Честном Конкурсе и поохотиться за новой "
                          u"лицензией на вещание - и да пребудет с Вами Сила !"_s,
               .place = {480, 3360, 4335, 2175},
               .font = DesignFont{u"Arial"_s, 14.25, true},
               .tooltip = u"Деваться-то некуда..."_s,
               .leavesScreen = true});
    m_rally = makeButton(
        this, {.name = "Command2",
               .caption = u"... а можно обратиться к остаткам прогрессивной общественности и "
                          u"устроить на Красной площади митинг в защиту свободы слова."_s,
               .place = {5280, 3360, 4335, 2175},
               .font = DesignFont{u"Arial"_s, 14.25, true},
               .tooltip = u"Защитим свободу слова!"_s,
               .leavesScreen = true});
    ::setTabOrder({m_contest, m_rally});

    // The slots take no arguments and read nothing from the buttons, so a caption can be reworded
    // without touching the choice it leads to.
    connect(m_contest, &PushButton::activated, this, &Form2::goToContest);
    connect(m_rally, &PushButton::activated, this, &Form2::goToRally);
}

void Form2::goToContest() {
    passTo(ScreenId::Form6);
}

// Choosing the rally does not rule out the contest: Form5 has a contest button of its own that
// also passes to Form6.
void Form2::goToRally() {
    passTo(ScreenId::Form5);
}
