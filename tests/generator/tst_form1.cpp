// The boss's desk on real widgets: layout, orders, the three ends of a career, the staff list,
// the two toggles, the ratings visit and the ways out.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "generator/form1.h"
#include "generator/phraselists.h"

#include "collation.h"
#include "controls.h"
#include "gametexts.h"
#include "screenviews.h"
#include "testgame.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QPointer>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The three parts are joined with nothing between them, because the blanks belong to the list
// texts: an ending such as case 6 starts with one. The indexes count from 0 and must lie inside
// the lists, as at() accepts no others.
QString order(int opening, int person, int ending) {
    return generator::openings().at(opening) + generator::persons().at(person) +
           generator::endings().at(ending);
}

// A key press reaches the button's press handler without any mouse release, so this gives an order
// but leaves out the rule that is checked on a release. The focus is set first, as for a player
// who has tabbed to the button.
void pressByKeyboard(PushButton *button) {
    button->setFocus();
    keyClick(button, Qt::Key_Space);
}

// Replaces the whole text of an edit field by pasting, as the player would.
void pasteInto(QLineEdit *field, const QString &text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // Pasting an empty clipboard would leave the selected text standing, so an empty replacement
    // deletes the selection instead.
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
        return;
    }
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

// Replaces the whole text of an edit field by typing it key by key.
void typeInto(QLineEdit *field, const QString &text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // The old text is deleted before the typing starts, so an empty text also works: no key
    // follows and the field is left empty. The case of nobody chosen in the person list relies on
    // this.
    QTest::keyClick(field, Qt::Key_Delete);
    typeKeys(field, text);
}

// Opens the list of a visible box and clicks the entry, as the player chooses by hand.
void chooseInList(ComboBox *combo, int row) {
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    const QModelIndex index = view->model()->index(row, 0);
    // The rectangle of an entry is measured against the visible part of the list. The view
    // therefore has to scroll first, or the point computed for a far row would lie outside the
    // viewport and the click would miss it.
    view->scrollTo(index);
    const QPoint point = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), point);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
}

// Everything the player can see or change on Form1, to compare before and after.
struct DeskState {
    // The member order is part of the contract with Desk::state(), which fills this struct by
    // position. A new field has to be added in the same place in both, and in toString() if it
    // should be seen in a failure message.
    QString text1;
    QString text2;
    QStringList shown;
    QStringList persons;
    bool listsChecked = false;
    bool editorChecked = false;
    QString label2;
    // The two flags hold a widget's own hidden state and not whether it is on screen, so they do
    // not change when only the window around the widget does.
    bool label3Hidden = false;
    bool picture2Hidden = false;
    qint16 pressCount = 0;

    bool operator==(const DeskState &) const = default;
};

// Shown by QCOMPARE when two states differ.
char *toString(const DeskState &s) {
    // The long texts are cut, since some tests put 100 000 characters into a field, and the staff
    // list is given only by its length. Two states that differ past a cut or only in a name
    // therefore print alike, although operator== still tells them apart.
    const QString text = u"Text1=%1 Text2=%2 shown=[%3] persons=%4 checks=%5/%6 Label2=%7 "
                         u"Label3 hidden=%8 Picture2 hidden=%9 count=%10"_s
                             .arg(s.text1.left(80), s.text2.left(40), s.shown.join(u'|').left(120))
                             .arg(s.persons.size())
                             .arg(s.listsChecked)
                             .arg(s.editorChecked)
                             .arg(s.label2)
                             .arg(s.label3Hidden)
                             .arg(s.picture2Hidden)
                             .arg(s.pressCount);
    // The byte array is gone at the end of this statement, so the characters are copied. QCOMPARE
    // takes over the copy and frees it with delete[], which matches the allocation made by
    // qstrdup.
    return qstrdup(text.toUtf8().constData());
}

// Form1 as the game opens it, with what its cases do again and again: scripting the picks of the
// next presses, giving an order by the keyboard (which never applies the special-combination
// rule), showing the lists, and reading what the desk shows.
struct Desk {
    // The game has to be declared before the view, because members are built in this order and the
    // view is given a reference to the game. The view outlives single desks: after a career ends,
    // controls fetched earlier are deleted and must be asked for again.
    TestGame game;
    DeskView view{game};

    Desk() { game.start(); }

    // Scripts the three picks of the next press by the indexes they are to choose.
    void scriptOrder(int opening, int person, int ending) {
        // The number of persons is read at the moment of scripting, since a pick is taken over all
        // current entries. Script an order after the names have joined: a value made for 55
        // entries need not hit the same row among 56.
        const int persons = view.persons()->entryCount();
        // The values are queued in the order in which a press draws them: opening, person, ending.
        // 53 and 52 are the lengths of the other two lists, which stay fixed because neither
        // joining nor typing adds an entry to them.
        game.random().script(
            {pickValue(opening, 53), pickValue(person, persons), pickValue(ending, 52)});
    }
    // Picks of ordinary orders: press i gives opening i, person i, ending i + 1; none is fatal.
    void scriptOrdinaryOrders(int presses) {
        // The ending runs one ahead of the person, so 20 presses use persons 0 to 19 with endings
        // 1 to 20. Tests that click with the mouse depend on these pairs being harmless, as every
        // release checks them.
        for (int i = 0; i < presses; ++i)
            scriptOrder(i, i, i + 1);
    }
    void orderByKeyboard(int opening, int person, int ending) {
        scriptOrder(opening, person, ending);
        pressByKeyboard(view.generator());
    }
    // An order by the keyboard, then the lists shown to be chosen from or typed into.
    void orderWithTheListsShown(int opening, int person, int ending) {
        orderByKeyboard(opening, person, ending);
        // This click toggles the box, so the helper expects the lists to be hidden when it is
        // called. Called a second time on the same desk it would hide them again.
        leftClick(view.listsShown());
    }

    // The count is read from the game's memory and not from the form, so it can still be asked for
    // when the desk has been closed and deleted.
    qint16 pressCount() { return game.game().generatorMemory().pressCount; }

    // What the player sees and can change now.
    DeskState state() {
        return {view.order()->text(),
                view.name()->text(),
                {view.openings()->shownText(), view.persons()->shownText(),
                 view.endings()->shownText()},
                view.persons()->entries(),
                view.listsShown()->value(),
                view.editorFired()->value(),
                view.motto()->text(),
                view.variantCount()->isHidden(),
                view.portrait()->isHidden(),
                pressCount()};
    }

    // The career has just ended: the licence-lost screen is up and the desk is gone for good.
    void verifyCareerEnded() {
        // The shell must report the change at once, before any deferred deletion has run. The
        // flush then destroys the closed form, and the same question is asked again to show that
        // the deletion alters nothing. The last check tells a lost career from an exit: the
        // program is still running.
        QVERIFY(game.shell().isOpen(ScreenId::Form2));
        QVERIFY(!game.shell().isOpen(ScreenId::Form1));
        TestGame::flushDeletes();
        QVERIFY(!game.shell().isOpen(ScreenId::Form1));
        QCOMPARE(game.screen(ScreenId::Form1), nullptr);
        QCOMPARE(game.programEnds(), 0);
    }

    // The way back to the desk after a career, as the win screen takes it: Form1 opens first,
    // then every other screen closes.
    void comeBack() {
        game.shell().openScreen(ScreenId::Form1);
        for (ScreenId id : game.shell().openScreens())
            if (id != ScreenId::Form1)
                game.shell().closeScreen(id);
        // Closed screens are deleted only when deferred deletions run. Flushing them here leaves
        // the new desk as the one Form1 that the view can find.
        TestGame::flushDeletes();
    }
};
} // namespace

// Each test builds its own Desk, so nothing but the clipboard passes from one to the next. A slot
// whose name ends in _data supplies the rows for the test of the same name, which then runs once
// per row. Random picks are scripted: seeds and draws count what a press used, and underruns must
// stay 0 wherever a test relies on its script being long enough.
class Form1Test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    // Layout
    void everyControlHasItsPlaceAndTooltip_data();
    void everyControlHasItsPlaceAndTooltip();
    void fontsFollowTheLayout_data();
    void fontsFollowTheLayout();
    void textsAndAlignmentsFollowTheLayout();
    void picturesShowTheLogoAndThePortrait();
    void tabKeyVisitsTheControlsInTheirOrder_data();
    void tabKeyVisitsTheControlsInTheirOrder();
    void freshOpeningShowsTheWelcome();

    // The generator and the 20-press rule
    void twentyPressesGiveTwentyOrdersAndTheTwentyFirstEndsTheCareer();
    void reopenedDeskStartsAfreshButKeepsTheCount();
    void careerEndedAfterFivePressesEndsAtTheSixteenthPressOfTheNextVisit();
    void pressCountStopsAtTheTopOfItsRange_data();
    void pressCountStopsAtTheTopOfItsRange();

    // The special-combination rule
    void specialPairFromAPressEndsTheCareerOnItsRelease_data();
    void specialPairFromAPressEndsTheCareerOnItsRelease();
    void specialPairChosenInTheListsEndsTheCareerOnARightRelease_data();
    void specialPairChosenInTheListsEndsTheCareerOnARightRelease();
    void specialPairTypedIntoTheListsEndsTheCareerOnAnyRelease_data();
    void specialPairTypedIntoTheListsEndsTheCareerOnAnyRelease();
    void keyboardPressNeverAppliesTheRule_data();
    void keyboardPressNeverAppliesTheRule();
    void releaseWithoutAPressEndsTheCareerAsCaseSeven_data();
    void releaseWithoutAPressEndsTheCareerAsCaseSeven();
    void typedEndingThatDiffersSlightlyIsNoMatch_data();
    void typedEndingThatDiffersSlightlyIsNoMatch();

    // The staff list
    void emptyNameGoesToTheTopAndItsOrderEndsTheCareer();
    void nameAddedTwiceIsListedTwiceSideBySide();
    void addedNamesTakeTheirSortedPlace_data();
    void addedNamesTakeTheirSortedPlace();
    void joiningLeavesTheNameAndTheShownPersonAsTheyWere_data();
    void joiningLeavesTheNameAndTheShownPersonAsTheyWere();
    void oddNameIsAddedExactlyAsTyped_data();
    void oddNameIsAddedExactlyAsTyped();
    void oddTextInAListIsTakenAsIs_data();
    void oddTextInAListIsTakenAsIs();
    void tenThousandAddedNamesKeepThePressesWorking();

    // The toggles, the ratings visit and the ways out
    void listsToggleShowsAndHidesTheLists_data();
    void listsToggleShowsAndHidesTheLists();
    void editorToggleFiresAndAppointsTheEditor_data();
    void editorToggleFiresAndAppointsTheEditor();
    void deskIgnoresEverythingWhileTheRatingsAreOpen();
    void exitAndCloseBoxEndTheProgram_data();
    void exitAndCloseBoxEndTheProgram();
};

// Qt Test calls this before every test and every data row. The clipboard is shared by the whole
// process and pasteInto() leaves its text there, so it is emptied to keep one row's paste out of
// the next.
void Form1Test::init() {
    QGuiApplication::clipboard()->clear();
}

// ---------------------------------------------------------------------------------------------
// Layout

void Form1Test::everyControlHasItsPlaceAndTooltip_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("tooltip");
    // Places are given as left, top, width and height in twips and turned into pixels here, so the
    // rows can be compared directly with a widget's geometry.
    auto row = [](const char *name, const char *kind, twips::Rect place, const QString &tip) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                            << twips::rect(place) << tip;
    };
    row("Picture1", "PictureBox", {120, 120, 2295, 975}, u"Текущая инкарнация УЖК"_s);
    row("Label1", "Label", {2573, 120, 4935, 855}, {});
    row("Picture2", "PictureBox", {7680, 120, 2295, 975}, u"ТМП"_s);
    // This label reaches from 7560 to 9975 across and from 120 to 1215 down, so Picture2 above it,
    // 7680 to 9975 by 120 to 1095, lies wholly inside it. Which of the two is seen depends on
    // stacking and on the editor toggle.
    row("Label6", "Label", {7560, 120, 2415, 1095}, {});
    row("Label2", "Label", {2460, 1080, 5175, 495}, {});
    row("Check1", "CheckBox", {113, 1320, 255, 255}, {});
    row("Label4", "Label", {480, 1320, 1935, 255}, {});
    row("Label5", "Label", {7680, 1320, 1935, 255}, {});
    row("Check2", "CheckBox", {9713, 1320, 255, 255}, {});
    // The label and the three lists below share the strip that starts at 1920, which is why only
    // one of the two groups is shown at a time.
    row("Label3", "Label", {113, 1920, 9855, 375}, {});
    row("Combo1", "ComboBox", {120, 1920, 3135, 315}, {});
    row("Combo2", "ComboBox", {3360, 1920, 2535, 315}, {});
    row("Combo3", "ComboBox", {6000, 1920, 3975, 315}, {});
    row("Text1", "TextBox", {120, 2520, 9855, 285}, {});
    row("Command1", "PushButton", {120, 3000, 7935, 1095}, u"Щёлк!"_s);
    row("Text2", "TextBox", {8280, 3000, 1695, 285},
        u"Введите своё имя в дательном падеже и нажмите несколько раз кнопку \"Влиться...\""_s);
    row("Command2", "PushButton", {8280, 3480, 1695, 615}, u"Вы уверены, что достойны этого?"_s);
    row("Command3", "PushButton", {120, 4320, 7935, 615}, u"Смелее!"_s);
    row("Command4", "PushButton", {8280, 4320, 1695, 615}, u"Авто-определитель рейтинга"_s);
    row("Command5", "PushButton", {8280, 5160, 1695, 615}, u"Закрыть"_s);
    row("Label8", "Label", {180, 5520, 7875, 255}, {});
    // A line from 45,5280 to 8040,5280, one pixel high.
    QTest::newRow("Line1") << u"Line1"_s << u"LineShape"_s
                           << QRect(twips::toPixels(45), twips::toPixels(5280),
                                    twips::toPixels(8040 - 45), 1)
                           << QString();
}

void Form1Test::everyControlHasItsPlaceAndTooltip() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(QRect, place);
    QFETCH(QString, tooltip);
    Desk desk;
    auto *widget = desk.view.control<QWidget>(name);
    // The class name is that of the widget's actual class, so a control replaced by a subclass
    // with its own Q_OBJECT fails here even if it looks the same.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    QCOMPARE(widget->geometry(), place);
    QCOMPARE(widget->toolTip(), tooltip);
}

// Sizes are in pixels because QFont::pixelSize() gives -1 for a font that was set in points. The
// rows therefore also prove that the sizes do not depend on the resolution of the screen.
void Form1Test::fontsFollowTheLayout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::newRow("Label1") << u"Label1"_s << u"Arial"_s << 24 << true;
    QTest::newRow("Label6") << u"Label6"_s << u"Arial"_s << 12 << false;
    QTest::newRow("Label2") << u"Label2"_s << u"Comic Sans MS"_s << 24 << true;
    QTest::newRow("Label3") << u"Label3"_s << u"Arial"_s << 17 << true;
    QTest::newRow("Command1") << u"Command1"_s << u"Tahoma"_s << 21 << true;
    QTest::newRow("Command2") << u"Command2"_s << u"Arial"_s << 15 << true;
    QTest::newRow("Command3") << u"Command3"_s << u"Arial"_s << 19 << true;
    QTest::newRow("Command4") << u"Command4"_s << u"Arial"_s << 16 << true;
    QTest::newRow("Command5") << u"Command5"_s << u"Arial"_s << 16 << true;
    QTest::newRow("Label8") << u"Label8"_s << u"Arial"_s << 9 << false;
}

void Form1Test::fontsFollowTheLayout() {
    QFETCH(QString, name);
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    Desk desk;
    const QWidget *control = desk.view.control<QWidget>(name);
    const QFont font = control->font();
    QCOMPARE(designFamilyOf(control), family);
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
}

void Form1Test::textsAndAlignmentsFollowTheLayout() {
    Desk desk;
    struct LabelText {
        const char *name;
        QString text;
        Qt::Alignment align;
    };
    const LabelText labels[] = {
        {"Label1", u"ТВОЙ ТЕЛЕВИЗОР - ТЕБЕ И КОМАНДОВАТЬ!"_s, Qt::AlignHCenter},
        {"Label6",
         u"Поздравляю! Вы уволили ТМПа с поста главного редактора ТВС. Место вакантно. Здесь "
         u"могло бы быть Ваше фото ..."_s,
         Qt::AlignRight},
        {"Label2", u"Почувствуй себя ТМПом !"_s, Qt::AlignHCenter},
        {"Label4", u"показать/скрыть списки"_s, Qt::AlignLeft},
        {"Label5", u"уволить/назначить ТМПа"_s, Qt::AlignLeft},
        {"Label3", u"151686 вариантов приказов по ТВС и размышлений о судьбах телевидения !"_s,
         Qt::AlignHCenter},
    };
    for (const LabelText &label : labels) {
        auto *widget = desk.view.control<Label>(label.name);
        QCOMPARE(widget->text(), label.text);
        // The mask drops the vertical flags, so the labels are held only to their horizontal
        // alignment.
        QCOMPARE(widget->alignment() & Qt::AlignHorizontal_Mask, label.align);
    }
    QVERIFY(desk.view.vacancy()->wordWrap());
    auto *credits = desk.view.control<Label>(u"Label8"_s);
    // The wording of this label is left open. Only its form is held: some text, on a single line,
    // aligned to the left.
    QVERIFY(!credits->text().isEmpty());
    QVERIFY(!credits->text().contains(u'\n'));
    QCOMPARE(credits->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    const std::pair<const char *, QString> captions[] = {
        {"Command1", u"ГЕНЕРАТОР ПРИКАЗОВ по ТВС и РАЗМЫШЛЕНИЙ о СУДЬБАХ ТЕЛЕВИДЕНИЯ"_s},
        {"Command2", u"Влиться в ряды УЖК"_s},
        {"Command3", u"Высказать всё, что Вы думаете о президенте."_s},
        {"Command4", u"Рейтинги"_s},
        {"Command5", u"Выход"_s},
    };
    for (const auto &[name, caption] : captions)
        QCOMPARE(desk.view.control<PushButton>(name)->text(), caption);

    // The boxes are only 255 twips wide and keep their plain names as captions. The words that
    // explain them to the player stand beside them in Label4 and Label5.
    QCOMPARE(desk.view.listsShown()->text(), u"Check1"_s);
    QCOMPARE(desk.view.editorFired()->text(), u"Check2"_s);
    auto *text1 = desk.view.order();
    auto *text2 = desk.view.name();
    QVERIFY(text1->isReadOnly());
    QVERIFY(!text2->isReadOnly());
    QCOMPARE(text1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(text2->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    for (const char *name : {"Combo1", "Combo2", "Combo3"}) {
        auto *combo = desk.view.control<ComboBox>(name);
        QVERIFY(combo->isEditable());
        QVERIFY(combo->isSortedList());
        QVERIFY(!combo->isLocked());
    }
    // The boxes sort their entries, so equality here also means that the generator's lists are
    // already in sorted order. Most other tests build on that: an index into generator::persons()
    // or generator::endings() is the row in the box as long as no name has joined.
    QCOMPARE(desk.view.openings()->entries(), generator::openings());
    QCOMPARE(desk.view.persons()->entries(), generator::persons());
    QCOMPARE(desk.view.endings()->entries(), generator::endings());
}

void Form1Test::picturesShowTheLogoAndThePortrait() {
    Desk desk;
    const QPixmap logo = desk.view.logo()->picture();
    const QPixmap portrait = desk.view.portrait()->picture();
    // The size is compared in device-independent pixels, so the check also holds on a screen with
    // a scale factor, where the pixmap may have more real pixels.
    QCOMPARE(logo.deviceIndependentSize().toSize(), QSize(156, 62));
    QCOMPARE(portrait.deviceIndependentSize().toSize(), QSize(156, 62));
    QVERIFY(!logo.isNull());
    QVERIFY(!portrait.isNull());
    // The portrait hides the vacancy text that lies beneath it.
    auto *form = desk.game.screen(ScreenId::Form1);
    const QPoint inPortrait = desk.view.portrait()->geometry().center();
    // childAt() returns the topmost visible child at a point. The vacancy label covers this point
    // too, so the answer depends on the portrait being stacked above it.
    QCOMPARE(form->childAt(inPortrait), desk.view.portrait());
}

void Form1Test::tabKeyVisitsTheControlsInTheirOrder_data() {
    QTest::addColumn<bool>("listsShown");
    QTest::newRow("lists hidden") << false;
    QTest::newRow("lists shown") << true;
}

void Form1Test::tabKeyVisitsTheControlsInTheirOrder() {
    QFETCH(bool, listsShown);
    Desk desk;
    ScreenWindow *form = desk.game.screen(ScreenId::Form1);
    QCOMPARE(form->focusWidget(), desk.view.logo());
    desk.view.listsShown()->setValue(listsShown);
    // The walk has to start from Picture1 in both rows, so the focus is put back there after the
    // lists have been switched.
    desk.view.logo()->setFocus();

    // Ten Tab presses lead round the whole circle and back to Picture1. Text1 and the three lists
    // are not stops, and showing the lists must not make them so, which is why both rows expect
    // the same order.
    const char *order[] = {"Picture2", "Check1",   "Check2",   "Command1", "Text2",
                           "Command2", "Command3", "Command4", "Command5", "Picture1"};
    for (const char *name : order) {
        // The focused widget is asked for anew each time, as the key has to go to the control that
        // the previous Tab reached.
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        QCOMPARE(form->focusWidget()->objectName(), QString::fromLatin1(name));
    }
}

void Form1Test::freshOpeningShowsTheWelcome() {
    Desk desk;
    QVERIFY(desk.game.screen(ScreenId::Form1)->isVisible());
    QVERIFY(desk.game.shell().openScreens() == std::vector<ScreenId>{ScreenId::Form1});
    QCOMPARE(desk.view.order()->text(), gametexts::welcomeText);
    QCOMPARE(desk.view.name()->text(), QString());
    for (const char *name : {"Combo1", "Combo2", "Combo3"}) {
        auto *combo = desk.view.control<ComboBox>(name);
        QVERIFY(!combo->isVisible());
        QCOMPARE(combo->shownText(), QString());
        // The lists are filled from the start but nothing is selected in them. The empty person
        // this leaves is what makes a release on the untouched desk fatal in
        // releaseWithoutAPressEndsTheCareerAsCaseSeven.
        QCOMPARE(combo->selectedIndex(), -1);
    }
    QCOMPARE(desk.view.persons()->entries(), generator::persons());
    QVERIFY(desk.view.variantCount()->isVisible());
    QVERIFY(!desk.view.listsShown()->value());
    QVERIFY(!desk.view.editorFired()->value());
    QVERIFY(desk.view.portrait()->isVisible());
    QVERIFY(!desk.view.vacancy()->isVisible());
    QCOMPARE(desk.view.motto()->text(), u"Почувствуй себя ТМПом !"_s);
    QVERIFY(desk.view.control<Label>(u"Label8"_s)->isVisible());
    QCOMPARE(desk.pressCount(), 0);
    // Opening the desk must not touch the random source. Tests script their picks after the desk
    // is open and count seeds and draws from zero.
    QCOMPARE(desk.game.random().seeds(), 0);
    QCOMPARE(desk.game.random().draws(), 0);
}

// ---------------------------------------------------------------------------------------------
// The generator and the 20-press rule

void Form1Test::twentyPressesGiveTwentyOrdersAndTheTwentyFirstEndsTheCareer() {
    Desk desk;
    desk.scriptOrdinaryOrders(20);
    auto *button = desk.view.generator();
    // Guarded pointers are needed because the last press closes the form: they turn null by
    // themselves once the form and its fields are deleted.
    QPointer<TextBox> text1 = desk.view.order();
    QPointer<ScreenWindow> form = desk.game.screen(ScreenId::Form1);
    for (int i = 0; i < 20; ++i) {
        leftClick(button);
        QVERIFY2(desk.game.shell().isOpen(ScreenId::Form1), qPrintable(QString::number(i + 1)));
        QCOMPARE(text1->text(), order(i, i, i + 1));
        QCOMPARE(desk.view.persons()->shownText(), generator::persons().at(i));
        QCOMPARE(desk.pressCount(), i + 1);
    }
    // Every press seeds once and then draws three times, which makes 80 log entries for 20
    // presses. The 21st press adds a single seed and no draw, so it is the 81st and last entry.
    QStringList expectedLog;
    for (int i = 0; i < 20; ++i)
        expectedLog << u"seed"_s << u"draw"_s << u"draw"_s << u"draw"_s;
    QCOMPARE(desk.game.random().log(), expectedLog);

    leftClick(button); // the 21st press: re-seeded, then the career ends without an order
    expectedLog << u"seed"_s;
    QCOMPARE(desk.game.random().log(), expectedLog);
    QCOMPARE(desk.pressCount(), 21);
    // The closed form still exists until deferred deletions run, so Text1 can be read here. These
    // checks must stay before verifyCareerEnded(), which flushes the deletions and leaves both
    // pointers null.
    QVERIFY(!form.isNull());
    QVERIFY(form->isHidden());
    QCOMPARE(text1->text(), order(19, 19, 20));
    desk.verifyCareerEnded();
    QVERIFY(form.isNull());
    QCOMPARE(desk.game.random().underruns(), 0);
}

void Form1Test::reopenedDeskStartsAfreshButKeepsTheCount() {
    Desk desk;
    // These picks are scripted for 55 persons, before one more name joins, so the orders may name
    // other rows. That is no matter here, since the test checks no order and presses by keyboard,
    // where the picked pair cannot end the career.
    desk.scriptOrdinaryOrders(20);
    desk.view.name()->setText(u"Игроку"_s);
    leftClick(desk.view.join());
    desk.view.listsShown()->setValue(true);
    desk.view.editorFired()->setValue(true);
    for (int i = 0; i < 21; ++i)
        pressByKeyboard(desk.view.generator());
    desk.verifyCareerEnded();

    // Two visits show that the state is lasting: the count goes from 21 to 22 and then to 23, and
    // each visit ends at its first press.
    for (int visit = 0; visit < 2; ++visit) {
        desk.comeBack();
        QCOMPARE(desk.view.order()->text(), gametexts::welcomeText);
        QCOMPARE(desk.view.persons()->entries(), generator::persons());
        QVERIFY(!desk.view.persons()->isVisible());
        QVERIFY(!desk.view.listsShown()->value());
        QVERIFY(!desk.view.editorFired()->value());
        QVERIFY(desk.view.portrait()->isVisible());
        QCOMPARE(desk.view.name()->text(), QString());
        // Past the twentieth press, the first press of every visit ends the career.
        const int draws = desk.game.random().draws();
        pressByKeyboard(desk.view.generator());
        // No further draws means that the career ended before an order was picked, not after one.
        QCOMPARE(desk.game.random().draws(), draws);
        QCOMPARE(desk.pressCount(), 22 + visit);
        desk.verifyCareerEnded();
    }
}

void Form1Test::careerEndedAfterFivePressesEndsAtTheSixteenthPressOfTheNextVisit() {
    Desk desk;
    desk.scriptOrdinaryOrders(5);
    for (int i = 0; i < 5; ++i)
        leftClick(desk.view.generator());
    // This way out ends the career without being a press of the generator, so the count stays at 5
    // and is carried into the next visit.
    leftClick(desk.view.speakOut());
    QCOMPARE(desk.pressCount(), 5);
    desk.verifyCareerEnded();

    desk.comeBack();
    QCOMPARE(desk.pressCount(), 5);
    // The five earlier presses count towards the limit of 20, so 15 orders are left. The click
    // after them is the 16th of this visit and the 21st in all.
    desk.scriptOrdinaryOrders(15);
    for (int i = 0; i < 15; ++i) {
        leftClick(desk.view.generator());
        QVERIFY2(desk.game.shell().isOpen(ScreenId::Form1), qPrintable(QString::number(i + 1)));
        QCOMPARE(desk.view.order()->text(), order(i, i, i + 1));
    }
    leftClick(desk.view.generator());
    QCOMPARE(desk.pressCount(), 21);
    desk.verifyCareerEnded();
    QCOMPARE(desk.game.random().underruns(), 0);
}

// 32767 is the largest value of the 16-bit count. One more step would leave its range, so the
// count has to stay there, and a press must still end the career.
void Form1Test::pressCountStopsAtTheTopOfItsRange_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("one below the top") << 32766 << 32767;
    QTest::newRow("at the top") << 32767 << 32767;
}

void Form1Test::pressCountStopsAtTheTopOfItsRange() {
    QFETCH(int, before);
    QFETCH(int, after);
    // A run long enough to reach the top cannot be played in a test; the count is set instead.
    GeneratorMemory memory{static_cast<qint16>(before)};
    ScriptedRandom scripted = makeScriptedRandom();
    Shell shell(std::move(scripted.source));
    shell.setFactory(ScreenId::Form1, [&memory](ScreenHost &s) { return new Form1(s, memory); });
    // A bare window stands in for the licence-lost screen. Only its opening matters here, and the
    // shell needs a factory for it because every press in this test leads there.
    shell.setFactory(ScreenId::Form2,
                     [](ScreenHost &s) { return new ScreenWindow(s, ScreenId::Form2); });
    shell.setProgramEnd([] {});
    // The first visit may still move the count from 32766 to 32767. The later ones start at the
    // top and show that it neither wraps round nor lets the player order again.
    for (int visit = 0; visit < 3; ++visit) {
        shell.openScreen(ScreenId::Form1);
        // From the second visit on, the licence-lost screen of the visit before is still open and
        // is closed here, once the new desk is there.
        for (ScreenId id : shell.openScreens())
            if (id != ScreenId::Form1)
                shell.closeScreen(id);
        leftClick(control<PushButton>(shell, ScreenId::Form1, "Command1"));
        QCOMPARE(memory.pressCount, after);
        QVERIFY(shell.isOpen(ScreenId::Form2));
        QVERIFY(!shell.isOpen(ScreenId::Form1));
        TestGame::flushDeletes();
    }
    // None of the three presses got as far as picking an order. The engine is asked directly, as
    // its source was moved into the shell.
    QCOMPARE(scripted.engine->draws(), 0);
}

// ---------------------------------------------------------------------------------------------
// The special-combination rule

namespace {

// The seven rows serve three tests, which bring the pair about by a press, by choosing from the
// lists and by typing. The texts must match the list entries to the letter, including the blank at
// the start of each ending, because the first two tests look up their rows by them.
void addSpecialCases() {
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("ending");
    const QString grachikov = u"Родиону Грачикову"_s;
    const QString rakitina = u"Полине Ракитиной"_s;
    QTest::newRow("case 1") << grachikov << u" тянуть лямку дневных новостей ..."_s;
    QTest::newRow("case 2") << grachikov << u" резвиться в утренних новостях !"_s;
    QTest::newRow("case 3") << rakitina << u" тянуть лямку дневных новостей ..."_s;
    QTest::newRow("case 4") << rakitina << u" резвиться в утренних новостях !"_s;
    QTest::newRow("case 5") << rakitina << u" осваивать питерское произношение !"_s;
    QTest::newRow("case 6") << u"Хрюну Моржову"_s << u" завсегдатайничать у Хрюна на кухне !"_s;
    QTest::newRow("case 7") << QString() << u" рисковать на новом поприще !"_s;
}

} // namespace

void Form1Test::specialPairFromAPressEndsTheCareerOnItsRelease_data() {
    addSpecialCases();
}

void Form1Test::specialPairFromAPressEndsTheCareerOnItsRelease() {
    QFETCH(QString, person);
    QFETCH(QString, ending);
    Desk desk;
    auto *persons = desk.view.persons();
    if (person.isEmpty()) {
        // The joining has to come before the rows are looked up and the picks are scripted. The
        // empty name takes row 0 and moves everyone else down by one, and the picks are then taken
        // over 56 entries.
        leftClick(desk.view.join()); // Text2 is empty: an empty name joins
        QCOMPARE(persons->entry(0), QString());
    }
    const int personRow = static_cast<int>(persons->entries().indexOf(person));
    const int endingRow = static_cast<int>(generator::endings().indexOf(ending));
    // indexOf() gives -1 for a text that is not in the list. Stopping here keeps a misspelt row
    // from being scripted as a pick.
    QVERIFY(personRow >= 0 && endingRow >= 0);
    // Two ordinary orders first; the empty name, when there is one, is not among them.
    desk.scriptOrder(0, 10, 0);
    desk.scriptOrder(1, 11, 1);
    desk.scriptOrder(7, personRow, endingRow);
    leftClick(desk.view.generator());
    leftClick(desk.view.generator());
    QVERIFY(desk.game.shell().isOpen(ScreenId::Form1));

    // The field is held by a guarded pointer, because the next click closes the desk and the order
    // still has to be read from it afterwards.
    QPointer<TextBox> text1 = desk.view.order();
    leftClick(desk.view.generator());
    // The press showed its order; its release then ended the career.
    QCOMPARE(text1->text(), generator::openings().at(7) + person + ending);
    QCOMPARE(desk.pressCount(), 3);
    desk.verifyCareerEnded();
    QCOMPARE(desk.game.random().underruns(), 0);
}

void Form1Test::specialPairChosenInTheListsEndsTheCareerOnARightRelease_data() {
    addSpecialCases();
}

void Form1Test::specialPairChosenInTheListsEndsTheCareerOnARightRelease() {
    QFETCH(QString, person);
    QFETCH(QString, ending);
    Desk desk;
    // The first order comes from the keyboard, so the count and the seeds both stand at 1 before
    // the mouse touches the generator. The checks at the end compare against that.
    desk.orderWithTheListsShown(0, 0, 1);
    auto *persons = desk.view.persons();
    auto *endings = desk.view.endings();
    QVERIFY(persons->isVisible());
    if (person.isEmpty()) {
        // No entry is empty: choosing nobody means clearing the box's edit field.
        typeInto(persons->lineEdit(), QString());
    } else {
        chooseInList(persons, static_cast<int>(persons->entries().indexOf(person)));
    }
    chooseInList(endings, static_cast<int>(endings->entries().indexOf(ending)));
    QCOMPARE(persons->shownText(), person);
    QCOMPARE(endings->shownText(), ending);
    // Putting a fatal pair into the boxes does nothing by itself. The rule is applied only when a
    // mouse button is released on the generator.
    QVERIFY(desk.game.shell().isOpen(ScreenId::Form1));

    mouseClick(desk.view.generator(), Qt::RightButton);
    // A right click is no press: the count and the seeds stay at 1 and no new order replaces the
    // chosen pair. Its release is still heard, and it reads what the boxes show.
    QCOMPARE(desk.pressCount(), 1);
    QCOMPARE(desk.game.random().seeds(), 1);
    desk.verifyCareerEnded();
}

void Form1Test::specialPairTypedIntoTheListsEndsTheCareerOnAnyRelease_data() {
    addSpecialCases();
}

void Form1Test::specialPairTypedIntoTheListsEndsTheCareerOnAnyRelease() {
    QFETCH(QString, person);
    QFETCH(QString, ending);
    Desk desk;
    desk.orderWithTheListsShown(0, 0, 1);
    typeInto(desk.view.persons()->lineEdit(), person);
    typeInto(desk.view.endings()->lineEdit(), ending);
    QCOMPARE(desk.view.endings()->shownText(), ending);
    QVERIFY(desk.game.shell().isOpen(ScreenId::Form1));

    // The middle button with Shift held shows that neither the button nor a modifier matters to
    // the release.
    mouseClick(desk.view.generator(), Qt::MiddleButton, Qt::ShiftModifier);
    QCOMPARE(desk.pressCount(), 1);
    desk.verifyCareerEnded();
}

void Form1Test::keyboardPressNeverAppliesTheRule_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void Form1Test::keyboardPressNeverAppliesTheRule() {
    QFETCH(int, key);
    Desk desk;
    // This is the pair of case 6, which ends the career when it comes from a mouse click. Here it
    // must only be shown as an order.
    desk.scriptOrder(0, 51, 10); // Хрюну Моржову in the kitchen
    auto *button = desk.view.generator();
    button->setFocus();
    keyClick(button, Qt::Key(key));
    QCOMPARE(desk.view.order()->text(), order(0, 51, 10));
    QCOMPARE(desk.pressCount(), 1);
    QVERIFY(desk.game.shell().isOpen(ScreenId::Form1));
    QVERIFY(!desk.game.shell().isOpen(ScreenId::Form2));
}

void Form1Test::releaseWithoutAPressEndsTheCareerAsCaseSeven_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("draggedOff");
    QTest::newRow("right click") << int(Qt::RightButton) << false;
    QTest::newRow("middle click") << int(Qt::MiddleButton) << false;
    QTest::newRow("left press dragged off") << int(Qt::LeftButton) << true;
    QTest::newRow("right press dragged off") << int(Qt::RightButton) << true;
}

// The desk is untouched, so both the person and the ending are empty. The career ends all the
// same, which shows that an empty person is enough and that the ending of case 7 is not needed.
void Form1Test::releaseWithoutAPressEndsTheCareerAsCaseSeven() {
    QFETCH(int, button);
    QFETCH(bool, draggedOff);
    Desk desk;
    auto *command1 = desk.view.generator();
    const auto mouseButton = Qt::MouseButton(button);
    QTest::mousePress(command1, mouseButton, {}, command1->rect().center());
    // The point lies 40 pixels to the right of the button's right edge and 30 above its top. A
    // left button released there is no click, so the count stays 0, yet the button still receives
    // the release.
    const QPoint releaseAt =
        draggedOff ? QPoint(command1->width() + 40, -30) : command1->rect().center();
    QTest::mouseRelease(command1, mouseButton, {}, releaseAt);
    QCOMPARE(desk.pressCount(), 0);
    QCOMPARE(desk.game.random().seeds(), 0);
    QCOMPARE(desk.game.random().draws(), 0);
    desk.verifyCareerEnded();
}

// The exact text is among the rows as a control: it proves that the setup is fatal, so in the
// others it is the one small change that saves the career.
void Form1Test::typedEndingThatDiffersSlightlyIsNoMatch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("fatal");
    QTest::newRow("exact") << u" завсегдатайничать у Хрюна на кухне !"_s << true;
    QTest::newRow("capital first letter") << u" Завсегдатайничать у Хрюна на кухне !"_s << false;
    QTest::newRow("lower-case name inside") << u" завсегдатайничать у хрюна на кухне !"_s << false;
    QTest::newRow("no leading blank") << u"завсегдатайничать у Хрюна на кухне !"_s << false;
    QTest::newRow("trailing blank") << u" завсегдатайничать у Хрюна на кухне ! "_s << false;
}

void Form1Test::typedEndingThatDiffersSlightlyIsNoMatch() {
    QFETCH(QString, typed);
    QFETCH(bool, fatal);
    Desk desk;
    desk.orderWithTheListsShown(3, 51, 0); // Хрюну Моржову, with an ordinary ending
    typeInto(desk.view.endings()->lineEdit(), typed);
    mouseClick(desk.view.generator(), Qt::RightButton);
    QCOMPARE(desk.game.shell().isOpen(ScreenId::Form1), !fatal);
    QCOMPARE(desk.game.shell().isOpen(ScreenId::Form2), fatal);
    // A release that matches nothing must leave the desk alone: the typed ending stays in the box,
    // and Text1 keeps the order given before.
    if (!fatal) {
        QCOMPARE(desk.view.endings()->shownText(), typed);
        QCOMPARE(desk.view.order()->text(), order(3, 51, 0));
    }
}

// ---------------------------------------------------------------------------------------------
// The staff list

void Form1Test::emptyNameGoesToTheTopAndItsOrderEndsTheCareer() {
    Desk desk;
    auto *persons = desk.view.persons();
    leftClick(desk.view.join());
    QCOMPARE(persons->entryCount(), 56);
    QCOMPARE(persons->entry(0), QString());
    QCOMPARE(persons->entries().mid(1), generator::persons());

    // By keyboard the order to nobody is shown and the career goes on.
    desk.orderByKeyboard(4, 0, 5);
    QCOMPARE(desk.view.order()->text(), generator::openings().at(4) + generator::endings().at(5));
    QVERIFY(desk.game.shell().isOpen(ScreenId::Form1));

    // A left click that picks nobody ends it on the release.
    desk.scriptOrder(4, 0, 5);
    leftClick(desk.view.generator());
    // One press came from the keyboard and one from the mouse, so the click was counted and gave
    // its order before its release ended the career.
    QCOMPARE(desk.pressCount(), 2);
    desk.verifyCareerEnded();
}

void Form1Test::nameAddedTwiceIsListedTwiceSideBySide() {
    Desk desk;
    desk.view.name()->setText(u"Вере Синичкиной"_s);
    leftClick(desk.view.join());
    auto *persons = desk.view.persons();
    QCOMPARE(persons->entryCount(), 56);
    // The new entry goes in behind its equal, so rows 5 and 6 hold the same name and everyone from
    // the old row 6 on moves down by one.
    QCOMPARE(persons->entry(5), u"Вере Синичкиной"_s);
    QCOMPARE(persons->entry(6), u"Вере Синичкиной"_s);
    QCOMPARE(persons->entry(7), u"Галине Незабудкиной"_s);
    QCOMPARE(persons->entries().count(u"Вере Синичкиной"_s), 2);

    // Both rows now pick the same person: the pick is taken over all 56 entries.
    for (int row : {5, 6}) {
        desk.orderByKeyboard(0, row, 0);
        QCOMPARE(desk.view.order()->text(), order(0, 5, 0));
    }
    // Row 55 is the last of the 56 entries and holds the person who was at 54. A pick still taken
    // over 55 entries could never reach it.
    desk.orderByKeyboard(0, 55, 0);
    QCOMPARE(desk.view.order()->text(), order(0, 54, 0));
    QCOMPARE(desk.game.random().underruns(), 0);
}

// Rows count from 0 in the list of 56, so 55 is the last. The entry with ё in the three middle
// rows stands at 49 in the original list: a name that sorts before it takes 49 and pushes it to
// 50, while one that sorts after it, or has an equal key, takes 50. Case and the dots of ё do not
// count in the key.
void Form1Test::addedNamesTakeTheirSortedPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::newRow("before everyone") << u"Абраму Абрамову"_s << 0;
    QTest::newRow("Latin before Cyrillic") << u"Zorro"_s << 0;
    QTest::newRow("after everyone") << u"Яшке"_s << 55;
    QTest::newRow("ё sorts like е") << u"Ёжику"_s << 14;
    QTest::newRow("е before the ё of Фёдору") << u"Федору Абрикосову"_s << 49;
    QTest::newRow("after Фёдору, before Филиппу") << u"Федору Яблокову"_s << 50;
    QTest::newRow("same key as Фёдору goes after it") << u"ФЕДОРУ РЕПЕЙНИКОВУ"_s << 50;
    QTest::newRow("lower case among capitals") << u"сергею"_s << 40;
    QTest::newRow("upper case among capitals") << u"СОСЕДУ ВАСЕ"_s << 40;
}

void Form1Test::addedNamesTakeTheirSortedPlace() {
    QFETCH(QString, name);
    QFETCH(int, row);
    Desk desk;
    typeInto(desk.view.name(), name);
    leftClick(desk.view.join());
    auto *persons = desk.view.persons();
    QCOMPARE(persons->entryCount(), 56);
    QCOMPARE(persons->entry(row), name);
    // With the new name taken out again, the rest must be the original list in its original order,
    // so the insertion moved and lost nobody.
    QStringList others = persons->entries();
    others.removeAt(row);
    QCOMPARE(others, generator::persons());
}

void Form1Test::joiningLeavesTheNameAndTheShownPersonAsTheyWere_data() {
    QTest::addColumn<bool>("typedPerson");
    QTest::newRow("person from the last order") << false;
    QTest::newRow("person typed into the list") << true;
}

void Form1Test::joiningLeavesTheNameAndTheShownPersonAsTheyWere() {
    QFETCH(bool, typedPerson);
    Desk desk;
    desk.orderWithTheListsShown(1, 30, 2);
    auto *persons = desk.view.persons();
    if (typedPerson)
        typeInto(persons->lineEdit(), u"Кому-то ещё"_s);
    const DeskState before = desk.state();

    // Each of the two joinings puts a row above the shown person, who moves from row 30 to 32. The
    // box must go on showing the person and not whoever now stands in row 30.
    typeInto(desk.view.name(), u"Абраму"_s); // sorts before the shown person
    leftClick(desk.view.join());
    leftClick(desk.view.join());
    QCOMPARE(desk.view.name()->text(), u"Абраму"_s);
    QCOMPARE(persons->entryCount(), 57);
    QCOMPARE(persons->shownText(), before.shown.at(1));
    DeskState after = desk.state();
    // The name field and the staff list were changed on purpose, so their old values are put back.
    // The comparison then covers everything that joining must leave alone.
    after.text2 = before.text2;
    after.persons = before.persons;
    QCOMPARE(after, before);
    // The three draws belong to the order given at the start, so joining uses no random numbers.
    QCOMPARE(desk.game.random().draws(), 3);
}

namespace {

void addOddTexts() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks only") << u"   "_s;
    // A QLineEdit holds 32767 characters by default and cuts off the rest. This row passes only
    // where the name field and the lists' edit fields allow more.
    QTest::newRow("100 000 characters") << QString(100000, u'Ж');
    QTest::newRow("emoji") << u"Хрюну 🐷 Моржову 👍🏽"_s;
    QTest::newRow("right-to-left marks") << u"\u200Fשלום\u202E Моржову\u202C\u200E"_s;
    QTest::newRow("control characters") << u"\u0001Мор\u0007жову\u001B\t\u007F"_s;
}

} // namespace

void Form1Test::oddNameIsAddedExactlyAsTyped_data() {
    addOddTexts();
}

void Form1Test::oddNameIsAddedExactlyAsTyped() {
    QFETCH(QString, text);
    Desk desk;
    desk.orderByKeyboard(2, 3, 4);
    auto *text2 = desk.view.name();
    // The text is pasted as a whole, which brings the control characters and the 100 000 letters
    // in as one step. The check after it makes sure that the field itself has not altered them
    // before the joining is tested.
    pasteInto(text2, text);
    QCOMPARE(text2->text(), text);
    // The state is taken after the pasting, so the pasted name is part of it and must still be in
    // the field after the joining.
    const DeskState before = desk.state();

    leftClick(desk.view.join());
    auto *persons = desk.view.persons();
    QCOMPARE(persons->entryCount(), 56);
    const int row = static_cast<int>(persons->entries().indexOf(text));
    QVERIFY(row >= 0);
    QStringList others = persons->entries();
    others.removeAt(row);
    QCOMPARE(others, generator::persons());
    DeskState after = desk.state();
    after.persons = before.persons;
    QCOMPARE(after, before);

    // The name takes part in the next pick like any other.
    desk.orderByKeyboard(2, row, 4);
    QCOMPARE(desk.view.order()->text(),
             generator::openings().at(2) + text + generator::endings().at(4));
    QVERIFY(desk.game.shell().isOpen(ScreenId::Form1));
}

void Form1Test::oddTextInAListIsTakenAsIs_data() {
    addOddTexts();
}

void Form1Test::oddTextInAListIsTakenAsIs() {
    QFETCH(QString, text);
    Desk desk;
    desk.orderWithTheListsShown(2, 3, 4);
    auto *endings = desk.view.endings();
    pasteInto(endings->lineEdit(), text);
    QCOMPARE(endings->shownText(), text);
    // The typed ending is already part of this state, so the comparison after the release also
    // proves that the box still shows it.
    DeskState before = desk.state();

    // The release reads the typed ending; a person of the list with it is no fatal pair.
    mouseClick(desk.view.generator(), Qt::RightButton);
    QVERIFY(desk.game.shell().isOpen(ScreenId::Form1));
    QCOMPARE(desk.state(), before);
    // Typed text is only shown in the box. It must not become an entry, or the picks would no
    // longer be taken over 52 endings.
    QCOMPARE(endings->entries(), generator::endings());

    // The next press replaces the typed text by its pick.
    desk.orderByKeyboard(2, 3, 5);
    QCOMPARE(endings->shownText(), generator::endings().at(5));
    QCOMPARE(desk.view.order()->text(), order(2, 3, 5));
}

void Form1Test::tenThousandAddedNamesKeepThePressesWorking() {
    Desk desk;
    auto *text2 = desk.view.name();
    auto *join = desk.view.join();
    for (int i = 0; i < 10000; ++i) {
        // Numbers spread over the alphabet, so that names land all over the list.
        text2->setText(u"Сотруднику №"_s + QString::number((i * 7919) % 10000));
        leftClick(join);
    }
    auto *persons = desk.view.persons();
    QCOMPARE(persons->entryCount(), 10055);
    const QStringList all = persons->entries();
    // Neighbours may have equal keys, so the order is checked as not falling rather than as
    // rising.
    for (qsizetype i = 1; i < all.size(); ++i)
        QVERIFY(collation::sortKey(all.at(i - 1)) <= collation::sortKey(all.at(i)));

    // The first, a middle and the last of the 10055 rows are picked, which shows that picks are
    // spread over the whole list and not over its first 55 entries.
    for (int row : {0, 5000, 10054}) {
        desk.orderByKeyboard(1, row, 1);
        QCOMPARE(desk.view.order()->text(),
                 generator::openings().at(1) + all.at(row) + generator::endings().at(1));
    }
    QCOMPARE(desk.game.random().underruns(), 0);
}

// ---------------------------------------------------------------------------------------------
// The toggles, the ratings visit and the ways out

void Form1Test::listsToggleShowsAndHidesTheLists_data() {
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("space key") << true;
}

void Form1Test::listsToggleShowsAndHidesTheLists() {
    QFETCH(bool, byKeyboard);
    Desk desk;
    desk.orderByKeyboard(9, 8, 7);
    auto *check = desk.view.listsShown();
    auto toggle = [&] {
        if (byKeyboard) {
            check->setFocus();
            keyClick(check, Qt::Key_Space);
        } else {
            leftClick(check);
        }
    };
    const char *lists[] = {"Combo1", "Combo2", "Combo3"};

    toggle();
    QVERIFY(check->value());
    for (const char *name : lists)
        QVERIFY(desk.view.control<ComboBox>(name)->isVisible());
    QVERIFY(!desk.view.variantCount()->isVisible());
    // The lists were hidden when the order was given. They must show its three parts as soon as
    // they appear, without a new press.
    QCOMPARE(desk.view.openings()->shownText(), generator::openings().at(9));
    QCOMPARE(desk.view.persons()->shownText(), generator::persons().at(8));
    QCOMPARE(desk.view.endings()->shownText(), generator::endings().at(7));
    QCOMPARE(desk.view.order()->text(), order(9, 8, 7));

    toggle();
    QVERIFY(!check->value());
    for (const char *name : lists)
        QVERIFY(!desk.view.control<ComboBox>(name)->isVisible());
    QVERIFY(desk.view.variantCount()->isVisible());
    QCOMPARE(desk.view.order()->text(), order(9, 8, 7));
    // The editor toggle is independent of this one.
    QVERIFY(desk.view.portrait()->isVisible());
}

void Form1Test::editorToggleFiresAndAppointsTheEditor_data() {
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("space key") << true;
}

void Form1Test::editorToggleFiresAndAppointsTheEditor() {
    QFETCH(bool, byKeyboard);
    Desk desk;
    auto *check = desk.view.editorFired();
    auto toggle = [&] {
        if (byKeyboard) {
            check->setFocus();
            keyClick(check, Qt::Key_Space);
        } else {
            leftClick(check);
        }
    };
    auto *form = desk.game.screen(ScreenId::Form1);
    // The point is taken before the first toggle and used after it. It lies inside both the
    // portrait and the vacancy label, so it tells which of the two is on top.
    const QPoint inPortrait = desk.view.portrait()->geometry().center();

    toggle();
    QVERIFY(check->value());
    QVERIFY(desk.view.vacancy()->isVisible());
    QVERIFY(!desk.view.portrait()->isVisible());
    // childAt() passes over hidden children, so with the portrait gone the label beneath it is
    // found.
    QCOMPARE(form->childAt(inPortrait), desk.view.vacancy());
    QCOMPARE(desk.view.motto()->text(), u"Вот она, свобода !!!"_s);
    QVERIFY(!desk.view.openings()->isVisible());

    toggle();
    QVERIFY(!check->value());
    QVERIFY(!desk.view.vacancy()->isVisible());
    QVERIFY(desk.view.portrait()->isVisible());
    QCOMPARE(desk.view.motto()->text(), u"Почувствуй себя ТМПом !"_s);
}

void Form1Test::deskIgnoresEverythingWhileTheRatingsAreOpen() {
    Desk desk;
    desk.scriptOrder(6, 7, 8);
    leftClick(desk.view.generator());
    leftClick(desk.view.listsShown());
    typeInto(desk.view.name(), u"Игроку"_s);
    leftClick(desk.view.join());
    // The state is recorded with an order given, the lists shown and a name joined. A click that
    // did get through would then have something to change.
    const DeskState before = desk.state();

    leftClick(desk.view.ratings());
    QVERIFY(desk.game.shell().isOpen(ScreenId::Form7));
    // The seeds are read only now, so that the one made by the opening of the ratings is not taken
    // for a press on the desk.
    const int seeds = desk.game.random().seeds(); // the ratings screen re-seeds as it opens
    ScreenWindow *form = desk.game.screen(ScreenId::Form1);
    QVERIFY(form != nullptr);
    QVERIFY(!form->isEnabled());

    // Clicks, keys and the close box: nothing reaches the disabled desk.
    for (const char *name : {"Command1", "Command2", "Command3", "Command4", "Command5"}) {
        leftClick(desk.view.control<PushButton>(name));
        mouseClick(desk.view.control<PushButton>(name), Qt::RightButton);
        keyClick(desk.view.control<PushButton>(name), Qt::Key_Space);
        keyClick(desk.view.control<PushButton>(name), Qt::Key_Return);
    }
    leftClick(desk.view.listsShown());
    leftClick(desk.view.editorFired());
    keyClick(desk.view.editorFired(), Qt::Key_Space);
    QTest::keyClicks(desk.view.name(), u"abc"_s);
    QTest::keyClicks(desk.view.persons()->lineEdit(), u"abc"_s);
    // close() returns false when the window refuses the close event. The desk has to refuse while
    // it is disabled, as closing it would otherwise end the program under the open ratings.
    QVERIFY(!form->close());

    QCOMPARE(desk.game.programEnds(), 0);
    QCOMPARE(desk.game.screen(ScreenId::Form1), form);
    QVERIFY(desk.game.shell().isOpen(ScreenId::Form7));
    QCOMPARE(desk.game.random().seeds(), seeds);
    QCOMPARE(desk.state(), before);

    // Back from the ratings, the desk shows what it showed and reacts again.
    desk.game.shell().setScreenEnabled(ScreenId::Form1, true);
    desk.game.shell().closeScreen(ScreenId::Form7);
    QVERIFY(form->isEnabled());
    QCOMPARE(desk.state(), before);
    leftClick(desk.view.editorFired());
    QCOMPARE(desk.view.motto()->text(), u"Вот она, свобода !!!"_s);
    desk.orderByKeyboard(1, 2, 3);
    QCOMPARE(desk.view.order()->text(), order(1, 2, 3));
    // Only the press before the visit and the one after it are counted. The clicks and keys sent
    // in between left no trace in the count.
    QCOMPARE(desk.pressCount(), 2);
}

void Form1Test::exitAndCloseBoxEndTheProgram_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("exit button clicked") << u"click"_s;
    QTest::newRow("exit button by space") << u"space"_s;
    QTest::newRow("close box") << u"close box"_s;
}

void Form1Test::exitAndCloseBoxEndTheProgram() {
    QFETCH(QString, way);
    Desk desk;
    // One ordinary order comes first, so the count at the end is 1 and can show that leaving
    // neither resets it nor counts as a press.
    desk.scriptOrder(1, 1, 1);
    leftClick(desk.view.generator());
    QPointer<ScreenWindow> form = desk.game.screen(ScreenId::Form1);
    if (way == u"click"_s)
        leftClick(desk.view.exit());
    else if (way == u"space"_s)
        pressByKeyboard(desk.view.exit());
    else
        form->close();
    // The program must end exactly once, even though leaving by a button also closes the form.
    // Form2 must not be open, as leaving is not a lost career.
    QCOMPARE(desk.game.programEnds(), 1);
    QVERIFY(desk.game.shell().hasEnded());
    QVERIFY(desk.game.shell().openScreens().empty());
    QVERIFY(!desk.game.shell().isOpen(ScreenId::Form2));
    QCOMPARE(desk.pressCount(), 1);
    // The form is closed at once but deleted later, so the guarded pointer turns null only after
    // the flush.
    TestGame::flushDeletes();
    QVERIFY(form.isNull());
}

// The tests work with real widgets, so they need the QApplication that this macro creates when Qt
// Widgets is in use. The generated file has to be included after it because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(Form1Test)
#include "tst_form1.moc"
