// The boss's desk: building the screen from its layout, and one method per event action.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1.h"

#include "announcement.h"
#include "controls.h"
#include "phraselists.h"
#include "pressrule.h"
#include "specialcombination.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Shared by the logo and the portrait, whose places are also equal in size at 2295 by 975.
const QSize pictureSize{156, 62};

// load() puts this text in the order line, so it is also what giveOrder() compares the first order
// of a fresh desk with.
const QString welcomeText = u"Здесь при нажатии кнопки 'Генератор' будут выводиться приказы по ТВС "
                            u"и размышления о судьбах телевидения."_s;
// The motto pair that fireEditor() switches between. The constructor starts with this one, which
// belongs to an unchecked Check2.
const QString editorInOffice = u"Почувствуй себя ТМПом !"_s;
const QString editorFired = u"Вот она, свобода !!!"_s;

} // namespace

// Builds the controls first and connects them last, so each handler can use the members without
// null checks. The press count is kept by reference outside the window: memory must outlive the
// desk, and a new desk goes on from the count the last one left.
Form1::Form1(ScreenHost &host, GeneratorMemory &memory)
    : ScreenWindow(host, ScreenId::Form1), m_memory(memory) {
    m_logo = makePicture(this, {.name = "Picture1",
                                .asset = u"logo"_s,
                                .pictureSize = pictureSize,
                                .place = {120, 120, 2295, 975},
                                .tooltip = u"Текущая инкарнация УЖК"_s});
    makeLabel(this, {.name = "Label1",
                     .text = u"ТВОЙ ТЕЛЕВИЗОР - ТЕБЕ И КОМАНДОВАТЬ!"_s,
                     .place = {2573, 120, 4935, 855},
                     .font = DesignFont{u"Arial"_s, 18, true},
                     .align = Qt::AlignHCenter});
    // Shares the top right corner with the portrait: 7560 + 2415 and 7680 + 2295 both end at 9975.
    // load() hides this label, and from then on fireEditor() shows one of the two at a time.
    m_vacancy =
        makeLabel(this, {.name = "Label6",
                         .text = u"Поздравляю! Вы уволили ТМПа с поста главного редактора "
                                 u"ТВС. Место вакантно. Здесь могло бы быть Ваше фото ..."_s,
                         .place = {7560, 120, 2415, 1095},
                         .font = DesignFont{u"Arial"_s, 9, false},
                         .align = Qt::AlignRight});
    // Created after Label6, the portrait lies over the vacancy text it hides.
    m_portrait = makePicture(this, {.name = "Picture2",
                                    .asset = u"editor"_s,
                                    .pictureSize = pictureSize,
                                    .place = {7680, 120, 2295, 975},
                                    .tooltip = u"ТМП"_s});
    // The starting text has to agree with an unchecked Check2, because load() does not set the
    // motto.
    m_motto = makeLabel(this, {.name = "Label2",
                               .text = editorInOffice,
                               .place = {2460, 1080, 5175, 495},
                               .font = DesignFont{u"Comic Sans MS"_s, 18, true},
                               .align = Qt::AlignHCenter});
    // The check boxes are only as wide as their squares; the labels beside them are their captions.
    m_listsShown = makeCheck(this, {.name = "Check1", .place = {113, 1320, 255, 255}});
    // The box is as narrow as it is high, 255 by 255, which leaves no room for this text; Label4
    // names the box through captionOf.
    m_listsShown->setText(u"Check1"_s);
    makeLabel(this, {.name = "Label4",
                     .text = u"показать/скрыть списки"_s,
                     .place = {480, 1320, 1935, 255},
                     .captionOf = m_listsShown});
    m_editorFired = makeCheck(this, {.name = "Check2", .place = {9713, 1320, 255, 255}});
    m_editorFired->setText(u"Check2"_s);
    makeLabel(this, {.name = "Label5",
                     .text = u"уволить/назначить ТМПа"_s,
                     .place = {7680, 1320, 1935, 255},
                     .captionOf = m_editorFired});
    // Stands in the same band as the three lists, top 1920, so showLists() shows either this label
    // or them. The number is fixed text: a change to the phrase lists, or a name added by
    // joinStaff(), does not alter it.
    m_variantCount =
        makeLabel(this, {.name = "Label3",
                         .text = u"151686 вариантов приказов по ТВС и размышлений о судьбах "
                                 u"телевидения !"_s,
                         .place = {113, 1920, 9855, 375},
                         .font = DesignFont{u"Arial"_s, 12.75, true},
                         .align = Qt::AlignHCenter});
    // The three lists stand in one row with gaps of 105: 120 + 3135 = 3255 and the next begins at
    // 3360, then 5895 and 6000, and the last ends at 9975. None of them is locked, so the shown
    // text may be something the player typed and not an entry.
    m_openings = makeCombo(this, {.name = "Combo1",
                                  .place = {120, 1920, 3135, 315},
                                  .sorted = true,
                                  .entries = generator::openings(),
                                  .accessibleName = u"начало приказа"_s});
    m_persons = makeCombo(this, {.name = "Combo2",
                                 .place = {3360, 1920, 2535, 315},
                                 .sorted = true,
                                 .entries = generator::persons(),
                                 .accessibleName = u"адресат приказа"_s});
    m_endings = makeCombo(this, {.name = "Combo3",
                                 .place = {6000, 1920, 3975, 315},
                                 .sorted = true,
                                 .entries = generator::endings(),
                                 .accessibleName = u"конец приказа"_s});
    // Locked, unlike Text2: the line is written by load() and giveOrder(), and the player can only
    // read it.
    m_order = makeText(this, {.name = "Text1",
                              .text = QString(),
                              .place = {120, 2520, 9855, 285},
                              .locked = true,
                              .align = Qt::AlignHCenter,
                              .accessibleName = u"приказ по ТВС"_s});
    m_generator = makeButton(this, {.name = "Command1",
                                    .caption = u"ГЕНЕРАТОР ПРИКАЗОВ по ТВС и РАЗМЫШЛЕНИЙ о СУДЬБАХ "
                                               u"ТЕЛЕВИДЕНИЯ"_s,
                                    .place = {120, 3000, 7935, 1095},
                                    .font = DesignFont{u"Tahoma"_s, 15.75, true},
                                    .tooltip = u"Щёлк!"_s});
    m_name = makeText(this, {.name = "Text2",
                             .text = QString(),
                             .place = {8280, 3000, 1695, 285},
                             .align = Qt::AlignHCenter,
                             .tooltip = u"Введите своё имя в дательном падеже и нажмите несколько "
                                        u"раз кнопку \"Влиться...\""_s,
                             .accessibleName = u"ваше имя в дательном падеже"_s});
    m_join = makeButton(this, {.name = "Command2",
                               .caption = u"Влиться в ряды УЖК"_s,
                               .place = {8280, 3480, 1695, 615},
                               .font = DesignFont{u"Arial"_s, 11.25, true},
                               .tooltip = u"Вы уверены, что достойны этого?"_s});
    // leavesScreen is set on the three buttons whose handlers go elsewhere: speakOut(),
    // openRatings() and leave(). The generator button does not carry it, although one of its
    // presses can lead to speakOut() through pressFromCode().
    m_speakOut = makeButton(this, {.name = "Command3",
                                   .caption = u"Высказать всё, что Вы думаете о президенте."_s,
                                   .place = {120, 4320, 7935, 615},
                                   .font = DesignFont{u"Arial"_s, 14.25, true},
                                   .tooltip = u"Смелее!"_s,
                                   .leavesScreen = true});
    m_ratings = makeButton(this, {.name = "Command4",
                                  .caption = u"Рейтинги"_s,
                                  .place = {8280, 4320, 1695, 615},
                                  .font = DesignFont{u"Arial"_s, 12, true},
                                  .tooltip = u"Авто-определитель рейтинга"_s,
                                  .leavesScreen = true});
    m_exit = makeButton(this, {.name = "Command5",
                               .caption = u"Выход"_s,
                               .place = {8280, 5160, 1695, 615},
                               .font = DesignFont{u"Arial"_s, 12, true},
                               .tooltip = u"Закрыть"_s,
                               .leavesScreen = true});
    // 8040 - 45 = 7995 is the length of the line: it starts at 45 and ends at 8040, short of the
    // exit button at 8280.
    makeLine(this, "Line1", 45, 5280, 8040 - 45);
    makeLabel(this, {.name = "Label8",
                     .text = u"«Пультократ» — сатирическая игра о телевидении; все имена и "
                             u"события вымышлены."_s,
                     .place = {180, 5520, 7875, 255},
                     .font = DesignFont{u"Arial"_s, 6.75, false},
                     .wrap = false});

    // The lists start hidden to agree with an unchecked Check1; shown, they would share their band
    // with Label3.
    m_openings->hide();
    m_persons->hide();
    m_endings->hide();
    // The order line and the lists take the focus only when clicked; Tab keeps to the buttons.
    m_openings->setFocusPolicy(Qt::ClickFocus);
    m_persons->setFocusPolicy(Qt::ClickFocus);
    m_endings->setFocusPolicy(Qt::ClickFocus);
    ::setTabOrder({m_logo, m_portrait, m_listsShown, m_editorFired, m_generator, m_name, m_join,
                   m_speakOut, m_ratings, m_exit});
    // The logo heads the tab order set just above, so the first Tab leads to the portrait.
    m_logo->setFocus();

    // A mouse click on this button runs two handlers: giveOrder() when it is activated, then
    // checkForSpecialOrder() at the release, which therefore judges the entries just drawn. An
    // order given from the keyboard is not judged until a later mouse release on the button, if
    // the lists still show it.
    connect(m_generator, &PushButton::activated, this, &Form1::giveOrder);
    // Any mouse button, wherever it is let go; a keyboard press has no release here.
    connect(m_generator, &PushButton::mouseReleased, this, &Form1::checkForSpecialOrder);
    connect(m_join, &PushButton::activated, this, &Form1::joinStaff);
    connect(m_speakOut, &PushButton::activated, this, &Form1::speakOut);
    connect(m_ratings, &PushButton::activated, this, &Form1::openRatings);
    connect(m_exit, &PushButton::activated, this, &Form1::leave);
    connect(m_listsShown, &CheckBox::valueChanged, this, &Form1::showLists);
    connect(m_editorFired, &CheckBox::valueChanged, this, &Form1::fireEditor);
}

// Sets the desk to its opening state but leaves m_memory.pressCount alone. With a stored count of
// 20, the first press on a fresh desk is the 21st and ends the career.
void Form1::load() {
    m_vacancy->hide();
    m_openings->hide();
    m_persons->hide();
    m_endings->hide();
    m_openings->setShownText(QString());
    // An empty person counts as a special combination. Until a person is drawn, chosen or typed, a
    // mouse release on the generator button that gave no order, such as that of the right button,
    // leads to speakOut().
    m_persons->setShownText(QString());
    m_endings->setShownText(QString());
    m_order->setText(welcomeText);
    m_name->setText(QString());
    // Both are unchecked already, so neither click action runs.
    m_listsShown->setValue(false);
    m_editorFired->setValue(false);
}

// Counts the press, then either ends the career or draws one entry from each list and joins the
// three into the order line.
void Form1::giveOrder() {
    random().reseedFromClock();
    // The count is stored before it is tested, so the test includes this press: the 20th gives 20
    // > 20, false, and still brings an order; the 21st gives 21 > 20 and ends the career.
    m_memory.pressCount = generator::countedPress(m_memory.pressCount);
    if (generator::pressEndsTheCareer(m_memory.pressCount)) {
        // The career is over: no order, and the release of this click finds the screen closed.
        m_speakOut->pressFromCode();
        return;
    }
    // Taken before the draw, so that the old and the new order can be compared at the end.
    const QString orderBefore = m_order->text();
    RandomSource &random = this->random();
    m_openings->setSelectedIndex(random.randomPick(m_openings->entryCount()));
    // entryCount() is read at each press, so names added by joinStaff() take part in the draw. A
    // name added twice holds two indexes and comes up twice as often as a single one.
    m_persons->setSelectedIndex(random.randomPick(m_persons->entryCount()));
    m_endings->setSelectedIndex(random.randomPick(m_endings->entryCount()));
    // No separator is put in: the openings end with a space and the endings begin with one.
    // Trimming either list would run the words together.
    m_order->setText(m_openings->shownText() + m_persons->shownText() + m_endings->shownText());
    // An order drawn again shows nothing new.
    if (m_order->text() != orderBefore)
        announce(this, m_order->text());
}

// Reads the person and the ending from the lists, not from the order line, so the opening plays no
// part. It makes no difference whether the lists are visible.
void Form1::checkForSpecialOrder() {
    // Whatever the lists show counts: the last order, the player's own choice or typed text.
    if (generator::isSpecialCombination(m_persons->shownText(), m_endings->shownText()))
        m_speakOut->pressFromCode();
}

// An empty name becomes an empty person. When it is drawn and the mouse released,
// isSpecialCombination() returns true whatever the ending. A name of one blank is not empty and
// matches no fatal pair.
void Form1::joinStaff() {
    // The name goes in exactly as typed, empty or already listed; each press adds it once more.
    m_persons->addEntry(m_name->text());
    // The box keeps its text, so the same name can be added several times without typing it again.
    announce(this, m_name->text());
}

// Reached in three ways: by its own button, by the generator's 21st press and by a special
// combination. The last two press the button from code, so all three take the same path.
void Form1::speakOut() {
    passTo(ScreenId::Form2);
}

void Form1::openRatings() {
    openOver(ScreenId::Form7);
}

void Form1::leave() {
    shell().endProgram();
}

// Keeps the lists and the variant count opposite to each other, since they occupy the same band.
void Form1::showLists(bool shown) {
    m_openings->setVisible(shown);
    m_persons->setVisible(shown);
    m_endings->setVisible(shown);
    m_variantCount->setVisible(!shown);
    // The lists show the entries of the last order, or nothing before the first one.
    announce(this, shown ? QStringList{m_openings->shownText(), m_persons->shownText(),
                                       m_endings->shownText()}
                               .join(u' ')
                         : m_variantCount->text());
}

// Changes only the corner picture and the motto. Orders are drawn the same way whether the editor
// is fired or not.
void Form1::fireEditor(bool fired) {
    m_vacancy->setVisible(fired);
    m_portrait->setVisible(!fired);
    m_motto->setText(fired ? editorFired : editorInOffice);
    // Built after the motto is set, so the new motto is the one announced. The portrait has no
    // text of its own, and its tooltip stands in.
    announce(this, fired ? m_vacancy->text() + u' ' + m_motto->text()
                         : m_portrait->toolTip() + u' ' + m_motto->text());
}
