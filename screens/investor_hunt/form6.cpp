// The investor hunt: every action in the order of its steps; the controls hold the game.
#include "form6.h"

#include "huntrules.h"

using namespace Qt::Literals::StringLiterals;

namespace {

const DesignFont sansSerif975{u"MS Sans Serif"_s, 9.75, false};

// Two blanks stand between "Вам" and "инвестора".
const QString label1Text =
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

const QString capitalZero = u"0"_s;
const QString capitalComplete = u"100000000"_s;

} // namespace

Form6::Form6(ScreenHost &host)
    : ScreenWindow(host, ScreenId::Form6),
      m_shape1(makeOutline(this, "Shape1", {120, 120, 4455, 4095})),
      m_image1(makeImage(this, {.name = "Image1",
                                .asset = u"money-bag"_s,
                                .pictureSize = {32, 32},
                                .place = {240, 240, 480, 480}})),
      m_list1(makeList(this, {.name = "List1", .place = {240, 240, 2775, 3765}})),
      m_label1(makeLabel(this, {.name = "Label1",
                                .text = label1Text,
                                .place = {4680, 120, 5295, 4335},
                                .font = sansSerif975})),
      m_text1(makeText(this, {.name = "Text1",
                              .text = capitalZero,
                              .place = {120, 4320, 2175, 285},
                              .locked = true,
                              .align = Qt::AlignHCenter})),
      m_label2(makeLabel(this, {.name = "Label2",
                                .text = u"капитализация, $"_s,
                                .place = {120, 4680, 2175, 255},
                                .align = Qt::AlignHCenter})),
      m_combo3(makeCombo(
          this,
          {.name = "Combo3", .place = {120, 4920, 2175, 315}, .sorted = true, .locked = true})),
      m_label5(makeLabel(this, {.name = "Label5",
                                .text = u"акционеры"_s,
                                .place = {120, 5280, 2175, 255},
                                .align = Qt::AlignHCenter})),
      m_command5(makeButton(
          this, {.name = "Command5", .caption = u"сброс"_s, .place = {120, 5550, 2175, 225}})),
      m_combo2(makeCombo(this, {.name = "Combo2",
                                .place = {2520, 4320, 2055, 315},
                                .sorted = true,
                                .locked = true,
                                .entries = hunt::investorTexts()})),
      m_combo1(makeCombo(this, {.name = "Combo1",
                                .place = {2520, 4920, 2055, 315},
                                .sorted = false,
                                .locked = true,
                                .entries = hunt::amountTexts()})),
      m_label4(makeLabel(this, {.name = "Label4",
                                .text = u"инвестор и его инвестиция, $"_s,
                                .place = {2520, 5280, 1935, 495},
                                .font = sansSerif975,
                                .align = Qt::AlignHCenter})),
      m_command3(makeButton(
          this, {.name = "Command3", .caption = u"В бой !"_s, .place = {4800, 4560, 1575, 495}})),
      m_command4(makeButton(this, {.name = "Command4",
                                   .caption = u"А ну его нафиг !"_s,
                                   .place = {4800, 5280, 1575, 495}})),
      m_command1(makeButton(this, {.name = "Command1",
                                   .caption = u"Выйти на рынок и ловить инвесторов"_s,
                                   .place = {6600, 4560, 3375, 495}})),
      m_command2(makeButton(this, {.name = "Command2",
                                   .caption = u"Выйти на площадь и митинговать"_s,
                                   .place = {6600, 5280, 3375, 495}})),
      m_timer1(makeTimer(this, "Timer1", 600)) {
    m_list1->hide();
    ::setTabOrder({m_command1, m_command3, m_command4, m_command2, m_command5, m_list1});

    connect(m_command1, &PushButton::activated, this, &Form6::offerPressed);
    connect(m_command2, &PushButton::activated, this, &Form6::rallyPressed);
    connect(m_command3, &PushButton::activated, this, &Form6::huntPressed);
    connect(m_command4, &PushButton::activated, this, &Form6::letGoPressed);
    connect(m_command5, &PushButton::activated, this, &Form6::resetPressed);
    connect(m_timer1, &Timer::ticked, this, &Form6::timerTicked);
    connect(m_image1, &ImageBox::clicked, this, &Form6::bagCaught);
    connect(m_list1, &ListBox::entryClicked, this, &Form6::listClicked);
}

void Form6::load() {
    random().reseedFromClock();
    m_command3->setEnabled(false);
    m_command4->setEnabled(false);
    m_timer1->setOn(false);
    m_image1->hide();
    addListHeading();
}

void Form6::addListHeading() {
    m_list1->addEntry(u"Вот Ваши акционеры:"_s);
    m_list1->addEntry(u" "_s);
}

void Form6::makeOffer() {
    // The amount first, then the investor, over the investors still free.
    m_combo1->setSelectedIndex(random().randomPick(m_combo1->entryCount()));
    m_combo2->setSelectedIndex(random().randomPick(m_combo2->entryCount()));
}

void Form6::offerPressed() {
    makeOffer();
    m_command1->setEnabled(false); // one way onto the market per opening
    m_command3->setEnabled(true);
    m_command4->setEnabled(true);
}

void Form6::rallyPressed() {
    passTo(ScreenId::Form5);
}

void Form6::huntPressed() {
    if (m_combo2->entryCount() == 1) {
        // The last investor is never hunted: the contest fails and everything collected goes.
        m_command3->setEnabled(false);
        m_command4->setEnabled(false);
        m_command5->pressFromCode();
        if (isClosed())
            return;
        m_text1->setText(capitalZero);
        m_combo1->setShownText(QString());
        m_combo2->setShownText(QString());
        return;
    }
    m_timer1->setOn(true); // with the interval the last tick left, 600 on a fresh opening
    m_image1->show();
}

void Form6::letGoPressed() {
    m_timer1->setOn(false);
    m_image1->hide();
    makeOffer();
}

void Form6::resetPressed() {
    // Caught investors stay caught; the hunt and the offer go on untouched.
    m_text1->setText(capitalZero);
    m_list1->removeAll();
    m_combo3->removeAll();
    addListHeading();
}

void Form6::timerTicked() {
    const QPoint cell = hunt::bagCell(random().randomPick(30));
    m_image1->move(twips::point(cell.x(), cell.y()));
    m_timer1->setInterval(hunt::jumpInterval(m_combo1->shownText()));
}

void Form6::bagCaught() {
    m_text1->setText(hunt::addToCapital(m_text1->text(), m_combo1->shownText()));
    m_timer1->setOn(false);
    m_image1->hide();
    const QString entry = hunt::shareholderEntry(m_combo2->shownText(), m_combo1->shownText());
    m_combo3->addEntry(entry);
    m_list1->addEntry(entry);
    m_combo2->removeEntry(m_combo2->selectedIndex());

    if (m_text1->text() != capitalComplete) {
        m_command4->pressFromCode(); // the next offer, from the investors left
        return;
    }
    for (const QString &line :
         {u" "_s, u"Поздравляю, вы собрали"_s, u"$ 100 000 000 !"_s, u" "_s, u"КЛИКНИТЕ ЗДЕСЬ !"_s})
        m_list1->addEntry(line);
    m_list1->show();
    m_combo1->setShownText(QString());
    m_combo2->setShownText(QString());
    m_command2->setEnabled(false);
    m_command3->setEnabled(false);
    m_command4->setEnabled(false);
    m_command5->setEnabled(false);
}

void Form6::listClicked() {
    passTo(ScreenId::Form3);
}
