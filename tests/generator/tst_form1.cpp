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

QString order(int opening, int person, int ending) {
    return generator::openings().at(opening) + generator::persons().at(person) +
           generator::endings().at(ending);
}

// Scripts the three picks of the next press by the indexes they are to choose.
void scriptOrder(TestGame &t, int opening, int person, int ending) {
    const int persons = DeskView(t).persons()->entryCount();
    t.random().script({pickValue(opening, 53), pickValue(person, persons), pickValue(ending, 52)});
}

// Picks of ordinary orders: press i gives opening i, person i, ending i + 1; none is fatal.
void scriptOrdinaryOrders(TestGame &t, int presses) {
    for (int i = 0; i < presses; ++i)
        scriptOrder(t, i, i, i + 1);
}

void pressByKeyboard(PushButton *button) {
    button->setFocus();
    keyClick(button, Qt::Key_Space);
}

// Replaces the whole text of an edit field by pasting, as the player would.
void pasteInto(QLineEdit *field, const QString &text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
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
    QTest::keyClick(field, Qt::Key_Delete);
    typeKeys(field, text);
}

// Opens the list of a visible box and clicks the entry, as the player chooses by hand.
void chooseInList(ComboBox *combo, int row) {
    combo->showPopup();
    QAbstractItemView *view = combo->view();
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QPoint point = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), point);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
}

// The way back to the desk after a career, as the win screen takes it: Form1 opens first, then
// every other screen closes.
void comeBackToTheDesk(TestGame &t) {
    t.shell().openScreen(ScreenId::Form1);
    for (ScreenId id : t.shell().openScreens())
        if (id != ScreenId::Form1)
            t.shell().closeScreen(id);
    TestGame::flushDeletes();
}

qint16 pressCount(TestGame &t) {
    return t.game().generatorMemory().pressCount;
}

// Everything the player can see or change on Form1, to compare before and after.
struct DeskState {
    QString text1;
    QString text2;
    QStringList shown;
    QStringList persons;
    bool listsChecked = false;
    bool editorChecked = false;
    QString label2;
    bool label3Hidden = false;
    bool picture2Hidden = false;
    qint16 pressCount = 0;

    bool operator==(const DeskState &) const = default;
};

// Shown by QCOMPARE when two states differ.
char *toString(const DeskState &s) {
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
    return qstrdup(text.toUtf8().constData());
}

DeskState deskState(TestGame &t) {
    return {DeskView(t).order()->text(),
            DeskView(t).name()->text(),
            {DeskView(t).openings()->shownText(), DeskView(t).persons()->shownText(),
             DeskView(t).endings()->shownText()},
            DeskView(t).persons()->entries(),
            DeskView(t).listsShown()->value(),
            DeskView(t).editorFired()->value(),
            DeskView(t).motto()->text(),
            DeskView(t).variantCount()->isHidden(),
            DeskView(t).portrait()->isHidden(),
            pressCount(t)};
}

// The career has just ended: the licence-lost screen is up and the desk is gone for good.
void verifyCareerEnded(TestGame &t) {
    QVERIFY(t.shell().isOpen(ScreenId::Form2));
    QVERIFY(!t.shell().isOpen(ScreenId::Form1));
    TestGame::flushDeletes();
    QVERIFY(!t.shell().isOpen(ScreenId::Form1));
    QCOMPARE(t.screen(ScreenId::Form1), nullptr);
    QCOMPARE(t.programEnds(), 0);
}

} // namespace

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
    auto row = [](const char *name, const char *kind, twips::Rect place, const QString &tip) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                            << twips::rect(place) << tip;
    };
    row("Picture1", "PictureBox", {120, 120, 2295, 975}, u"Текущая инкарнация УЖК"_s);
    row("Label1", "Label", {2573, 120, 4935, 855}, {});
    row("Picture2", "PictureBox", {7680, 120, 2295, 975}, u"ТМП"_s);
    row("Label6", "Label", {7560, 120, 2415, 1095}, {});
    row("Label2", "Label", {2460, 1080, 5175, 495}, {});
    row("Check1", "CheckBox", {113, 1320, 255, 255}, {});
    row("Label4", "Label", {480, 1320, 1935, 255}, {});
    row("Label5", "Label", {7680, 1320, 1935, 255}, {});
    row("Check2", "CheckBox", {9713, 1320, 255, 255}, {});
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
    TestGame t;
    t.start();
    auto *widget = DeskView(t).control<QWidget>(name);
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), kind);
    QCOMPARE(widget->geometry(), place);
    QCOMPARE(widget->toolTip(), tooltip);
}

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
    TestGame t;
    t.start();
    const QWidget *control = DeskView(t).control<QWidget>(name);
    const QFont font = control->font();
    QCOMPARE(designFamilyOf(control), family);
    QCOMPARE(font.pixelSize(), pixels);
    QCOMPARE(font.bold(), bold);
}

void Form1Test::textsAndAlignmentsFollowTheLayout() {
    TestGame t;
    t.start();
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
        auto *widget = DeskView(t).control<Label>(label.name);
        QCOMPARE(widget->text(), label.text);
        QCOMPARE(widget->alignment() & Qt::AlignHorizontal_Mask, label.align);
    }
    QVERIFY(DeskView(t).vacancy()->wordWrap());
    auto *credits = DeskView(t).control<Label>(u"Label8"_s);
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
        QCOMPARE(DeskView(t).control<PushButton>(name)->text(), caption);

    QCOMPARE(DeskView(t).listsShown()->text(), u"Check1"_s);
    QCOMPARE(DeskView(t).editorFired()->text(), u"Check2"_s);
    auto *text1 = DeskView(t).order();
    auto *text2 = DeskView(t).name();
    QVERIFY(text1->isReadOnly());
    QVERIFY(!text2->isReadOnly());
    QCOMPARE(text1->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(text2->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    for (const char *name : {"Combo1", "Combo2", "Combo3"}) {
        auto *combo = DeskView(t).control<ComboBox>(name);
        QVERIFY(combo->isEditable());
        QVERIFY(combo->isSortedList());
        QVERIFY(!combo->isLocked());
    }
    QCOMPARE(DeskView(t).openings()->entries(), generator::openings());
    QCOMPARE(DeskView(t).persons()->entries(), generator::persons());
    QCOMPARE(DeskView(t).endings()->entries(), generator::endings());
}

void Form1Test::picturesShowTheLogoAndThePortrait() {
    TestGame t;
    t.start();
    const QPixmap logo = DeskView(t).logo()->picture();
    const QPixmap portrait = DeskView(t).portrait()->picture();
    QCOMPARE(logo.deviceIndependentSize().toSize(), QSize(156, 62));
    QCOMPARE(portrait.deviceIndependentSize().toSize(), QSize(156, 62));
    QVERIFY(!logo.isNull());
    QVERIFY(!portrait.isNull());
    // The portrait hides the vacancy text that lies beneath it.
    auto *form = t.screen(ScreenId::Form1);
    const QPoint inPortrait = DeskView(t).portrait()->geometry().center();
    QCOMPARE(form->childAt(inPortrait), DeskView(t).portrait());
}

void Form1Test::tabKeyVisitsTheControlsInTheirOrder_data() {
    QTest::addColumn<bool>("listsShown");
    QTest::newRow("lists hidden") << false;
    QTest::newRow("lists shown") << true;
}

void Form1Test::tabKeyVisitsTheControlsInTheirOrder() {
    QFETCH(bool, listsShown);
    TestGame t;
    t.start();
    ScreenWindow *form = t.screen(ScreenId::Form1);
    QCOMPARE(form->focusWidget(), DeskView(t).logo());
    DeskView(t).listsShown()->setValue(listsShown);
    DeskView(t).logo()->setFocus();

    const char *order[] = {"Picture2", "Check1",   "Check2",   "Command1", "Text2",
                           "Command2", "Command3", "Command4", "Command5", "Picture1"};
    for (const char *name : order) {
        QTest::keyClick(form->focusWidget(), Qt::Key_Tab);
        QCOMPARE(form->focusWidget()->objectName(), QString::fromLatin1(name));
    }
}

void Form1Test::freshOpeningShowsTheWelcome() {
    TestGame t;
    t.start();
    QVERIFY(t.screen(ScreenId::Form1)->isVisible());
    QVERIFY(t.shell().openScreens() == std::vector<ScreenId>{ScreenId::Form1});
    QCOMPARE(DeskView(t).order()->text(), gametexts::welcomeText);
    QCOMPARE(DeskView(t).name()->text(), QString());
    for (const char *name : {"Combo1", "Combo2", "Combo3"}) {
        auto *combo = DeskView(t).control<ComboBox>(name);
        QVERIFY(!combo->isVisible());
        QCOMPARE(combo->shownText(), QString());
        QCOMPARE(combo->selectedIndex(), -1);
    }
    QCOMPARE(DeskView(t).persons()->entries(), generator::persons());
    QVERIFY(DeskView(t).variantCount()->isVisible());
    QVERIFY(!DeskView(t).listsShown()->value());
    QVERIFY(!DeskView(t).editorFired()->value());
    QVERIFY(DeskView(t).portrait()->isVisible());
    QVERIFY(!DeskView(t).vacancy()->isVisible());
    QCOMPARE(DeskView(t).motto()->text(), u"Почувствуй себя ТМПом !"_s);
    QVERIFY(DeskView(t).control<Label>(u"Label8"_s)->isVisible());
    QCOMPARE(pressCount(t), 0);
    QCOMPARE(t.random().seeds(), 0);
    QCOMPARE(t.random().draws(), 0);
}

// ---------------------------------------------------------------------------------------------
// The generator and the 20-press rule

void Form1Test::twentyPressesGiveTwentyOrdersAndTheTwentyFirstEndsTheCareer() {
    TestGame t;
    t.start();
    scriptOrdinaryOrders(t, 20);
    auto *button = DeskView(t).generator();
    QPointer<TextBox> text1 = DeskView(t).order();
    QPointer<ScreenWindow> form = t.screen(ScreenId::Form1);
    for (int i = 0; i < 20; ++i) {
        leftClick(button);
        QVERIFY2(t.shell().isOpen(ScreenId::Form1), qPrintable(QString::number(i + 1)));
        QCOMPARE(text1->text(), order(i, i, i + 1));
        QCOMPARE(DeskView(t).persons()->shownText(), generator::persons().at(i));
        QCOMPARE(pressCount(t), i + 1);
    }
    QStringList expectedLog;
    for (int i = 0; i < 20; ++i)
        expectedLog << u"seed"_s << u"draw"_s << u"draw"_s << u"draw"_s;
    QCOMPARE(t.random().log(), expectedLog);

    leftClick(button); // the 21st press: re-seeded, then the career ends without an order
    expectedLog << u"seed"_s;
    QCOMPARE(t.random().log(), expectedLog);
    QCOMPARE(pressCount(t), 21);
    QVERIFY(!form.isNull());
    QVERIFY(form->isHidden());
    QCOMPARE(text1->text(), order(19, 19, 20));
    verifyCareerEnded(t);
    QVERIFY(form.isNull());
    QCOMPARE(t.random().underruns(), 0);
}

void Form1Test::reopenedDeskStartsAfreshButKeepsTheCount() {
    TestGame t;
    t.start();
    scriptOrdinaryOrders(t, 20);
    DeskView(t).name()->setText(u"Игроку"_s);
    leftClick(DeskView(t).join());
    DeskView(t).listsShown()->setValue(true);
    DeskView(t).editorFired()->setValue(true);
    for (int i = 0; i < 21; ++i)
        pressByKeyboard(DeskView(t).generator());
    verifyCareerEnded(t);

    for (int visit = 0; visit < 2; ++visit) {
        comeBackToTheDesk(t);
        QCOMPARE(DeskView(t).order()->text(), gametexts::welcomeText);
        QCOMPARE(DeskView(t).persons()->entries(), generator::persons());
        QVERIFY(!DeskView(t).persons()->isVisible());
        QVERIFY(!DeskView(t).listsShown()->value());
        QVERIFY(!DeskView(t).editorFired()->value());
        QVERIFY(DeskView(t).portrait()->isVisible());
        QCOMPARE(DeskView(t).name()->text(), QString());
        // Past the twentieth press, the first press of every visit ends the career.
        const int draws = t.random().draws();
        pressByKeyboard(DeskView(t).generator());
        QCOMPARE(t.random().draws(), draws);
        QCOMPARE(pressCount(t), 22 + visit);
        verifyCareerEnded(t);
    }
}

void Form1Test::careerEndedAfterFivePressesEndsAtTheSixteenthPressOfTheNextVisit() {
    TestGame t;
    t.start();
    scriptOrdinaryOrders(t, 5);
    for (int i = 0; i < 5; ++i)
        leftClick(DeskView(t).generator());
    leftClick(DeskView(t).speakOut());
    QCOMPARE(pressCount(t), 5);
    verifyCareerEnded(t);

    comeBackToTheDesk(t);
    QCOMPARE(pressCount(t), 5);
    scriptOrdinaryOrders(t, 15);
    for (int i = 0; i < 15; ++i) {
        leftClick(DeskView(t).generator());
        QVERIFY2(t.shell().isOpen(ScreenId::Form1), qPrintable(QString::number(i + 1)));
        QCOMPARE(DeskView(t).order()->text(), order(i, i, i + 1));
    }
    leftClick(DeskView(t).generator());
    QCOMPARE(pressCount(t), 21);
    verifyCareerEnded(t);
    QCOMPARE(t.random().underruns(), 0);
}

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
    shell.setFactory(ScreenId::Form2,
                     [](ScreenHost &s) { return new ScreenWindow(s, ScreenId::Form2); });
    shell.setProgramEnd([] {});
    for (int visit = 0; visit < 3; ++visit) {
        shell.openScreen(ScreenId::Form1);
        for (ScreenId id : shell.openScreens())
            if (id != ScreenId::Form1)
                shell.closeScreen(id);
        leftClick(control<PushButton>(shell, ScreenId::Form1, "Command1"));
        QCOMPARE(memory.pressCount, after);
        QVERIFY(shell.isOpen(ScreenId::Form2));
        QVERIFY(!shell.isOpen(ScreenId::Form1));
        TestGame::flushDeletes();
    }
    QCOMPARE(scripted.engine->draws(), 0);
}

// ---------------------------------------------------------------------------------------------
// The special-combination rule

namespace {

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
    TestGame t;
    t.start();
    auto *persons = DeskView(t).persons();
    if (person.isEmpty()) {
        leftClick(DeskView(t).join()); // Text2 is empty: an empty name joins
        QCOMPARE(persons->entry(0), QString());
    }
    const int personRow = static_cast<int>(persons->entries().indexOf(person));
    const int endingRow = static_cast<int>(generator::endings().indexOf(ending));
    QVERIFY(personRow >= 0 && endingRow >= 0);
    // Two ordinary orders first; the empty name, when there is one, is not among them.
    scriptOrder(t, 0, 10, 0);
    scriptOrder(t, 1, 11, 1);
    scriptOrder(t, 7, personRow, endingRow);
    leftClick(DeskView(t).generator());
    leftClick(DeskView(t).generator());
    QVERIFY(t.shell().isOpen(ScreenId::Form1));

    QPointer<TextBox> text1 = DeskView(t).order();
    leftClick(DeskView(t).generator());
    // The press showed its order; its release then ended the career.
    QCOMPARE(text1->text(), generator::openings().at(7) + person + ending);
    QCOMPARE(pressCount(t), 3);
    verifyCareerEnded(t);
    QCOMPARE(t.random().underruns(), 0);
}

void Form1Test::specialPairChosenInTheListsEndsTheCareerOnARightRelease_data() {
    addSpecialCases();
}

void Form1Test::specialPairChosenInTheListsEndsTheCareerOnARightRelease() {
    QFETCH(QString, person);
    QFETCH(QString, ending);
    TestGame t;
    t.start();
    scriptOrdinaryOrders(t, 1);
    pressByKeyboard(DeskView(t).generator());
    leftClick(DeskView(t).listsShown());
    auto *persons = DeskView(t).persons();
    auto *endings = DeskView(t).endings();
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
    QVERIFY(t.shell().isOpen(ScreenId::Form1));

    mouseClick(DeskView(t).generator(), Qt::RightButton);
    QCOMPARE(pressCount(t), 1);
    QCOMPARE(t.random().seeds(), 1);
    verifyCareerEnded(t);
}

void Form1Test::specialPairTypedIntoTheListsEndsTheCareerOnAnyRelease_data() {
    addSpecialCases();
}

void Form1Test::specialPairTypedIntoTheListsEndsTheCareerOnAnyRelease() {
    QFETCH(QString, person);
    QFETCH(QString, ending);
    TestGame t;
    t.start();
    scriptOrdinaryOrders(t, 1);
    pressByKeyboard(DeskView(t).generator());
    leftClick(DeskView(t).listsShown());
    typeInto(DeskView(t).persons()->lineEdit(), person);
    typeInto(DeskView(t).endings()->lineEdit(), ending);
    QCOMPARE(DeskView(t).endings()->shownText(), ending);
    QVERIFY(t.shell().isOpen(ScreenId::Form1));

    mouseClick(DeskView(t).generator(), Qt::MiddleButton, Qt::ShiftModifier);
    QCOMPARE(pressCount(t), 1);
    verifyCareerEnded(t);
}

void Form1Test::keyboardPressNeverAppliesTheRule_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void Form1Test::keyboardPressNeverAppliesTheRule() {
    QFETCH(int, key);
    TestGame t;
    t.start();
    scriptOrder(t, 0, 51, 10); // Хрюну Моржову in the kitchen
    auto *button = DeskView(t).generator();
    button->setFocus();
    keyClick(button, Qt::Key(key));
    QCOMPARE(DeskView(t).order()->text(), order(0, 51, 10));
    QCOMPARE(pressCount(t), 1);
    QVERIFY(t.shell().isOpen(ScreenId::Form1));
    QVERIFY(!t.shell().isOpen(ScreenId::Form2));
}

void Form1Test::releaseWithoutAPressEndsTheCareerAsCaseSeven_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("draggedOff");
    QTest::newRow("right click") << int(Qt::RightButton) << false;
    QTest::newRow("middle click") << int(Qt::MiddleButton) << false;
    QTest::newRow("left press dragged off") << int(Qt::LeftButton) << true;
    QTest::newRow("right press dragged off") << int(Qt::RightButton) << true;
}

void Form1Test::releaseWithoutAPressEndsTheCareerAsCaseSeven() {
    QFETCH(int, button);
    QFETCH(bool, draggedOff);
    TestGame t;
    t.start();
    auto *command1 = DeskView(t).generator();
    const auto mouseButton = Qt::MouseButton(button);
    QTest::mousePress(command1, mouseButton, {}, command1->rect().center());
    const QPoint releaseAt =
        draggedOff ? QPoint(command1->width() + 40, -30) : command1->rect().center();
    QTest::mouseRelease(command1, mouseButton, {}, releaseAt);
    QCOMPARE(pressCount(t), 0);
    QCOMPARE(t.random().seeds(), 0);
    QCOMPARE(t.random().draws(), 0);
    verifyCareerEnded(t);
}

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
    TestGame t;
    t.start();
    scriptOrder(t, 3, 51, 0); // Хрюну Моржову, with an ordinary ending
    pressByKeyboard(DeskView(t).generator());
    leftClick(DeskView(t).listsShown());
    typeInto(DeskView(t).endings()->lineEdit(), typed);
    mouseClick(DeskView(t).generator(), Qt::RightButton);
    QCOMPARE(t.shell().isOpen(ScreenId::Form1), !fatal);
    QCOMPARE(t.shell().isOpen(ScreenId::Form2), fatal);
    if (!fatal) {
        QCOMPARE(DeskView(t).endings()->shownText(), typed);
        QCOMPARE(DeskView(t).order()->text(), order(3, 51, 0));
    }
}

// ---------------------------------------------------------------------------------------------
// The staff list

void Form1Test::emptyNameGoesToTheTopAndItsOrderEndsTheCareer() {
    TestGame t;
    t.start();
    auto *persons = DeskView(t).persons();
    leftClick(DeskView(t).join());
    QCOMPARE(persons->entryCount(), 56);
    QCOMPARE(persons->entry(0), QString());
    QCOMPARE(persons->entries().mid(1), generator::persons());

    // By keyboard the order to nobody is shown and the career goes on.
    scriptOrder(t, 4, 0, 5);
    pressByKeyboard(DeskView(t).generator());
    QCOMPARE(DeskView(t).order()->text(), generator::openings().at(4) + generator::endings().at(5));
    QVERIFY(t.shell().isOpen(ScreenId::Form1));

    // A left click that picks nobody ends it on the release.
    scriptOrder(t, 4, 0, 5);
    leftClick(DeskView(t).generator());
    QCOMPARE(pressCount(t), 2);
    verifyCareerEnded(t);
}

void Form1Test::nameAddedTwiceIsListedTwiceSideBySide() {
    TestGame t;
    t.start();
    DeskView(t).name()->setText(u"Вере Синичкиной"_s);
    leftClick(DeskView(t).join());
    auto *persons = DeskView(t).persons();
    QCOMPARE(persons->entryCount(), 56);
    QCOMPARE(persons->entry(5), u"Вере Синичкиной"_s);
    QCOMPARE(persons->entry(6), u"Вере Синичкиной"_s);
    QCOMPARE(persons->entry(7), u"Галине Незабудкиной"_s);
    QCOMPARE(persons->entries().count(u"Вере Синичкиной"_s), 2);

    // Both rows now pick the same person: the pick is taken over all 56 entries.
    for (int row : {5, 6}) {
        scriptOrder(t, 0, row, 0);
        pressByKeyboard(DeskView(t).generator());
        QCOMPARE(DeskView(t).order()->text(), order(0, 5, 0));
    }
    scriptOrder(t, 0, 55, 0);
    pressByKeyboard(DeskView(t).generator());
    QCOMPARE(DeskView(t).order()->text(), order(0, 54, 0));
    QCOMPARE(t.random().underruns(), 0);
}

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
    TestGame t;
    t.start();
    typeInto(DeskView(t).name(), name);
    leftClick(DeskView(t).join());
    auto *persons = DeskView(t).persons();
    QCOMPARE(persons->entryCount(), 56);
    QCOMPARE(persons->entry(row), name);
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
    TestGame t;
    t.start();
    scriptOrder(t, 1, 30, 2);
    pressByKeyboard(DeskView(t).generator());
    leftClick(DeskView(t).listsShown());
    auto *persons = DeskView(t).persons();
    if (typedPerson)
        typeInto(persons->lineEdit(), u"Кому-то ещё"_s);
    const DeskState before = deskState(t);

    typeInto(DeskView(t).name(), u"Абраму"_s); // sorts before the shown person
    leftClick(DeskView(t).join());
    leftClick(DeskView(t).join());
    QCOMPARE(DeskView(t).name()->text(), u"Абраму"_s);
    QCOMPARE(persons->entryCount(), 57);
    QCOMPARE(persons->shownText(), before.shown.at(1));
    DeskState after = deskState(t);
    after.text2 = before.text2;
    after.persons = before.persons;
    QCOMPARE(after, before);
    QCOMPARE(t.random().draws(), 3);
}

namespace {

void addOddTexts() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks only") << u"   "_s;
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
    TestGame t;
    t.start();
    scriptOrder(t, 2, 3, 4);
    pressByKeyboard(DeskView(t).generator());
    auto *text2 = DeskView(t).name();
    pasteInto(text2, text);
    QCOMPARE(text2->text(), text);
    const DeskState before = deskState(t);

    leftClick(DeskView(t).join());
    auto *persons = DeskView(t).persons();
    QCOMPARE(persons->entryCount(), 56);
    const int row = static_cast<int>(persons->entries().indexOf(text));
    QVERIFY(row >= 0);
    QStringList others = persons->entries();
    others.removeAt(row);
    QCOMPARE(others, generator::persons());
    DeskState after = deskState(t);
    after.persons = before.persons;
    QCOMPARE(after, before);

    // The name takes part in the next pick like any other.
    scriptOrder(t, 2, row, 4);
    pressByKeyboard(DeskView(t).generator());
    QCOMPARE(DeskView(t).order()->text(),
             generator::openings().at(2) + text + generator::endings().at(4));
    QVERIFY(t.shell().isOpen(ScreenId::Form1));
}

void Form1Test::oddTextInAListIsTakenAsIs_data() {
    addOddTexts();
}

void Form1Test::oddTextInAListIsTakenAsIs() {
    QFETCH(QString, text);
    TestGame t;
    t.start();
    scriptOrder(t, 2, 3, 4);
    pressByKeyboard(DeskView(t).generator());
    leftClick(DeskView(t).listsShown());
    auto *endings = DeskView(t).endings();
    pasteInto(endings->lineEdit(), text);
    QCOMPARE(endings->shownText(), text);
    DeskState before = deskState(t);

    // The release reads the typed ending; a person of the list with it is no fatal pair.
    mouseClick(DeskView(t).generator(), Qt::RightButton);
    QVERIFY(t.shell().isOpen(ScreenId::Form1));
    QCOMPARE(deskState(t), before);
    QCOMPARE(endings->entries(), generator::endings());

    // The next press replaces the typed text by its pick.
    scriptOrder(t, 2, 3, 5);
    pressByKeyboard(DeskView(t).generator());
    QCOMPARE(endings->shownText(), generator::endings().at(5));
    QCOMPARE(DeskView(t).order()->text(), order(2, 3, 5));
}

void Form1Test::tenThousandAddedNamesKeepThePressesWorking() {
    TestGame t;
    t.start();
    auto *text2 = DeskView(t).name();
    auto *join = DeskView(t).join();
    for (int i = 0; i < 10000; ++i) {
        // Numbers spread over the alphabet, so that names land all over the list.
        text2->setText(u"Сотруднику №"_s + QString::number((i * 7919) % 10000));
        leftClick(join);
    }
    auto *persons = DeskView(t).persons();
    QCOMPARE(persons->entryCount(), 10055);
    const QStringList all = persons->entries();
    for (qsizetype i = 1; i < all.size(); ++i)
        QVERIFY(collation::sortKey(all.at(i - 1)) <= collation::sortKey(all.at(i)));

    for (int row : {0, 5000, 10054}) {
        scriptOrder(t, 1, row, 1);
        pressByKeyboard(DeskView(t).generator());
        QCOMPARE(DeskView(t).order()->text(),
                 generator::openings().at(1) + all.at(row) + generator::endings().at(1));
    }
    QCOMPARE(t.random().underruns(), 0);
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
    TestGame t;
    t.start();
    scriptOrder(t, 9, 8, 7);
    pressByKeyboard(DeskView(t).generator());
    auto *check = DeskView(t).listsShown();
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
        QVERIFY(DeskView(t).control<ComboBox>(name)->isVisible());
    QVERIFY(!DeskView(t).variantCount()->isVisible());
    QCOMPARE(DeskView(t).openings()->shownText(), generator::openings().at(9));
    QCOMPARE(DeskView(t).persons()->shownText(), generator::persons().at(8));
    QCOMPARE(DeskView(t).endings()->shownText(), generator::endings().at(7));
    QCOMPARE(DeskView(t).order()->text(), order(9, 8, 7));

    toggle();
    QVERIFY(!check->value());
    for (const char *name : lists)
        QVERIFY(!DeskView(t).control<ComboBox>(name)->isVisible());
    QVERIFY(DeskView(t).variantCount()->isVisible());
    QCOMPARE(DeskView(t).order()->text(), order(9, 8, 7));
    // The editor toggle is independent of this one.
    QVERIFY(DeskView(t).portrait()->isVisible());
}

void Form1Test::editorToggleFiresAndAppointsTheEditor_data() {
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("mouse") << false;
    QTest::newRow("space key") << true;
}

void Form1Test::editorToggleFiresAndAppointsTheEditor() {
    QFETCH(bool, byKeyboard);
    TestGame t;
    t.start();
    auto *check = DeskView(t).editorFired();
    auto toggle = [&] {
        if (byKeyboard) {
            check->setFocus();
            keyClick(check, Qt::Key_Space);
        } else {
            leftClick(check);
        }
    };
    auto *form = t.screen(ScreenId::Form1);
    const QPoint inPortrait = DeskView(t).portrait()->geometry().center();

    toggle();
    QVERIFY(check->value());
    QVERIFY(DeskView(t).vacancy()->isVisible());
    QVERIFY(!DeskView(t).portrait()->isVisible());
    QCOMPARE(form->childAt(inPortrait), DeskView(t).vacancy());
    QCOMPARE(DeskView(t).motto()->text(), u"Вот она, свобода !!!"_s);
    QVERIFY(!DeskView(t).openings()->isVisible());

    toggle();
    QVERIFY(!check->value());
    QVERIFY(!DeskView(t).vacancy()->isVisible());
    QVERIFY(DeskView(t).portrait()->isVisible());
    QCOMPARE(DeskView(t).motto()->text(), u"Почувствуй себя ТМПом !"_s);
}

void Form1Test::deskIgnoresEverythingWhileTheRatingsAreOpen() {
    TestGame t;
    t.start();
    scriptOrder(t, 6, 7, 8);
    leftClick(DeskView(t).generator());
    leftClick(DeskView(t).listsShown());
    typeInto(DeskView(t).name(), u"Игроку"_s);
    leftClick(DeskView(t).join());
    const DeskState before = deskState(t);

    leftClick(DeskView(t).ratings());
    QVERIFY(t.shell().isOpen(ScreenId::Form7));
    const int seeds = t.random().seeds(); // the ratings screen re-seeds as it opens
    ScreenWindow *form = t.screen(ScreenId::Form1);
    QVERIFY(form != nullptr);
    QVERIFY(!form->isEnabled());

    // Clicks, keys and the close box: nothing reaches the disabled desk.
    for (const char *name : {"Command1", "Command2", "Command3", "Command4", "Command5"}) {
        leftClick(DeskView(t).control<PushButton>(name));
        mouseClick(DeskView(t).control<PushButton>(name), Qt::RightButton);
        keyClick(DeskView(t).control<PushButton>(name), Qt::Key_Space);
        keyClick(DeskView(t).control<PushButton>(name), Qt::Key_Return);
    }
    leftClick(DeskView(t).listsShown());
    leftClick(DeskView(t).editorFired());
    keyClick(DeskView(t).editorFired(), Qt::Key_Space);
    QTest::keyClicks(DeskView(t).name(), u"abc"_s);
    QTest::keyClicks(DeskView(t).persons()->lineEdit(), u"abc"_s);
    QVERIFY(!form->close());

    QCOMPARE(t.programEnds(), 0);
    QCOMPARE(t.screen(ScreenId::Form1), form);
    QVERIFY(t.shell().isOpen(ScreenId::Form7));
    QCOMPARE(t.random().seeds(), seeds);
    QCOMPARE(deskState(t), before);

    // Back from the ratings, the desk shows what it showed and reacts again.
    t.shell().setScreenEnabled(ScreenId::Form1, true);
    t.shell().closeScreen(ScreenId::Form7);
    QVERIFY(form->isEnabled());
    QCOMPARE(deskState(t), before);
    leftClick(DeskView(t).editorFired());
    QCOMPARE(DeskView(t).motto()->text(), u"Вот она, свобода !!!"_s);
    scriptOrder(t, 1, 2, 3);
    pressByKeyboard(DeskView(t).generator());
    QCOMPARE(DeskView(t).order()->text(), order(1, 2, 3));
    QCOMPARE(pressCount(t), 2);
}

void Form1Test::exitAndCloseBoxEndTheProgram_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("exit button clicked") << u"click"_s;
    QTest::newRow("exit button by space") << u"space"_s;
    QTest::newRow("close box") << u"close box"_s;
}

void Form1Test::exitAndCloseBoxEndTheProgram() {
    QFETCH(QString, way);
    TestGame t;
    t.start();
    scriptOrder(t, 1, 1, 1);
    leftClick(DeskView(t).generator());
    QPointer<ScreenWindow> form = t.screen(ScreenId::Form1);
    if (way == u"click"_s)
        leftClick(DeskView(t).exit());
    else if (way == u"space"_s)
        pressByKeyboard(DeskView(t).exit());
    else
        form->close();
    QCOMPARE(t.programEnds(), 1);
    QVERIFY(t.shell().hasEnded());
    QVERIFY(t.shell().openScreens().empty());
    QVERIFY(!t.shell().isOpen(ScreenId::Form2));
    QCOMPARE(pressCount(t), 1);
    TestGame::flushDeletes();
    QVERIFY(form.isNull());
}

QTEST_MAIN(Form1Test)
#include "tst_form1.moc"
