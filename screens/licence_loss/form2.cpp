// The licence-lost screen: its announcement and the two ways out of it.
#include "form2.h"

#include "controls.h"

using namespace Qt::Literals::StringLiterals;

Form2::Form2(ScreenHost &host) : ScreenWindow(host, ScreenId::Form2) {
    m_label1 = makeLabel(
        this, {.name = "Label1",
               .text = u"Поздравляю, доигрались ! Вас сняли с эфира  и лишили лицензии. Теперь "
                       u"придётся выбирать ..."_s,
               .place = {893, 180, 8295, 2775},
               .font = DesignFont{u"Verdana"_s, 26.25, true},
               .align = Qt::AlignHCenter,
               .opaque = true,
               .color = QColor(64, 64, 0)});
    m_command1 = makeButton(
        this, {.name = "Command1",
               .caption = u"Можно принять участие в Самом Честном Конкурсе и поохотиться за новой "
                          u"лицензией на вещание - и да пребудет с Вами Сила !"_s,
               .place = {480, 3360, 4335, 2175},
               .font = DesignFont{u"Arial"_s, 14.25, true},
               .tooltip = u"Деваться-то некуда..."_s});
    m_command2 = makeButton(
        this, {.name = "Command2",
               .caption = u"... а можно обратиться к остаткам прогрессивной общественности и "
                          u"устроить на Красной площади митинг в защиту свободы слова."_s,
               .place = {5280, 3360, 4335, 2175},
               .font = DesignFont{u"Arial"_s, 14.25, true},
               .tooltip = u"Защитим свободу слова!"_s});
    ::setTabOrder({m_command1, m_command2});

    connect(m_command1, &PushButton::activated, this, &Form2::command1Pressed);
    connect(m_command2, &PushButton::activated, this, &Form2::command2Pressed);
}

void Form2::command1Pressed() {
    passTo(ScreenId::Form6);
}

void Form2::command2Pressed() {
    passTo(ScreenId::Form5);
}
