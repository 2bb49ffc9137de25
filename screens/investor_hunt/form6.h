// The investor hunt: offers of an investor and an amount, the jumping money bag, the capital.
#pragma once

#include "controls.h"
#include "screenwindow.h"

class Form6 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form6(ScreenHost &host);

    void load() override;

private:
    void offerPressed(); // Command1
    void rallyPressed(); // Command2
    void huntPressed();  // Command3
    void letGoPressed(); // Command4
    void resetPressed(); // Command5
    void timerTicked();  // Timer1
    void bagCaught();    // Image1
    void listClicked();  // List1

    void makeOffer();
    void addListHeading();

    ShapeOutline *m_shape1;
    ImageBox *m_image1;
    ListBox *m_list1;
    Label *m_label1;
    TextBox *m_text1;
    Label *m_label2;
    ComboBox *m_combo3;
    Label *m_label5;
    PushButton *m_command5;
    ComboBox *m_combo2;
    ComboBox *m_combo1;
    Label *m_label4;
    PushButton *m_command3;
    PushButton *m_command4;
    PushButton *m_command1;
    PushButton *m_command2;
    Timer *m_timer1;
};
