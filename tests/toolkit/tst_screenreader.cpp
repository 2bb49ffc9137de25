// The toolkit's screen-reader part on a small window of its own: what a text box, a caption, an
// empty box, an answer and the window itself tell a screen reader, where the notification of an
// action stands and when it speaks, and which of Qt's events reach the screen reader. Asked
// through Qt's accessibility interfaces, as the platform bridge asks them; the offscreen
// platform never makes Qt's accessibility active, so the notification is never shown here and
// its name says what it would have said.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessibility.h"
#include "announcement.h"
#include "controls.h"
#include "screenwindow.h"
#include "shell.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {

// A window with one control of each kind that the screen reader part treats apart.
class Panel : public ScreenWindow {
public:
    explicit Panel(ScreenHost &shell) : ScreenWindow(shell, ScreenId::Form1) {
        heading = makeLabel(this, {.name = "Heading",
                                   .text = u"Заголовок окна из нескольких слов"_s,
                                   .place = {120, 120, 6000, 300}});
        note = makeLabel(this,
                         {.name = "Note", .text = u"Два слова"_s, .place = {120, 480, 6000, 300}});
        tick = makeCheck(this, {.name = "Tick", .place = {120, 900, 255, 255}});
        tickCaption = makeLabel(this, {.name = "TickCaption",
                                       .text = u"показать списки"_s,
                                       .place = {480, 900, 2000, 255},
                                       .captionOf = tick});
        figure = makeText(this, {.name = "Figure",
                                 .text = u"доля"_s,
                                 .place = {120, 1320, 1455, 285},
                                 .locked = true,
                                 .align = Qt::AlignHCenter});
        figureCaption = makeLabel(this, {.name = "FigureCaption",
                                         .text = u"доля, % от общего числа зрителей"_s,
                                         .place = {120, 1680, 1455, 615},
                                         .captionOf = figure});
        name = makeText(this, {.name = "Name",
                               .text = QString(),
                               .place = {3000, 1320, 1695, 285},
                               .align = Qt::AlignHCenter,
                               .accessibleName = u"ваше имя"_s});
        remark = makeCombo(this, {.name = "Remark",
                                  .place = {120, 2400, 4455, 315},
                                  .style = ComboStyle::Simple,
                                  .locked = true,
                                  .entries = {u"- Безобразие какое-то !"_s},
                                  .accessibleName = u"мнение"_s});
        question = makeLabel(this, {.name = "Question",
                                    .text = u"Выберите близкий Вашему сердцу ответ"_s,
                                    .place = {120, 2880, 6000, 255}});
        group = new OptionGroup(this);
        group->setCaptionLabel(question);
        for (int i = 0; i < 3; ++i) {
            answers[i] = makeOption(this, {.name = i == 0   ? "A1"
                                                   : i == 1 ? "A2"
                                                            : "A3",
                                           .caption = u"Ответ %1"_s.arg(i + 1),
                                           .place = {120 + 2900 * i, 3240, 2895, 495}});
            group->add(answers[i]);
            connect(answers[i], &OptionButton::turnedDown, this, [this, i] { chosen << i; });
        }
        first = makeButton(
            this, {.name = "First", .caption = u"Первая"_s, .place = {120, 3960, 2000, 495}});
        second = makeButton(
            this, {.name = "Second", .caption = u"Вторая"_s, .place = {3000, 3960, 2000, 495}});
        ::setTabOrder({tick, name, answers[0], answers[1], answers[2], first, second});
        connect(first, &PushButton::activated, this, [this] {
            if (onFirst)
                onFirst();
        });
    }

    Label *heading, *note, *tickCaption, *figureCaption, *question;
    CheckBox *tick;
    TextBox *figure, *name;
    ComboBox *remark;
    OptionGroup *group;
    std::array<OptionButton *, 3> answers{};
    PushButton *first, *second;
    QList<int> chosen;
    std::function<void()> onFirst;
};

struct Fixture {
    Fixture() {
        shell.setFactory(ScreenId::Form1, [this](ScreenHost &s) { return panel = new Panel(s); });
        shell.setProgramEnd([] {});
        shell.start();
        QVERIFY(QTest::qWaitForWindowActive(panel));
    }
    ~Fixture() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Shell shell;
    Panel *panel = nullptr;
};

QAccessibleInterface *interfaceOf(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString descriptionOf(QWidget *window) {
    return interfaceOf(window)->text(QAccessible::Description);
}

const Announcement *announcementOf(const QWidget *window) {
    return window->findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textBoxReadsAsOneRunOfItsWholeText_data();
    void textBoxReadsAsOneRunOfItsWholeText();
    void textBoxCharactersStandWhereTheBoxShowsThem();
    void textBoxTellsItsSelection();
    void selectionMadeAsTheFocusArrivesIsToldWithTheFocus();
    void captionOfACheckBoxIsReadAsItsNameAlone();
    void emptyLockedBoxLiesOffTheScreen();
    void announcementStandsInAStatusLineOutsideTheWindow();
    void announcementSpeaksAsTheActionReturnsBeforeTheFocusMoves();
    void windowTellsWhatItShowsUntilThePlayerHasLeftIt();
    void dialogLeavesOutTheLabelsTheScreenReaderReadsItself();
    void questionIsReadWithTheAnswersThatHoldTheFocus();
    void everyArrowKeyMovesAlongTheAnswers_data();
    void everyArrowKeyMovesAlongTheAnswers();
};

void ScreenReaderTest::textBoxReadsAsOneRunOfItsWholeText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("a name") << u"Слушателю"_s;
    QTest::newRow("one letter") << u"Я"_s;
    QTest::newRow("two words, two blanks") << u"Ивану  Петрову"_s;
}

// Orca cuts what it reads of a text at the end of the last run of attributes; Qt's own box
// reports runs that end where they start, one character short of the text.
void ScreenReaderTest::textBoxReadsAsOneRunOfItsWholeText() {
    QFETCH(QString, text);
    Fixture f;
    f.panel->name->setText(text);
    QAccessibleTextInterface *box = interfaceOf(f.panel->name)->textInterface();
    QVERIFY(box != nullptr);
    QCOMPARE(box->characterCount(), text.size());
    QCOMPARE(box->text(0, box->characterCount()), text);
    for (int offset = 0; offset < text.size(); ++offset) {
        int start = -1, end = -1;
        box->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, text.size());
    }
    QVERIFY(interfaceOf(f.panel->name)->editableTextInterface() != nullptr);
    QCOMPARE(interfaceOf(f.panel->name)->role(), QAccessible::EditableText);
}

// A review of the window goes by where the characters stand: each inside the box, from left to
// right, and a point on a character finds it (or its neighbour, Qt rounding to the nearest
// boundary).
void ScreenReaderTest::textBoxCharactersStandWhereTheBoxShowsThem() {
    Fixture f;
    f.panel->name->setText(u"Слушателю"_s);
    QAccessibleTextInterface *box = interfaceOf(f.panel->name)->textInterface();
    const QRect onScreen(f.panel->name->mapToGlobal(QPoint(0, 0)), f.panel->name->size());
    int left = onScreen.left();
    for (int offset = 0; offset < box->characterCount(); ++offset) {
        const QRect character = box->characterRect(offset);
        QVERIFY2(onScreen.contains(character), qPrintable(QString::number(offset)));
        QVERIFY(character.left() >= left);
        left = character.left();
        const int found = box->offsetAtPoint(character.center());
        QVERIFY2(std::abs(found - offset) <= 1, qPrintable(QString::number(found)));
    }
    // Centred: the text starts well inside the box, not at its left edge.
    QVERIFY(box->characterRect(0).left() > onScreen.left() + 10);
    QVERIFY(box->characterRect(box->characterCount()).isEmpty());
}

void ScreenReaderTest::textBoxTellsItsSelection() {
    Fixture f;
    f.panel->name->setText(u"Слушателю"_s);
    QAccessibleTextInterface *box = interfaceOf(f.panel->name)->textInterface();
    QCOMPARE(box->selectionCount(), 0);
    box->setSelection(0, 2, 5);
    QCOMPARE(f.panel->name->selectedText(), u"уша"_s);
    int start = -1, end = -1;
    QCOMPARE(box->selectionCount(), 1);
    box->selection(0, &start, &end);
    QCOMPARE(std::pair(start, end), std::pair(2, 5));
    box->removeSelection(0);
    QCOMPARE(box->selectionCount(), 0);
    // The edit field of the screen reader types where the player may.
    interfaceOf(f.panel->name)->editableTextInterface()->insertText(0, u"О"_s);
    QCOMPARE(f.panel->name->text(), u"ОСлушателю"_s);
    interfaceOf(f.panel->figure)->editableTextInterface()->insertText(0, u"О"_s);
    QCOMPARE(f.panel->figure->text(), u"доля"_s);
}

// Qt selects a box's whole text as the Tab key brings the focus; the screen reader reads that
// selection with the box it reaches, so the selection is not told a moment earlier on its own.
void ScreenReaderTest::selectionMadeAsTheFocusArrivesIsToldWithTheFocus() {
    Fixture f;
    f.panel->name->setText(u"Слушателю"_s);
    f.panel->first->setFocus();
    QList<bool> reaches;
    connect(f.panel->name, &QLineEdit::selectionChanged, f.panel, [&] {
        QAccessibleTextSelectionEvent event(f.panel->name, f.panel->name->selectionStart(),
                                            f.panel->name->selectionEnd());
        reaches << reachesTheScreenReader(&event);
    });
    f.panel->name->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(f.panel->name->selectedText(), u"Слушателю"_s);
    f.panel->name->setSelection(1, 2);
    QCOMPARE(reaches, (QList<bool>{false, true}));
}

// A check box is only as wide as its square, and its caption is its name: the review of the
// window reads the caption once, with the box. A caption of a box that shows a text of its own
// is read as itself.
void ScreenReaderTest::captionOfACheckBoxIsReadAsItsNameAlone() {
    Fixture f;
    QAccessibleInterface *tickCaption = interfaceOf(f.panel->tickCaption);
    QAccessibleInterface *figureCaption = interfaceOf(f.panel->figureCaption);
    QCOMPARE(interfaceOf(f.panel->tick)->text(QAccessible::Name), u"показать списки"_s);
    QVERIFY(tickCaption->state().offscreen);
    QVERIFY(!figureCaption->state().offscreen);
    QVERIFY(!interfaceOf(f.panel->heading)->state().offscreen);
    for (auto [caption, control] :
         {std::pair(tickCaption, static_cast<QWidget *>(f.panel->tick)),
          std::pair(figureCaption, static_cast<QWidget *>(f.panel->figure))}) {
        const auto labelled = caption->relations(QAccessible::Labelled);
        QCOMPARE(labelled.size(), 1);
        QCOMPARE(labelled.first().first->object(), control);
        QCOMPARE(caption->role(), QAccessible::StaticText);
    }
    QAccessibleEvent shownTick(f.panel->tickCaption, QAccessible::ObjectShow);
    QVERIFY(!reachesTheScreenReader(&shownTick));
    QAccessibleEvent shownFigure(f.panel->figureCaption, QAccessible::ObjectShow);
    QVERIFY(reachesTheScreenReader(&shownFigure));
}

// A locked box with nothing in it has nothing to read: it lies off the screen for the screen
// reader until it shows an entry.
void ScreenReaderTest::emptyLockedBoxLiesOffTheScreen() {
    Fixture f;
    QAccessibleInterface *remark = interfaceOf(f.panel->remark);
    QVERIFY(remark->rect().left() < 0 && remark->rect().top() < 0);
    QVERIFY(!remark->state().invisible);
    f.panel->remark->setSelectedIndex(0);
    QCOMPARE(remark->rect(),
             QRect(f.panel->remark->mapToGlobal(QPoint(0, 0)), f.panel->remark->size()));
    f.panel->remark->setShownText(QString());
    QVERIFY(remark->rect().left() < 0);
}

// The notification of a window stands outside the window's tree, in a status line of its own
// under the application: the screen reader says no "notification" before it and no heading of
// the window, and its review of the window never meets it.
void ScreenReaderTest::announcementStandsInAStatusLineOutsideTheWindow() {
    Fixture f;
    announce(f.panel->first, u"новость"_s);
    QCoreApplication::processEvents();
    const Announcement *announcement = announcementOf(f.panel);
    QVERIFY(announcement != nullptr);
    QCOMPARE(announcement->text(), u"новость"_s);
    QAccessibleInterface *notification = interfaceOf(const_cast<Announcement *>(announcement));
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->text(QAccessible::Name), u"новость"_s);
    QAccessibleInterface *line = notification->parent();
    QVERIFY(line != nullptr);
    QCOMPARE(line->role(), QAccessible::StatusBar);
    QCOMPARE(line->childCount(), 1);
    QCOMPARE(line->child(0)->object(), announcement);
    QCOMPARE(line->parent()->object(), qApp);
    QAccessibleInterface *window = interfaceOf(f.panel);
    for (int i = 0; i < window->childCount(); ++i)
        QVERIFY(window->child(i)->object() != announcement);
    QVERIFY(window->indexOfChild(notification) < 0);
}

// What an action shows is told as the action returns, before the screen reader reads the control
// that the focus of a disabled button goes to: the news first, then where the player is.
void ScreenReaderTest::announcementSpeaksAsTheActionReturnsBeforeTheFocusMoves() {
    Fixture f;
    announce(f.panel, u"первая"_s);
    QCoreApplication::processEvents();
    const Announcement *announcement = announcementOf(f.panel);
    const int spoken = announcement->count();
    f.panel->onFirst = [&f] {
        announce(f.panel->first, u"новость"_s);
        f.panel->first->setEnabled(false);
    };
    QList<QString> seen;
    connect(f.panel, &FixedWindow::actionReturned, f.panel, [&] {
        seen << announcement->text()
             << (f.panel->focusWidget() != nullptr ? f.panel->focusWidget()->objectName()
                                                   : u"nothing"_s);
    });
    f.panel->first->setFocus();
    QTest::keyClick(f.panel->first, Qt::Key_Space);
    QCOMPARE(seen, (QList<QString>{u"новость"_s, u"nothing"_s}));
    QCOMPARE(announcement->count(), spoken + 1);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(f.panel->second));
    QCoreApplication::processEvents();
    QCOMPARE(announcement->count(), spoken + 1); // once, not again on the next turn
}

// As a window opens, its description is what it shows besides what the Tab key reaches, in
// reading order: a locked box after its caption. Once the player has been in another window,
// coming back says only where the player is.
void ScreenReaderTest::windowTellsWhatItShowsUntilThePlayerHasLeftIt() {
    Fixture f;
    f.panel->second->setFocus();
    const QString description = descriptionOf(f.panel);
    QCOMPARE(description, u"Заголовок окна из нескольких слов Два слова "
                          u"доля, % от общего числа зрителей: доля Выберите близкий Вашему "
                          u"сердцу ответ"_s);
    QVERIFY(!description.contains(u"показать списки"_s)); // read with its box
    QVERIFY(!description.contains(u"Безобразие"_s));      // nothing shown yet
    f.panel->remark->setSelectedIndex(0);
    QVERIFY(descriptionOf(f.panel).contains(u"- Безобразие какое-то !"_s));
    QEvent left(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(f.panel, &left);
    QVERIFY(f.panel->hasBeenLeft());
    QCOMPARE(descriptionOf(f.panel), QString());
}

// A dialog's labels of three words or more that are no caption are read by the screen reader
// itself as the dialog opens; its description holds the rest, each once.
void ScreenReaderTest::dialogLeavesOutTheLabelsTheScreenReaderReadsItself() {
    Fixture f;
    ScreenWindow *owner = f.panel;
    auto *dialog = new ScreenWindow(f.shell, ScreenId::Form7);
    makeLabel(dialog, {.name = "Heading",
                       .text = u"ТЕПЕРЬ ВЫ - САМИ СЕБЕ GALLUP !"_s,
                       .place = {180, 120, 4335, 615}});
    makeLabel(dialog, {.name = "Short", .text = u"два слова"_s, .place = {180, 900, 4335, 255}});
    TextBox *rating = makeText(
        dialog,
        {.name = "Rating", .text = u"рейтинг"_s, .place = {120, 1800, 1455, 285}, .locked = true});
    makeLabel(dialog, {.name = "Caption",
                       .text = u"рейтинг, % от общего числа жителей"_s,
                       .place = {120, 2160, 1335, 615},
                       .captionOf = rating});
    dialog->setOwner(owner);
    QCOMPARE(interfaceOf(dialog)->role(), QAccessible::Dialog);
    QCOMPARE(descriptionOf(dialog), u"два слова рейтинг, % от общего числа жителей: рейтинг"_s);
    delete dialog;
}

// The answers' group is named by its question, which the screen reader reads as the focus
// reaches the answers: the window's description leaves it out while an answer has the focus.
void ScreenReaderTest::questionIsReadWithTheAnswersThatHoldTheFocus() {
    Fixture f;
    QCOMPARE(interfaceOf(f.panel->group)->text(QAccessible::Name), f.panel->question->text());
    f.panel->answers[1]->setFocus();
    QVERIFY(!descriptionOf(f.panel).contains(f.panel->question->text()));
    f.panel->second->setFocus();
    QVERIFY(descriptionOf(f.panel).contains(f.panel->question->text()));
}

void ScreenReaderTest::everyArrowKeyMovesAlongTheAnswers_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("chosen"); // the answer with the focus is the one down
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("Down to the next") << 0 << false << int(Qt::Key_Down) << 1;
    QTest::newRow("Right to the next") << 0 << false << int(Qt::Key_Right) << 1;
    QTest::newRow("Up to the one before") << 2 << false << int(Qt::Key_Up) << 1;
    QTest::newRow("Left to the one before") << 2 << false << int(Qt::Key_Left) << 1;
    QTest::newRow("Down from the last stays") << 2 << false << int(Qt::Key_Down) << 2;
    QTest::newRow("Up from the first stays") << 0 << false << int(Qt::Key_Up) << 0;
    QTest::newRow("Down takes the choice along") << 0 << true << int(Qt::Key_Down) << 1;
    QTest::newRow("Up takes the choice along") << 1 << true << int(Qt::Key_Up) << 0;
}

// In a row of answers Qt's arrows go by the screen, so Up and Down found nothing: every arrow
// key moves along the group, and with an answer down it takes the choice along (its press action
// runs), as Right and Left do.
void ScreenReaderTest::everyArrowKeyMovesAlongTheAnswers() {
    QFETCH(int, from);
    QFETCH(bool, chosen);
    QFETCH(int, key);
    QFETCH(int, to);
    Fixture f;
    OptionButton *start = f.panel->answers[static_cast<std::size_t>(from)];
    start->setFocus();
    if (chosen)
        QTest::keyClick(start, Qt::Key_Space);
    f.panel->chosen.clear();
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QCOMPARE(QApplication::focusWidget(),
             static_cast<QWidget *>(f.panel->answers[static_cast<std::size_t>(to)]));
    QCOMPARE(f.panel->answers[static_cast<std::size_t>(to)]->isChecked(), chosen);
    QCOMPARE(f.panel->chosen, chosen && to != from ? QList<int>{to} : QList<int>{});
}

QTEST_MAIN(ScreenReaderTest)
#include "tst_screenreader.moc"
