// The win screen: "Эфир !" starts a new game on the boss's desk, "Выход" ends the program.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form4.h"

#include "controls.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// One paragraph that the label wraps; the double blank before "отстегнуть" is the author's.
const QString victoryText =
    u"Надо же ! В справедливой и бескомпромиссной борьбе Вы не только честно одолели "
    u"многочисленных соперников и таки выиграли лицензию на собственную частоту, но и многому "
    u"научили начальство ! Правда, лицензия пока - временная, враг не дремлет, свобода слова "
    u"по-прежнему сдавленно хрипит под железной пятой дамоклова меча бубенцовизма, да и "
    u"начальство - народ злопамятный ... но зато теперь Вы можете пригласить всех, кому ещё не "
    u"задолжали, на чашечку кофе - и обсудить с ними главный вопрос : сколько они хотели бы вам  "
    u"отстегнуть, дабы остаться в истории с репутацией поборников, а не погромщиков ? Нажмите "
    u"кнопочку \"Эфир!\", если хотите поиграть ещё, или \"Выход\", если играть надоело !"_s;

} // namespace

Form4::Form4(ScreenHost &host) : ScreenWindow(host, ScreenId::Form4) {
    Label *victory = makeLabel(this, {.name = "Label1",
                                      .text = victoryText,
                                      .place = {375, 120, 9330, 4575},
                                      .font = DesignFont{u"Verdana"_s, 14.25},
                                      .align = Qt::AlignHCenter,
                                      .wrap = true,
                                      .opaque = true,
                                      .color = QColor(64, 64, 0)});
    PushButton *again = makeButton(this, {.name = "Command1",
                                          .caption = u"Эфир !"_s,
                                          .place = {2393, 4920, 2055, 615},
                                          .font = DesignFont{u"Arial"_s, 14.25, true},
                                          .tooltip = u"К началу игры"_s,
                                          .leavesScreen = true});
    PushButton *exit = makeButton(this, {.name = "Command2",
                                         .caption = u"Выход"_s,
                                         .place = {5633, 4920, 2055, 615},
                                         .font = DesignFont{u"Arial"_s, 14.25, true},
                                         .tooltip = u"Закрыть"_s,
                                         .leavesScreen = true});
    ::setTabOrder({victory, exit, again});
    // The label takes no focus, so "Выход" holds it from the opening: space right away leaves.
    exit->setFocus();

    connect(again, &PushButton::activated, this, &Form4::newGame);
    connect(exit, &PushButton::activated, this, &Form4::leave);
}

void Form4::newGame() {
    // Form1 opens before this screen closes, so the program never finds itself without a screen.
    passTo(ScreenId::Form1);
}

void Form4::leave() {
    closeAndEndProgram();
}
