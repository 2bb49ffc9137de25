// The licence chase: the licence button jumps at every tick and only a left mouse press catches it.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form3.h"

#include "announcement.h"
#include "chaserules.h"
#include "controls.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

Form3::Form3(ScreenHost &host) : ScreenWindow(host, ScreenId::Form3) {
    // The background is the scroll-bar grey of the classic desktop scheme: Qt has no scroll-bar
    // role, and the palette's midlight is the same light grey, a shade darker than the controls.
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Midlight));
    setPalette(background);

    Label *question =
        makeLabel(this, {.name = "Label1",
                         .text = u"Выберите близкий Вашему сердцу ответ на вопрос ' Who is "
                                 u"mister Bubentsov ? ' и ловите лицензию на вещание !"_s,
                         .place = {120, 4800, 9855, 255},
                         .font = DesignFont{u"Arial"_s, 9.75},
                         .align = Qt::AlignHCenter,
                         .wrap = false, // the label is one line high
                         .opaque = true});

    constexpr std::array<const char *, 3> optionNames = {"Option1", "Option2", "Option3"};
    constexpr std::array<int, 3> optionLefts = {120, 3000, 5880};
    auto *group = new OptionGroup(this);
    group->setCaptionLabel(question);
    for (std::size_t i = 0; i < m_options.size(); ++i) {
        m_options[i] = makeOption(this, {.name = optionNames[i],
                                         .caption = licence_chase::speeds()[i].caption,
                                         .place = {optionLefts[i], 5160, 2895, 495}});
        group->add(m_options[i]);
        connect(m_options[i], &OptionButton::turnedDown, this,
                [this, i] { chooseSpeed(static_cast<int>(i)); });
    }

    m_start = makeButton(this, {.name = "Command2",
                                .caption = u"Старт !"_s,
                                .place = {8760, 5160, 1215, 495},
                                .font = DesignFont{u"Arial"_s, 12, true}});
    m_licence = makeButton(this, {.name = "Command1",
                                  .caption = u"ЛИЦЕНЗИЯ"_s,
                                  .place = {200, 200, 1335, 495},
                                  .font = DesignFont{u"Verdana"_s, 9, true},
                                  .accessibleName = u"лицензия на вещание"_s,
                                  .accessibleDescription = u"ловится только мышкой: нажмите на "
                                                           u"неё левой кнопкой мыши"_s,
                                  .mouseOnly = true});
    m_taunt = makeLabel(this, {.name = "Label2",
                               .text = QString(),
                               .place = {240, 240, 4095, 1215},
                               .font = DesignFont{u"Comic Sans MS"_s, 21.75},
                               .align = Qt::AlignHCenter,
                               .opaque = true,
                               .color = QColor(255, 0, 0)});
    m_taunt->hide();
    m_jumpTimer = makeTimer(this, "Timer1", 350);

    // The design's tab order; the labels in it take no focus and are passed over.
    ::setTabOrder(
        {m_licence, m_taunt, m_options[0], m_options[1], m_options[2], question, m_start});

    connect(m_start, &PushButton::activated, this, &Form3::startChase);
    // The licence has no press action: space and Enter on it do nothing, only the mouse catches.
    connect(m_licence, &PushButton::focusReceived, this, &Form3::passFocusToStart);
    connect(m_licence, &PushButton::mouseReleased, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers) { catchLicence(button); });
    connect(m_jumpTimer, &Timer::ticked, this, &Form3::jump);
}

void Form3::load() {
    m_jumpTimer->setOn(false);
    m_licence->setEnabled(false);
    m_licence->hide();
    m_taunt->hide();
}

void Form3::chooseSpeed(int option) {
    const licence_chase::Speed &speed = licence_chase::speeds()[static_cast<std::size_t>(option)];
    m_jumpTimer->setInterval(speed.intervalMs); // a running chase goes on at the new speed
    m_taunt->setText(speed.taunt);
}

void Form3::startChase() {
    const bool answered =
        std::ranges::any_of(m_options, [](const OptionButton *o) { return o->isChecked(); });
    if (answered) {
        m_jumpTimer->setOn(true);
        m_licence->setEnabled(true);
        m_licence->show();
        announce(this, m_licence->accessibleName());
    } else {
        m_jumpTimer->setOn(false);
        m_licence->setEnabled(false);
        m_licence->hide();
    }
}

void Form3::jump() {
    const int n = random().randomPick(licence_chase::cellCount);
    m_licence->show();
    // Out of the tab order, yet a mouse press still reaches it (and hands the focus on).
    m_licence->setFocusPolicy(Qt::ClickFocus);
    const licence_chase::Cell licence = licence_chase::licenceCell(n);
    m_licence->move(twips::point(licence.left, licence.top));
    const licence_chase::Cell taunt = licence_chase::tauntCell(n);
    m_taunt->move(twips::point(taunt.left, taunt.top));
}

void Form3::passFocusToStart() {
    // The licence never keeps the focus, so no key can ever press it.
    m_start->setFocus();
}

void Form3::catchLicence(Qt::MouseButton button) {
    // The release of a press that began on the licence catches it, wherever the pointer is now.
    if (button != Qt::LeftButton)
        return;
    random().reseedFromClock();
    m_jumpTimer->setOn(false);
    m_licence->setEnabled(false);
    passTo(ScreenId::Form4);
}

void Form3::backgroundPressed(Qt::MouseButton) {
    if (!m_licence->isHidden()) {
        m_taunt->show();
        announce(this, m_taunt->text());
    }
}

void Form3::backgroundReleased(Qt::MouseButton) {
    m_taunt->hide();
}
