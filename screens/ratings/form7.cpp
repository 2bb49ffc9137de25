// The ratings screen: its controls, and the actions of its load and its three buttons.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form7.h"

#include "announcement.h"
#include "controls.h"
#include "ratingfigures.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Picks a random programme, invents a share and a rating for it, and lets critics comment on the
// share. The constructor builds the controls and ties the three buttons to their handlers.
// findRatingAndShare writes the figures into the text boxes, and askTheCritics later reads the
// share back from its box, so the box text is the only link between the two. The critics' button
// carries the order of calls: load disables it, new figures enable it, and a verdict disables it
// again.
const QString gothic = u"Century Gothic"_s;

// The programmes, in the order the pick counts them.
QStringList programmeTitles() {
    // The length of this list also sets the scale of the share, because the combo's entry count is
    // the multiplier in shareFigure. With these 41 titles a share stays below 41; adding or
    // removing a title moves that ceiling and changes how often a share passes the critics'
    // threshold of 15.
    return {
        u"ABS"_s,
        u"Без галстука"_s,
        u"Без протокола"_s,
        u"Бесплатный сыр"_s,
        u"Большая Паутина"_s,
        u"В нашу гавань заходили корабли"_s,
        u"Вне закона"_s,
        u"Высший свет"_s,
        u"Гарфилд"_s,
        u"Грани"_s,
        u"Дачники"_s,
        u"Есть мнение"_s,
        u"Есть такая армия"_s,
        u"Забытый полк"_s,
        u"Завтрак с Гороховым"_s,
        u"Земля-воздух"_s,
        u"Интересное кино"_s,
        u"Итоги"_s,
        u"Кремлёвский концерт"_s,
        u"Любовные истории"_s,
        u"Место печати"_s,
        u"Назло"_s,
        u"Ничего личного"_s,
        u"Новости (вечер)"_s,
        u"Новости (день)"_s,
        u"Новости (утро)"_s,
        u"Новый век"_s,
        u"Один день"_s,
        u"Паутина"_s,
        u"Пёстрая лента"_s,
        u"Предсказание погоды"_s,
        u"Публичные люди"_s,
        u"Путеводитель"_s,
        u"Свободное время"_s,
        u"Смотрите, кто пришёл !"_s,
        u"Состав преступлений"_s,
        u"Сто чудес света"_s,
        u"Тушите свет"_s,
        u"Хвост кометы"_s,
        u"ТВС за день"_s,
        u"ТВС в прайм-тайм"_s,
    };
}

// What the critics say of a share below 15.
QStringList lowShareRemarks() {
    // The pick takes its range from the combo's entry count, so remarks can be added or removed
    // here without touching askTheCritics.
    return {
        u"- Безобразие какое-то, а не передача !"_s,
        u"- Это уже просто разрушение морали !"_s,
        u"- Мало ли что  не смотрят ! Зато какое мастерство !"_s,
        u"- Давно пора прикрыть этот ужас !"_s,
        u"- Ну разве можно воспринимать это всерьёз ?"_s,
        u"- Да-а, не тот уже УЖК, не то-от ..."_s,
        u"- Да разве это ТВ ? Это же цирк !"_s,
        u"- ... вот и Савва Игнатьич говорит ..."_s,
        u"- ... на пушечный выстрел к эфиру не допускать ..."_s,
        u"- ... их не спасёт даже предварительная цензура !"_s,
        u"- В такие минуты мне хочется разбить телевизор !"_s,
        u"- ... а всё же телевизор изобрели по недосмотру ..."_s,
        u"- Закономерный крах цинизма и бесстыдства !"_s,
    };
}

// What the critics say of a share above 15.
QStringList highShareRemarks() {
    return {
        u"Ради рейтинга они готовы на всё !"_s,
        u"Но это же просто чудо чудовищное!..."_s,
        u"Для них это случайный успех ..."_s,
        u"Ну, не зна-а-аю ..."_s,
        u"... а вот \"Намедни\" ..."_s,
        u"А где темп ? А динамика где, я спрашиваю ?!"_s,
        u"Ну да, конечно, пипл хавает ! Позор !"_s,
        u"... но вот вольётся ли это в ткань эфира?"_s,
        u"Хоть что-то они сделали по-людски ..."_s,
        u"Циничная игра на низменных инстинктах !"_s,
        u"Как-то даже странно ... как им это удалось ?"_s,
        u"Это лишь подчёркивает общий кризис ТВ !"_s,
        u"Это не более чем гримаса социологии ..."_s,
    };
}

} // namespace

Form7::Form7(ScreenHost &host) : ScreenWindow(host, ScreenId::Form7) {
    makeLabel(this, {.name = "Label1",
                     .text = u"ТЕПЕРЬ ВЫ - САМИ СЕБЕ GALLUP ! Ваш рейтинг - в Ваших руках !"_s,
                     .place = {180, 120, 4335, 615},
                     .font = DesignFont{gothic, 12, true},
                     .align = Qt::AlignHCenter,
                     .opaque = true,
                     .color = QColor(128, 64, 64)});
    m_programmes = makeCombo(this, {.name = "Combo1",
                                    .place = {120, 1200, 4455, 315},
                                    .style = ComboStyle::DropDown,
                                    .locked = true,
                                    .entries = programmeTitles()});
    // The label names its combo through captionOf, so the combo has to be created first; before
    // that the member is still null. The labels of the two figure boxes depend on the same order.
    makeLabel(this, {.name = "Label2",
                     .text = u"название передачи (проекта)"_s,
                     .place = {720, 840, 3255, 375},
                     .font = DesignFont{gothic, 9.75, false},
                     .align = Qt::AlignHCenter,
                     .opaque = true,
                     .captionOf = m_programmes});
    m_rating = makeText(this, {.name = "Text2",
                               .text = u"рейтинг"_s,
                               .place = {120, 1800, 1455, 285},
                               .locked = true,
                               .align = Qt::AlignHCenter});
    m_share = makeText(this, {.name = "Text3",
                              .text = u"доля"_s,
                              .place = {1680, 1800, 1455, 285},
                              .locked = true,
                              .align = Qt::AlignHCenter});
    m_findRating = makeButton(this, {.name = "Command1",
                                     .caption = u"узнать рейтинг и долю"_s,
                                     .place = {3240, 1800, 1335, 975},
                                     .font = DesignFont{gothic, 11.25, true}});
    makeLabel(this, {.name = "Label3",
                     .text = u"рейтинг, % от общего числа жителей"_s,
                     .place = {120, 2160, 1335, 615},
                     .align = Qt::AlignHCenter,
                     .opaque = true,
                     .captionOf = m_rating});
    makeLabel(this, {.name = "Label4",
                     .text = u"доля, % от общего числа зрителей"_s,
                     .place = {1680, 2160, 1335, 615},
                     .align = Qt::AlignHCenter,
                     .opaque = true,
                     .captionOf = m_share});
    makeLabel(this, {.name = "Label6",
                     .text = u"можно посоветоваться со знатоками"_s,
                     .place = {1680, 2880, 2895, 375},
                     .align = Qt::AlignLeft,
                     .opaque = true});
    // The two remark lists share one place; whichever is visible shows the verdict.
    m_lowShareRemarks =
        makeCombo(this, {.name = "Combo2",
                         .place = {120, 3240, 4455, 315},
                         .style = ComboStyle::Simple,
                         .locked = true,
                         .entries = lowShareRemarks(),
                         .accessibleName = u"мнение телекритиков при доле ниже 15 %"_s});
    // Neither list is hidden here; the first verdict that is not None hides the one it does not
    // use.
    m_highShareRemarks =
        makeCombo(this, {.name = "Combo3",
                         .place = {120, 3240, 4455, 315},
                         .style = ComboStyle::Simple,
                         .locked = true,
                         .entries = highShareRemarks(),
                         .accessibleName = u"мнение телекритиков при доле выше 15 %"_s});
    m_askCritics = makeButton(this, {.name = "Command2",
                                     .caption = u"узнать мнение телекритиков"_s,
                                     .place = {120, 3720, 3255, 435},
                                     .font = DesignFont{gothic, 9.75, true}});
    m_close = makeButton(this, {.name = "Command3",
                                .caption = u"закрыть"_s,
                                .place = {3480, 3720, 1095, 435},
                                .font = DesignFont{gothic, 9.75, true},
                                .leavesScreen = true});
    ::setTabOrder({m_programmes, m_rating, m_share, m_findRating, m_lowShareRemarks,
                   m_highShareRemarks, m_askCritics, m_close});

    connect(m_findRating, &PushButton::activated, this, &Form7::findRatingAndShare);
    connect(m_askCritics, &PushButton::activated, this, &Form7::askTheCritics);
    connect(m_close, &PushButton::activated, this, &Form7::closeRatings);
}

void Form7::load() {
    random().reseedFromClock();
    // Until figures exist the share box holds the word "доля", which is no number: read back, it
    // would give 0 and count as a low share. Keeping the button off prevents that.
    m_askCritics->setEnabled(false);
}

// Works in three stages: remember what the boxes show, draw and write the new values, then
// announce those that changed. For example, draws of 0.5 and 0.25 with 41 programmes give a share
// of 20.5, a whole part of 20 and a rating of 5.
void Form7::findRatingAndShare() {
    // The old texts must be taken before anything below overwrites them, or the comparisons at the
    // end would find no difference and nothing would be announced.
    const QString programmeBefore = m_programmes->shownText();
    const QString ratingBefore = m_rating->text();
    const QString shareBefore = m_share->text();
    m_askCritics->setEnabled(true);
    // Clears both lists, so that a remark about the previous share does not stand beside the new
    // figures.
    m_lowShareRemarks->setShownText(QString());
    m_highShareRemarks->setShownText(QString());
    // The local reference hides the member function of the same name, even in its own initializer,
    // hence the explicit this.
    RandomSource &random = this->random();
    m_programmes->setSelectedIndex(random.randomPick(m_programmes->entryCount()));
    const float share = ratings::shareFigure(random.nextRandom(), m_programmes->entryCount());
    // The rating is scaled by the whole part of the share, so it cannot exceed the share. A share
    // below 1 has the whole part 0 and forces the rating to 0.
    const int wholePart = ratings::shareWholePart(share);
    const float rating = ratings::ratingFigure(random.nextRandom(), wholePart);
    // A rating of 0 replaces both texts, not only its own. A draw of 0.02 gives a share of 0.82
    // and a rating of 0, so the boxes show 0.001 and 1.011 in the locale's notation, and the
    // critics then judge 1.011.
    const ratings::RatingTexts texts = ratings::ratingTexts(rating, share, QLocale());
    m_rating->setText(texts.rating);
    m_share->setText(texts.share);
    // The captions were read as the screen opened; what is new is the programme and the figures,
    // where they differ from what the boxes showed.
    if (m_programmes->shownText() != programmeBefore)
        announce(this, m_programmes->shownText());
    // Two zero ratings in a row produce the same pair of texts, so the second time neither figure
    // is announced.
    if (texts.rating != ratingBefore)
        announce(this, texts.rating);
    if (texts.share != shareBefore)
        announce(this, texts.share);
}

// The text must be read with the same locale that wrote it, here the default QLocale in both
// handlers; otherwise a decimal comma could fail to parse and the share would read as 0.
void Form7::askTheCritics() {
    // The verdict goes by the share as the box shows it, not by the figure behind it.
    switch (ratings::criticsVerdict(ratings::shareFromText(m_share->text(), QLocale()))) {
    case ratings::CriticsVerdict::Low:
        // Both lists occupy the same place, so the other one is hidden before this one is shown.
        m_highShareRemarks->hide();
        m_lowShareRemarks->show();
        m_lowShareRemarks->setSelectedIndex(random().randomPick(m_lowShareRemarks->entryCount()));
        announce(this, m_lowShareRemarks->shownText());
        break;
    case ratings::CriticsVerdict::High:
        m_lowShareRemarks->hide();
        m_highShareRemarks->show();
        m_highShareRemarks->setSelectedIndex(random().randomPick(m_highShareRemarks->entryCount()));
        announce(this, m_highShareRemarks->shownText());
        break;
    // A share that reads exactly 15 gets no remark: both lists stay as they were, already emptied
    // when the figures were drawn.
    case ratings::CriticsVerdict::None:
        break;
    }
    // Reached after every verdict, None included, so each set of figures can be judged once; only
    // new figures turn the button on again.
    m_askCritics->setEnabled(false);
}

void Form7::closeRatings() {
    returnTo(ScreenId::Form1);
}
