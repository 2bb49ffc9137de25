// What a screen reader finds on every screen in each of its looks, asked through Qt's
// accessibility interfaces as an assistive technology asks: each screen is a window named by its
// caption, and every control it can reach has the role of what it does and a Russian name that
// says what it is for. On the offscreen platform Qt's accessibility is never active (neither
// QAccessible::setActive nor an update handler changes that), so interfaces are made only when
// asked for, here once the look is reached.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "journey.h"
#include "screenviews.h"

#include "announcement.h"
#include "licence_chase/chaserules.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QMetaEnum>
#include <QPointer>
#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(Look)
Q_DECLARE_METATYPE(ScreenId)

namespace {

// The role of each kind of control. A kind that is not here fails the walk, so a new kind of
// control gets its role on purpose.
const QHash<QString, QAccessible::Role> &roleOfKind() {
    static const QHash<QString, QAccessible::Role> roles = {
        {u"PushButton"_s, QAccessible::Button},
        {u"MouseOnlyButton"_s, QAccessible::Button}, // the licence
        {u"OptionGroup"_s, QAccessible::Grouping},   // the chase's answers, under their question
        {u"Announcement"_s, QAccessible::Notification},
        {u"OptionButton"_s, QAccessible::RadioButton}, // one exclusive group, arrows move in it
        {u"CheckBox"_s, QAccessible::CheckBox},
        {u"ComboBox"_s, QAccessible::ComboBox},
        {u"QLineEdit"_s, QAccessible::EditableText}, // a combo box's edit field
        {u"QComboBoxListView"_s, QAccessible::List}, // a combo box's list
        {u"TextBox"_s, QAccessible::EditableText},
        {u"ListBox"_s, QAccessible::List},
        {u"Label"_s, QAccessible::StaticText},
        {u"PictureBox"_s, QAccessible::Graphic},
        {u"ImageBox"_s, QAccessible::Graphic},
        {u"ShapeOutline"_s, QAccessible::Canvas}, // the field of the investor hunt
        {u"LineShape"_s, QAccessible::Separator},
    };
    return roles;
}

QString roleName(QAccessible::Role role) {
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

QString kindOf(const QObject *object) {
    return QString::fromLatin1(object->metaObject()->className());
}

struct Reached {
    QAccessibleInterface *iface;
    QString path;
    bool onWindow; // a control of the window itself, not a part of a control
};

// Every interface below the window, depth first, as a screen reader walks the tree. A list's
// children are its entries, the game's texts rather than controls, so the walk stops at a list.
void walk(QAccessibleInterface *iface, const QString &path, bool onWindow, QList<Reached> &out,
          QStringList &faults) {
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (child == nullptr || child->object() == nullptr) {
            faults << u"%1: child %2 has no interface"_s.arg(path).arg(i);
            continue;
        }
        const QString name = child->object()->objectName();
        const QString childPath = path + u'/' + (name.isEmpty() ? kindOf(child->object()) : name);
        out << Reached{child, childPath, onWindow};
        if (child->parent() == nullptr || child->parent()->object() != iface->object())
            faults << u"%1: its parent is not %2"_s.arg(childPath, path);
        if (child->role() != QAccessible::List)
            walk(child, childPath, false, out, faults);
    }
}

bool hasCyrillic(const QString &text) {
    return std::ranges::any_of(
        text, [](QChar c) { return c.script() == QChar::Script_Cyrillic && c.isLetter(); });
}

// What the walk of one screen finds wrong, one line per fault.
QStringList faultsOf(ScreenWindow *screen, QAccessible::Role windowRole) {
    QStringList faults;
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(screen);
    if (window == nullptr)
        return {u"the screen has no interface"_s};
    const QString caption = screenFrame(screen->screenId()).caption;
    if (window->role() != windowRole)
        faults << u"%1: role %2, not %3"_s.arg(screen->objectName(), roleName(window->role()),
                                               roleName(windowRole));
    if (window->text(QAccessible::Name) != caption)
        faults << u"%1: named \"%2\", not by its caption"_s.arg(screen->objectName(),
                                                                window->text(QAccessible::Name));

    QList<Reached> reached;
    walk(window, screen->objectName(), true, reached, faults);
    QHash<QString, QString> focusableNamed; // name -> path, among the window's own controls
    QSet<const QObject *> reachedObjects;
    for (const Reached &r : reached) {
        QAccessibleInterface *iface = r.iface;
        reachedObjects.insert(iface->object());
        const QString kind = kindOf(iface->object());
        const auto expected = roleOfKind().constFind(kind);
        if (expected == roleOfKind().cend())
            faults << u"%1: no role is known for a %2"_s.arg(r.path, kind);
        else if (iface->role() != *expected)
            faults << u"%1: role %2, not %3"_s.arg(r.path, roleName(iface->role()),
                                                   roleName(*expected));

        // What is hidden is not read; a separator has nothing to say.
        const QAccessible::State state = iface->state();
        if (state.invisible || iface->role() == QAccessible::Separator)
            continue;
        const QString name = iface->text(QAccessible::Name).trimmed();
        if (name.isEmpty()) {
            faults << u"%1: no name"_s.arg(r.path);
            continue;
        }
        if (!hasCyrillic(name))
            faults << u"%1: \"%2\" is no Russian name"_s.arg(r.path, name);
        if (name == iface->object()->objectName())
            faults << u"%1: named by its object name"_s.arg(r.path);
        const QString value = iface->text(QAccessible::Value).trimmed();
        if ((iface->role() == QAccessible::ComboBox ||
             iface->role() == QAccessible::EditableText) &&
            !value.isEmpty() && name == value)
            faults << u"%1: named by what it shows, \"%2\""_s.arg(r.path, value);
        if (r.onWindow && state.focusable) {
            if (focusableNamed.contains(name))
                faults << u"%1 and %2 share the name \"%3\""_s.arg(focusableNamed[name], r.path,
                                                                   name);
            focusableNamed.insert(name, r.path);
        }
    }

    // Every control the player can see is in the tree the screen reader walks.
    for (QWidget *widget : screen->findChildren<QWidget *>()) {
        if (widget->window() != screen || !widget->isVisibleTo(screen) ||
            !roleOfKind().contains(kindOf(widget)))
            continue;
        if (!reachedObjects.contains(widget)) {
            // A combo box's edit field is known by its box.
            const QString name = widget->objectName().isEmpty()
                                     ? widget->parentWidget()->objectName() + u'/' + kindOf(widget)
                                     : widget->objectName();
            faults << u"%1/%2: not reached"_s.arg(screen->objectName(), name);
        }
    }
    return faults;
}

QAccessibleInterface *interfaceOf(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

// What a control shows, as a sighted player reads it: a box's shown entry or text, a label's or
// button's caption, a picture's name.
QString shownBy(const QWidget *control) {
    if (const auto *combo = qobject_cast<const ComboBox *>(control))
        return combo->shownText();
    if (const auto *box = qobject_cast<const TextBox *>(control))
        return box->text();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->accessibleName().isEmpty() ? button->text() : button->accessibleName();
    return control->accessibleName();
}

const Announcement *announcementOf(const QWidget *window) {
    return window->findChild<Announcement *>(QString(), Qt::FindDirectChildrenOnly);
}

int announcementsOf(const QWidget *window) {
    const Announcement *a = announcementOf(window);
    return a == nullptr ? 0 : a->count();
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyControlHasItsRoleAndAName_data();
    void everyControlHasItsRoleAndAName();
    void controlsAreNamedByTheirCaptions_data();
    void controlsAreNamedByTheirCaptions();
    void deskOpensWithTheFocusOnTheLogoByItsName();
    void answersOfTheChaseAreOneGroupOfRadioButtons();
    void screenReaderOpensOnlyListsThePlayerCanOpen_data();
    void screenReaderOpensOnlyListsThePlayerCanOpen();
    void screenReaderCannotCatchTheLicenceNorKeepItsFocus();
    void moneyBagOffersTheScreenReaderNoAction();
    void whatAnActionChangesIsAnnouncedOnce_data();
    void whatAnActionChangesIsAnnouncedOnce();
    void windowDescriptionReadsTheScreenInReadingOrder_data();
    void windowDescriptionReadsTheScreenInReadingOrder();
    void comboBoxShowsItsEntryAsItsText_data();
    void comboBoxShowsItsEntryAsItsText();
};

void AccessibilityTest::everyControlHasItsRoleAndAName_data() {
    QTest::addColumn<Look>("look");
    QTest::addColumn<QAccessible::Role>("windowRole");
    for (const LookInfo &info : allLooks()) {
        // The ratings screen lies over the desk as its dialog; the others are frames of their own.
        const QAccessible::Role role =
            info.screen == ScreenId::Form7 ? QAccessible::Dialog : QAccessible::Window;
        QTest::newRow(info.name) << info.look << role;
    }
}

void AccessibilityTest::everyControlHasItsRoleAndAName() {
    QFETCH(Look, look);
    QFETCH(QAccessible::Role, windowRole);
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    const LookInfo &info = allLooks()[static_cast<std::size_t>(look)];
    const QStringList faults = faultsOf(t.screen(info.screen), windowRole);
    journey.letGo();
    QVERIFY2(faults.isEmpty(), qPrintable(u"\n"_s + faults.join(u'\n')));
}

void AccessibilityTest::controlsAreNamedByTheirCaptions_data() {
    QTest::addColumn<Look>("look");
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("caption"); // the label beside it; empty: its tooltip
    const auto row = [](const char *name, Look look, ScreenId screen, const QString &control,
                        const QString &caption) {
        QTest::newRow(name) << look << screen << control << caption;
    };
    row("Form1 lists", Look::DeskFresh, ScreenId::Form1, u"Check1"_s, u"Label4"_s);
    row("Form1 editor", Look::DeskFresh, ScreenId::Form1, u"Check2"_s, u"Label5"_s);
    row("Form1 logo", Look::DeskFresh, ScreenId::Form1, u"Picture1"_s, QString());
    row("Form1 portrait", Look::DeskFresh, ScreenId::Form1, u"Picture2"_s, QString());
    row("Form6 capital", Look::HuntFresh, ScreenId::Form6, u"Text1"_s, u"Label2"_s);
    row("Form6 shareholders", Look::HuntFresh, ScreenId::Form6, u"Combo3"_s, u"Label5"_s);
    row("Form7 programme", Look::RatingsLowShare, ScreenId::Form7, u"Combo1"_s, u"Label2"_s);
    row("Form7 rating", Look::RatingsLowShare, ScreenId::Form7, u"Text2"_s, u"Label3"_s);
    row("Form7 share", Look::RatingsLowShare, ScreenId::Form7, u"Text3"_s, u"Label4"_s);
}

// A control named by the label beside it reads the label's text, and tells the screen reader
// which label that is; a picture reads its tooltip once, as its name.
void AccessibilityTest::controlsAreNamedByTheirCaptions() {
    QFETCH(Look, look);
    QFETCH(ScreenId, screen);
    QFETCH(QString, control);
    QFETCH(QString, caption);
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    QAccessibleInterface *iface = interfaceOf(t.control<QWidget>(screen, control));
    QVERIFY(iface != nullptr);
    if (caption.isEmpty()) {
        const QString tooltip = t.control<QWidget>(screen, control)->toolTip();
        QVERIFY(!tooltip.isEmpty());
        QCOMPARE(iface->text(QAccessible::Name), tooltip);
        QVERIFY(iface->text(QAccessible::Description) != tooltip);
        return;
    }
    auto *label = t.control<Label>(screen, caption);
    QCOMPARE(iface->text(QAccessible::Name), label->text());
    const auto labelledBy = iface->relations(QAccessible::Label);
    QVERIFY(std::ranges::any_of(labelledBy, [label](const auto &relation) {
        return relation.first != nullptr && relation.first->object() == label;
    }));
}

// The desk opens with the focus on the logo, as its tab order begins: what is read first is the
// logo's name, a picture.
void AccessibilityTest::deskOpensWithTheFocusOnTheLogoByItsName() {
    TestGame t;
    t.start();
    ScreenWindow *desk = t.screen(ScreenId::Form1);
    QVERIFY(QTest::qWaitForWindowActive(desk));
    QAccessibleInterface *focus = interfaceOf(desk)->focusChild();
    QVERIFY(focus != nullptr);
    QCOMPARE(focus->object(), DeskView(t).logo());
    QCOMPARE(focus->role(), QAccessible::Graphic);
    QCOMPARE(focus->text(QAccessible::Name), u"Текущая инкарнация УЖК"_s);
    QVERIFY(focus->state().focused);
}

// The three answers are radio buttons of one group: none is checked at first, the one the
// player picks by key, arrow or the screen reader's own action is the one checked, and picking
// it runs its press action (the taunt of its speed).
void AccessibilityTest::answersOfTheChaseAreOneGroupOfRadioButtons() {
    TestGame t;
    t.shell().openScreen(ScreenId::Form3);
    QVERIFY(QTest::qWaitForWindowActive(t.screen(ScreenId::Form3)));
    QList<QAccessibleInterface *> answers;
    for (const char *name : {"Option1", "Option2", "Option3"})
        answers << interfaceOf(ChaseView(t).control<OptionButton>(name));
    const auto checked = [&answers] {
        QList<bool> states;
        for (QAccessibleInterface *answer : answers)
            states << bool(answer->state().checked);
        return states;
    };
    // One group, under the window, named by the question the answers answer.
    QAccessibleInterface *group = answers[0]->parent();
    QVERIFY(group != nullptr);
    QCOMPARE(group->role(), QAccessible::Grouping);
    QCOMPARE(group->text(QAccessible::Name), t.control<Label>(ScreenId::Form3, "Label1")->text());
    QCOMPARE(group->parent()->object(), t.screen(ScreenId::Form3));
    QCOMPARE(group->childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface *answer = answers[i];
        QCOMPARE(answer->role(), QAccessible::RadioButton);
        QVERIFY(answer->state().checkable);
        QCOMPARE(answer->parent()->object(), group->object());
        QCOMPARE(group->indexOfChild(answer), i);
    }
    QCOMPARE(checked(), (QList<bool>{false, false, false}));

    auto *second = ChaseView(t).option(2);
    second->setFocus();
    keyClick(second, Qt::Key_Space);
    QCOMPARE(checked(), (QList<bool>{false, true, false}));
    keyClick(second, Qt::Key_Right);
    QCOMPARE(checked(), (QList<bool>{false, false, true}));

    QVERIFY(answers[0]->actionInterface() != nullptr);
    QVERIFY(answers[0]->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    answers[0]->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(checked(), (QList<bool>{true, false, false}));
    QCOMPARE(ChaseView(t).taunt()->text(), licence_chase::speeds()[0].taunt);
    // Picked again, it stays the one checked: the group is never left with none.
    answers[0]->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(checked(), (QList<bool>{true, false, false}));
}

void AccessibilityTest::screenReaderOpensOnlyListsThePlayerCanOpen_data() {
    QTest::addColumn<Look>("look");
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("combo");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Form1 persons") << Look::DeskBusy << ScreenId::Form1 << u"Combo2"_s << true;
    QTest::newRow("Form6 investors, locked")
        << Look::HuntFresh << ScreenId::Form6 << u"Combo2"_s << false;
    QTest::newRow("Form7 programmes, locked")
        << Look::RatingsLowShare << ScreenId::Form7 << u"Combo1"_s << false;
    QTest::newRow("Form7 remarks, simple")
        << Look::RatingsLowShare << ScreenId::Form7 << u"Combo2"_s << false;
}

// The screen reader's "open" drops down a list only where the player's mouse can: the desk's
// lists; a locked box and a simple one stay shut, as the design has them.
void AccessibilityTest::screenReaderOpensOnlyListsThePlayerCanOpen() {
    QFETCH(Look, look);
    QFETCH(ScreenId, screen);
    QFETCH(QString, combo);
    QFETCH(bool, opens);
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    auto *box = t.control<ComboBox>(screen, combo);
    QAccessibleInterface *iface = interfaceOf(box);
    QCOMPARE(bool(iface->state().expandable), opens);
    QCOMPARE(iface->actionInterface()->actionNames().contains(
                 QAccessibleActionInterface::showMenuAction()),
             opens);
    const QString shown = box->shownText();
    iface->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QCOMPARE(box->view()->isVisible(), opens);
    QCOMPARE(bool(iface->state().expanded), opens);
    box->hidePopup();
    QCOMPARE(box->shownText(), shown);
}

// The licence is caught only by the mouse: the screen reader is offered neither a press nor the
// focus, both of which the licence refuses, and its description says how it is caught.
void AccessibilityTest::screenReaderCannotCatchTheLicenceNorKeepItsFocus() {
    TestGame t;
    t.shell().openScreen(ScreenId::Form3);
    QVERIFY(QTest::qWaitForWindowActive(t.screen(ScreenId::Form3)));
    leftClick(ChaseView(t).option(1));
    auto *start = ChaseView(t).start();
    leftClick(start);
    t.random().script({pickValue(0, licence_chase::cellCount)});
    ChaseView(t).jumpTimer()->tick();
    QPointer<PushButton> licence = ChaseView(t).licence();
    QVERIFY(licence->isVisible() && licence->isEnabled());

    QAccessibleInterface *iface = interfaceOf(licence);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), u"лицензия на вещание"_s);
    QVERIFY(iface->text(QAccessible::Description).contains(u"мышкой"_s));
    QVERIFY(!iface->state().focusable);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions == nullptr || actions->actionNames().isEmpty());
    // Asked all the same, a press and a focus change nothing.
    if (actions != nullptr) {
        actions->doAction(QAccessibleActionInterface::pressAction());
        actions->doAction(QAccessibleActionInterface::setFocusAction());
    }
    QCoreApplication::processEvents();
    QVERIFY(!licence.isNull() && !licence->isDown());
    QVERIFY(t.shell().isOpen(ScreenId::Form3));
    QVERIFY(!t.shell().isOpen(ScreenId::Form4));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(start));
}

// The bag is caught by a click of the mouse alone; the screen reader hears of it but cannot
// press it.
void AccessibilityTest::moneyBagOffersTheScreenReaderNoAction() {
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(Look::Hunting), qPrintable(journey.error()));
    QAccessibleInterface *bag = interfaceOf(HuntView(t).bag());
    QCOMPARE(bag->role(), QAccessible::Graphic);
    QCOMPARE(bag->text(QAccessible::Name), u"мешок с деньгами"_s);
    QVERIFY(bag->text(QAccessible::Description).contains(u"мышкой"_s));
    QVERIFY(!bag->state().invisible);
    QVERIFY(bag->actionInterface() == nullptr || bag->actionInterface()->actionNames().isEmpty());
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"

void AccessibilityTest::whatAnActionChangesIsAnnouncedOnce_data() {
    QTest::addColumn<Look>("look");
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("before");    // clicked first, its announcement waited out
    QTest::addColumn<QString>("typed");     // typed into Text2 first
    QTest::addColumn<QString>("clicked");   // the action
    QTest::addColumn<QStringList>("shown"); // the controls whose texts are told
    const auto row = [](const char *name, Look look, ScreenId screen, const QString &before,
                        const QString &typed, const QString &clicked, const QStringList &shown) {
        QTest::newRow(name) << look << screen << before << typed << clicked << shown;
    };
    const auto f1 = ScreenId::Form1, f5 = ScreenId::Form5, f6 = ScreenId::Form6,
               f7 = ScreenId::Form7;
    row("Form1 order", Look::DeskFresh, f1, {}, {}, u"Command1"_s, {u"Text1"_s});
    row("Form1 name added", Look::DeskFresh, f1, {}, u"Петру"_s, u"Command2"_s, {u"Text2"_s});
    row("Form1 editor fired", Look::DeskFresh, f1, {}, {}, u"Check2"_s, {u"Label6"_s, u"Label2"_s});
    row("Form1 editor appointed", Look::DeskBusy, f1, {}, {}, u"Check2"_s, {u"Label2"_s});
    row("Form1 lists shown", Look::DeskFresh, f1, u"Command1"_s, {}, u"Check1"_s,
        {u"Combo1"_s, u"Combo2"_s, u"Combo3"_s});
    row("Form1 lists hidden", Look::DeskBusy, f1, {}, {}, u"Check1"_s, {u"Label3"_s});
    row("Form7 figures", Look::RatingsLowShare, f7, {}, {}, u"Command1"_s,
        {u"Combo1"_s, u"Text2"_s, u"Text3"_s});
    row("Form7 verdict", Look::RatingsLowShare, f7, u"Command1"_s, {}, u"Command2"_s,
        {u"Combo2"_s});
    row("Form5 court lost", Look::Rally, f5, {}, {}, u"Command2"_s, {u"Label1"_s, u"Command2"_s});
    row("Form5 underground", Look::CourtLost, f5, {}, {}, u"Command2"_s, {u"Command2"_s});
    row("Form6 offer", Look::HuntFresh, f6, {}, {}, u"Command1"_s, {u"Combo2"_s, u"Combo1"_s});
    row("Form6 hunt starts", Look::HuntFresh, f6, u"Command1"_s, {}, u"Command3"_s, {u"Image1"_s});
    row("Form6 investor let go", Look::Hunting, f6, {}, {}, u"Command4"_s,
        {u"Combo2"_s, u"Combo1"_s});
    row("Form6 bag caught", Look::Hunting, f6, {}, {}, u"Image1"_s,
        {u"Text1"_s, u"Combo2"_s, u"Combo1"_s});
    row("Form6 capital reset", Look::Hunting, f6, u"Image1"_s, {}, u"Command5"_s, {u"Text1"_s});
    row("Form3 chase started", Look::ChaseSlow, ScreenId::Form3, {}, {}, u"Command2"_s,
        {u"Command1"_s});
}

// Each action that changes what a sighted player reads tells a screen reader once, after it has
// run, with the texts as the screen now shows them, whatever has the focus.
void AccessibilityTest::whatAnActionChangesIsAnnouncedOnce() {
    QFETCH(Look, look);
    QFETCH(ScreenId, screen);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, clicked);
    QFETCH(QStringList, shown);
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    journey.letGo();
    ScreenWindow *window = t.screen(screen);
    QCoreApplication::processEvents();
    if (!before.isEmpty()) {
        const int was = announcementsOf(window);
        leftClick(t.control<QWidget>(screen, before));
        QTRY_VERIFY(announcementsOf(window) > was);
    }
    if (!typed.isEmpty())
        typeKeys(t.control<QWidget>(screen, u"Text2"_s), typed);
    const int was = announcementsOf(window);
    leftClick(t.control<QWidget>(screen, clicked));
    QTRY_VERIFY(announcementsOf(window) > was);
    QCoreApplication::processEvents();
    QCOMPARE(announcementsOf(window), was + 1);
    const QString told = announcementOf(window)->text();
    for (const QString &name : shown) {
        const QString text = shownBy(t.control<QWidget>(screen, name)).simplified();
        QVERIFY2(!text.isEmpty(), qPrintable(name));
        QVERIFY2(told.simplified().contains(text),
                 qPrintable(u"%1 shows \"%2\", told \"%3\""_s.arg(name, text, told)));
    }
    // The announcement takes neither the focus nor a place in the tab order.
    const Announcement *a = announcementOf(window);
    QCOMPARE(a->focusPolicy(), Qt::NoFocus);
    QVERIFY(QApplication::focusWidget() != a);
}

void AccessibilityTest::windowDescriptionReadsTheScreenInReadingOrder_data() {
    QTest::addColumn<Look>("look");
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QStringList>("inOrder"); // the controls whose texts are read, in this order
    QTest::addColumn<QStringList>("notRead"); // captions read with their controls, hidden texts
    QTest::newRow("Form1") << Look::DeskFresh << ScreenId::Form1
                           << QStringList{u"Label1"_s, u"Label2"_s, u"Label3"_s, u"Text1"_s,
                                          u"Label8"_s}
                           << QStringList{u"Label4"_s, u"Label5"_s, u"Label6"_s};
    QTest::newRow("Form1 busy") << Look::DeskBusy << ScreenId::Form1
                                << QStringList{u"Label6"_s, u"Label2"_s, u"Text1"_s}
                                << QStringList{u"Label3"_s};
    QTest::newRow("Form2") << Look::LicenceLost << ScreenId::Form2 << QStringList{u"Label1"_s}
                           << QStringList{};
    QTest::newRow("Form5 court lost")
        << Look::CourtLost << ScreenId::Form5 << QStringList{u"Label1"_s} << QStringList{};
    QTest::newRow("Form5 farewell")
        << Look::Farewell << ScreenId::Form5 << QStringList{} << QStringList{u"Label1"_s};
    QTest::newRow("Form6") << Look::HuntFresh << ScreenId::Form6
                           << QStringList{u"Label1"_s, u"Text1"_s, u"Label4"_s} << QStringList{};
    QTest::newRow("Form3") << Look::ChaseSlow << ScreenId::Form3 << QStringList{u"Label1"_s}
                           << QStringList{};
    QTest::newRow("Form4") << Look::Victory << ScreenId::Form4 << QStringList{u"Label1"_s}
                           << QStringList{};
}

// A frame's description is what its screen shows besides its controls, as it shows it now, top
// to bottom: what a screen reader reads after the caption as the window opens.
void AccessibilityTest::windowDescriptionReadsTheScreenInReadingOrder() {
    QFETCH(Look, look);
    QFETCH(ScreenId, screen);
    QFETCH(QStringList, inOrder);
    QFETCH(QStringList, notRead);
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    const QString description =
        interfaceOf(t.screen(screen))->text(QAccessible::Description).simplified();
    qsizetype from = 0;
    for (const QString &name : inOrder) {
        const QString text = shownBy(t.control<QWidget>(screen, name)).simplified();
        const qsizetype at = description.indexOf(text, from);
        QVERIFY2(at >= 0, qPrintable(u"%1 \"%2\" not read in order in \"%3\""_s.arg(name, text,
                                                                                    description)));
        from = at + text.size();
    }
    for (const QString &name : notRead) {
        const QString text = shownBy(t.control<QWidget>(screen, name)).simplified();
        QVERIFY2(!description.contains(text), qPrintable(name + u" is read"_s));
    }
    journey.letGo();
}

void AccessibilityTest::comboBoxShowsItsEntryAsItsText_data() {
    QTest::addColumn<Look>("look");
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("combo");
    QTest::newRow("Form7 programme") << Look::RatingsLowShare << ScreenId::Form7 << u"Combo1"_s;
    QTest::newRow("Form7 low remark") << Look::RatingsLowShare << ScreenId::Form7 << u"Combo2"_s;
    QTest::newRow("Form7 high remark") << Look::RatingsHighShare << ScreenId::Form7 << u"Combo3"_s;
    QTest::newRow("Form6 investor") << Look::Hunting << ScreenId::Form6 << u"Combo2"_s;
    QTest::newRow("Form6 amount") << Look::Hunting << ScreenId::Form6 << u"Combo1"_s;
    QTest::newRow("Form1 ending") << Look::DeskBusy << ScreenId::Form1 << u"Combo3"_s;
}

// A combo box is named by its purpose and shows its entry as its read-only text, which is where
// a screen reader looks for the entry of a box over the accessibility bus.
void AccessibilityTest::comboBoxShowsItsEntryAsItsText() {
    QFETCH(Look, look);
    QFETCH(ScreenId, screen);
    QFETCH(QString, combo);
    TestGame t;
    Journey journey(t);
    QVERIFY2(journey.reach(look), qPrintable(journey.error()));
    auto *box = t.control<ComboBox>(screen, combo);
    QAccessibleInterface *iface = interfaceOf(box);
    QVERIFY(!box->shownText().isEmpty());
    QVERIFY(iface->text(QAccessible::Name) != box->shownText());
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text != nullptr);
    QCOMPARE(text->characterCount(), box->shownText().size());
    QCOMPARE(text->text(0, text->characterCount()), box->shownText());
    QCOMPARE(text->text(1, 3), box->shownText().mid(1, 2));
    QCOMPARE(text->selectionCount(), 0);
    // Read-only: a screen reader's edits change nothing.
    QVERIFY(iface->editableTextInterface() == nullptr);
}
