// What each screen tells a screen reader in words: an action tells what it shows anew, in the
// words the screen shows, and nothing it shows already; a window tells what it shows as it opens,
// each box after the caption the player sees. Asked in-process, where Qt's accessibility is never
// active: the notification's name says what it would have said (tests/desktop/hears_the_game.py
// hears it from the real screen reader).
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "journey.h"
#include "screenviews.h"

#include "announcement.h"
#include "licence_chase/chaserules.h"

#include <QAccessible>

using namespace Qt::Literals::StringLiterals;

namespace {

const Announcement *announcementOf(const QWidget *window) {
    return window->findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
}

int spokenBy(const QWidget *window) {
    const Announcement *a = announcementOf(window);
    return a == nullptr ? 0 : a->count();
}

// What the window told after the click, once the action has returned; empty if it told nothing.
QString toldAfterClicking(QWidget *control) {
    QWidget *window = control->window();
    const int was = spokenBy(window);
    leftClick(control);
    QCoreApplication::processEvents();
    if (spokenBy(window) == was)
        return {};
    if (spokenBy(window) != was + 1)
        return u"spoke %1 times"_s.arg(spokenBy(window) - was);
    return announcementOf(window)->text();
}

QString descriptionOf(QWidget *window) {
    return QAccessible::queryAccessibleInterface(window)->text(QAccessible::Description);
}

constexpr int programmeCount = 41;
constexpr int amountCount = 21;

} // namespace

class SpeechTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ratingsTellTheProgrammeAndTheFiguresAlone();
    void offerTellsWhatItChanges();
    void wonHuntReadsTheShareholdersAsItIsWon();
    void rallyFarewellTellsWhatIsLeft();
    void anAppearingPictureIsToldByItsNameAlone();
    void emptyListsShownTellNothing();
    void anOrderOrACapitalThatStaysTellsNothing();
    void windowsTellTheirBoxesAfterTheCaptionsThePlayerSees();
};

// The captions were read as the ratings opened; a press tells the programme and the figures, and
// a programme that comes up again is no news.
void SpeechTest::ratingsTellTheProgrammeAndTheFiguresAlone() {
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(Look::RatingsLowShare), qPrintable(journey.error()));
    RatingsView ratings(t);
    t.random().script({pickValue(3, programmeCount), 0.5f, 0.5f});
    QString told = toldAfterClicking(ratings.findRating());
    QVERIFY(!told.isEmpty());
    QCOMPARE(told, ratings.programmes()->shownText() + u' ' + ratings.rating()->text() + u' ' +
                       ratings.share()->text());
    t.random().script({pickValue(3, programmeCount), 0.75f, 0.25f});
    told = toldAfterClicking(ratings.findRating());
    QCOMPARE(told, ratings.rating()->text() + u' ' + ratings.share()->text());
}

// An offer tells the investor and the amount where each is new: an investor offered again, or
// the same amount again, is what the screen showed already.
void SpeechTest::offerTellsWhatItChanges() {
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(Look::HuntFresh), qPrintable(journey.error()));
    HuntView hunt(t);
    t.random().script({pickValue(20, amountCount), pickValue(2, 20)});
    QString told = toldAfterClicking(hunt.market());
    QCOMPARE(told, hunt.investors()->shownText().trimmed() + u' ' + hunt.amounts()->shownText());
    t.random().script({pickValue(20, amountCount), pickValue(5, 20)});
    told = toldAfterClicking(hunt.letGo());
    QCOMPARE(told, hunt.investors()->shownText().trimmed());
    t.random().script({pickValue(0, amountCount), pickValue(5, 20)});
    QCOMPARE(toldAfterClicking(hunt.letGo()), u"1"_s);
    t.random().script({pickValue(0, amountCount), pickValue(5, 20)});
    QCOMPARE(toldAfterClicking(hunt.letGo()), QString());
}

// The list of shareholders leaves the screen at the first choice of an entry, by key or click:
// it is read whole as the hunt is won, after the complete capital.
void SpeechTest::wonHuntReadsTheShareholdersAsItIsWon() {
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(Look::HuntWon), qPrintable(journey.error()));
    HuntView hunt(t);
    const QString told = announcementOf(t.screen(ScreenId::Form6))->text();
    QCOMPARE(told, (hunt.capital()->text() + u' ' + hunt.shareholderList()->entries().join(u' '))
                       .simplified());
    QVERIFY(told.contains(u"Вот Ваши акционеры:"_s));
    QVERIFY(told.contains(u"Поздравляю, вы собрали $ 100 000 000 ! КЛИКНИТЕ ЗДЕСЬ !"_s));
    for (const QString &shareholder : hunt.shareholders()->entries())
        QVERIFY2(told.contains(shareholder.simplified()), qPrintable(shareholder));
}

// At the farewell the story and the contest button vanish: what is left is told, in the words it
// shows.
void SpeechTest::rallyFarewellTellsWhatIsLeft() {
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(Look::CourtLost), qPrintable(journey.error()));
    RallyView rally(t);
    const QString told = toldAfterClicking(rally.rally());
    QVERIFY(!told.isEmpty());
    QCOMPARE(told, rally.rally()->text());
    QVERIFY(rally.story()->isHidden() && rally.contest()->isHidden());
}

// The money bag and the licence appear as their names say; how they are caught is in the
// screen's instructions and their descriptions, not told again at every appearance.
void SpeechTest::anAppearingPictureIsToldByItsNameAlone() {
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(Look::HuntFresh), qPrintable(journey.error()));
    HuntView hunt(t);
    t.random().script({pickValue(20, amountCount), pickValue(2, 20)});
    leftClick(hunt.market());
    QCOMPARE(toldAfterClicking(hunt.hunt()), u"мешок с деньгами"_s);

    t.shell().openScreen(ScreenId::Form3);
    ChaseView chase(t);
    leftClick(chase.option(1));
    QCOMPARE(toldAfterClicking(chase.start()), u"лицензия на вещание"_s);
}

// Shown before the first order, the lists are empty: nothing new to read (the check box says it
// is checked).
void SpeechTest::emptyListsShownTellNothing() {
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(Look::DeskFresh), qPrintable(journey.error()));
    DeskView desk(t);
    QCOMPARE(toldAfterClicking(desk.listsShown()), QString());
    QCOMPARE(toldAfterClicking(desk.listsShown()), desk.variantCount()->text());
}

// An order drawn again, and a reset of a capital that was nought, show nothing new: the screen
// reader says nothing of them, as the screen shows nothing.
void SpeechTest::anOrderOrACapitalThatStaysTellsNothing() {
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(Look::DeskFresh), qPrintable(journey.error()));
    DeskView desk(t);
    const QList<float> picks = {pickValue(1, 53), pickValue(2, 55), pickValue(3, 52)};
    t.random().script(picks);
    const QString told = toldAfterClicking(desk.generator());
    QCOMPARE(told, desk.order()->text());
    t.random().script(picks);
    QCOMPARE(toldAfterClicking(desk.generator()), QString());

    TestGame h;
    Journey toHunt(h);
    QVERIFY2(toHunt.reach(Look::HuntFresh), qPrintable(toHunt.error()));
    QCOMPARE(toldAfterClicking(HuntView(h).reset()), QString());
}

// As a window opens it tells what it shows besides what the Tab key reaches: a box after the
// caption the player sees beside it, never after a name only the screen reader knows. The ratings
// are a dialog: the screen reader reads its longer labels itself, the description the rest.
void SpeechTest::windowsTellTheirBoxesAfterTheCaptionsThePlayerSees() {
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(Look::DeskFresh), qPrintable(journey.error()));
    const QString desk = descriptionOf(t.screen(ScreenId::Form1));
    QVERIFY(desk.contains(DeskView(t).order()->text()));
    QVERIFY2(!desk.contains(u"приказ по ТВС:"_s), qPrintable(desk));
    leftClick(DeskView(t).ratings());
    QCOMPARE(descriptionOf(t.screen(ScreenId::Form7)),
             u"название передачи (проекта) рейтинг, % от общего числа жителей: рейтинг "
             u"доля, % от общего числа зрителей: доля"_s);

    TestGame hunt;
    Journey toHunt(hunt);
    QVERIFY2(toHunt.reach(Look::HuntFresh), qPrintable(toHunt.error()));
    const QString form6 = descriptionOf(hunt.screen(ScreenId::Form6));
    QVERIFY2(form6.endsWith(u"капитализация, $: 0 акционеры инвестор и его инвестиция, $"_s),
             qPrintable(form6));
}

QTEST_MAIN(SpeechTest)
#include "tst_speech.moc"
