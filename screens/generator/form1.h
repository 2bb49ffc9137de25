// The boss's desk: the order generator, the staff list, the chief editor and the ways out.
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
    void generatorPressed();
    void generatorReleased();
    void joinPressed();
    void speakOutPressed();
    void ratingsPressed();
    void exitPressed();
    void listsToggled(bool shown);
    void editorToggled(bool fired);

    GeneratorMemory &m_memory;

    PictureBox *m_picture1 = nullptr;
    PictureBox *m_picture2 = nullptr;
    Label *m_label2 = nullptr;
    Label *m_label3 = nullptr;
    Label *m_label6 = nullptr;
    CheckBox *m_check1 = nullptr;
    CheckBox *m_check2 = nullptr;
    ComboBox *m_combo1 = nullptr;
    ComboBox *m_combo2 = nullptr;
    ComboBox *m_combo3 = nullptr;
    TextBox *m_text1 = nullptr;
    TextBox *m_text2 = nullptr;
    PushButton *m_command1 = nullptr;
    PushButton *m_command2 = nullptr;
    PushButton *m_command3 = nullptr;
    PushButton *m_command4 = nullptr;
    PushButton *m_command5 = nullptr;
};
