// The one way the tests reach the controls of an open screen: the view of that screen, whose
// accessors are named for what each control is for, as the screen itself names them, and find the
// control by its design name at every call, so that a view stays right across a closing and a
// reopening. A closed screen or a missing control stops the test with a message (controlfinder.h).
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls.h"
#include "testgame.h"

#include <QString>

// The open screen `id` of a test game, and any of its controls by name.
class ScreenView {
public:
    ScreenView(const TestGame &t, ScreenId id) : m_t(&t), m_id(id) {}

    ScreenWindow *window() const { return m_t->screen(m_id); }
    template <typename T> T *control(const QString &name) const {
        return m_t->control<T>(m_id, name);
    }

private:
    const TestGame *m_t;
    ScreenId m_id;
};

// Form1, the boss's desk.
class DeskView : public ScreenView {
public:
    explicit DeskView(const TestGame &t) : ScreenView(t, ScreenId::Form1) {}
    PictureBox *logo() const { return control<PictureBox>(QStringLiteral("Picture1")); }
    PictureBox *portrait() const { return control<PictureBox>(QStringLiteral("Picture2")); }
    Label *motto() const { return control<Label>(QStringLiteral("Label2")); }
    Label *variantCount() const { return control<Label>(QStringLiteral("Label3")); }
    Label *vacancy() const { return control<Label>(QStringLiteral("Label6")); }
    CheckBox *listsShown() const { return control<CheckBox>(QStringLiteral("Check1")); }
    CheckBox *editorFired() const { return control<CheckBox>(QStringLiteral("Check2")); }
    ComboBox *openings() const { return control<ComboBox>(QStringLiteral("Combo1")); }
    ComboBox *persons() const { return control<ComboBox>(QStringLiteral("Combo2")); }
    ComboBox *endings() const { return control<ComboBox>(QStringLiteral("Combo3")); }
    TextBox *order() const { return control<TextBox>(QStringLiteral("Text1")); }
    TextBox *name() const { return control<TextBox>(QStringLiteral("Text2")); }
    PushButton *generator() const { return control<PushButton>(QStringLiteral("Command1")); }
    PushButton *join() const { return control<PushButton>(QStringLiteral("Command2")); }
    PushButton *speakOut() const { return control<PushButton>(QStringLiteral("Command3")); }
    PushButton *ratings() const { return control<PushButton>(QStringLiteral("Command4")); }
    PushButton *exit() const { return control<PushButton>(QStringLiteral("Command5")); }
};

// Form2, the licence lost.
class LossView : public ScreenView {
public:
    explicit LossView(const TestGame &t) : ScreenView(t, ScreenId::Form2) {}
    Label *announcement() const { return control<Label>(QStringLiteral("Label1")); }
    PushButton *contest() const { return control<PushButton>(QStringLiteral("Command1")); }
    PushButton *rally() const { return control<PushButton>(QStringLiteral("Command2")); }
};

// Form5, the rally.
class RallyView : public ScreenView {
public:
    explicit RallyView(const TestGame &t) : ScreenView(t, ScreenId::Form5) {}
    Label *story() const { return control<Label>(QStringLiteral("Label1")); }
    PushButton *contest() const { return control<PushButton>(QStringLiteral("Command1")); }
    PushButton *rally() const { return control<PushButton>(QStringLiteral("Command2")); }
};

// Form6, the investor hunt.
class HuntView : public ScreenView {
public:
    explicit HuntView(const TestGame &t) : ScreenView(t, ScreenId::Form6) {}
    ShapeOutline *field() const { return control<ShapeOutline>(QStringLiteral("Shape1")); }
    ImageBox *bag() const { return control<ImageBox>(QStringLiteral("Image1")); }
    ListBox *shareholderList() const { return control<ListBox>(QStringLiteral("List1")); }
    TextBox *capital() const { return control<TextBox>(QStringLiteral("Text1")); }
    ComboBox *shareholders() const { return control<ComboBox>(QStringLiteral("Combo3")); }
    ComboBox *investors() const { return control<ComboBox>(QStringLiteral("Combo2")); }
    ComboBox *amounts() const { return control<ComboBox>(QStringLiteral("Combo1")); }
    PushButton *market() const { return control<PushButton>(QStringLiteral("Command1")); }
    PushButton *rally() const { return control<PushButton>(QStringLiteral("Command2")); }
    PushButton *hunt() const { return control<PushButton>(QStringLiteral("Command3")); }
    PushButton *letGo() const { return control<PushButton>(QStringLiteral("Command4")); }
    PushButton *reset() const { return control<PushButton>(QStringLiteral("Command5")); }
    Timer *bagTimer() const { return control<Timer>(QStringLiteral("Timer1")); }
};

// Form3, the licence chase.
class ChaseView : public ScreenView {
public:
    explicit ChaseView(const TestGame &t) : ScreenView(t, ScreenId::Form3) {}
    PushButton *licence() const { return control<PushButton>(QStringLiteral("Command1")); }
    PushButton *start() const { return control<PushButton>(QStringLiteral("Command2")); }
    Label *question() const { return control<Label>(QStringLiteral("Label1")); }
    Label *taunt() const { return control<Label>(QStringLiteral("Label2")); }
    // Option1, Option2 and Option3 for k = 1, 2, 3.
    OptionButton *option(int k) const {
        return control<OptionButton>(QStringLiteral("Option") + QString::number(k));
    }
    Timer *jumpTimer() const { return control<Timer>(QStringLiteral("Timer1")); }
};

// Form4, the victory.
class WinView : public ScreenView {
public:
    explicit WinView(const TestGame &t) : ScreenView(t, ScreenId::Form4) {}
    Label *text() const { return control<Label>(QStringLiteral("Label1")); }
    PushButton *onAir() const { return control<PushButton>(QStringLiteral("Command1")); }
    PushButton *exit() const { return control<PushButton>(QStringLiteral("Command2")); }
};

// Form7, the ratings.
class RatingsView : public ScreenView {
public:
    explicit RatingsView(const TestGame &t) : ScreenView(t, ScreenId::Form7) {}
    ComboBox *programmes() const { return control<ComboBox>(QStringLiteral("Combo1")); }
    TextBox *rating() const { return control<TextBox>(QStringLiteral("Text2")); }
    TextBox *share() const { return control<TextBox>(QStringLiteral("Text3")); }
    PushButton *findRating() const { return control<PushButton>(QStringLiteral("Command1")); }
    ComboBox *lowShareRemarks() const { return control<ComboBox>(QStringLiteral("Combo2")); }
    ComboBox *highShareRemarks() const { return control<ComboBox>(QStringLiteral("Combo3")); }
    PushButton *askCritics() const { return control<PushButton>(QStringLiteral("Command2")); }
    PushButton *close() const { return control<PushButton>(QStringLiteral("Command3")); }
};
