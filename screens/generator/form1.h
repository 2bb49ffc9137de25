// The boss's desk: the order generator, the staff list, the chief editor and the ways out.
// SPDX-FileCopyrightText: 2026 The Пультократ developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "screenwindow.h"

#include <QtGlobal>

class CheckBox;
class ComboBox;
class Label;
class PictureBox;
class PushButton;
class TextBox;

// What outlives Form1's window: the press count of the generator button, for the whole run.
struct GeneratorMemory {
    qint16 pressCount = 0;
};

class Form1 : public ScreenWindow {
    Q_OBJECT

public:
    Form1(ScreenHost &host, GeneratorMemory &memory);

    void load() override;

private:
    void giveOrder();
    void checkForSpecialOrder();
    void joinStaff();
    void speakOut();
    void openRatings();
    void leave();
    void showLists(bool shown);
    void fireEditor(bool fired);

    GeneratorMemory &m_memory;

    PictureBox *m_logo = nullptr;
    PictureBox *m_portrait = nullptr;
    Label *m_motto = nullptr;
    Label *m_variantCount = nullptr;
    Label *m_vacancy = nullptr;
    CheckBox *m_listsShown = nullptr;
    CheckBox *m_editorFired = nullptr;
    ComboBox *m_openings = nullptr;
    ComboBox *m_persons = nullptr;
    ComboBox *m_endings = nullptr;
    TextBox *m_order = nullptr;
    TextBox *m_name = nullptr;
    PushButton *m_generator = nullptr;
    PushButton *m_join = nullptr;
    PushButton *m_speakOut = nullptr;
    PushButton *m_ratings = nullptr;
    PushButton *m_exit = nullptr;
};
