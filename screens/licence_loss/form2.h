// The licence-lost screen: the channel is off the air, and the player picks the contest or the
// rally.
#pragma once

#include "screenwindow.h"

class Label;
class PushButton;

class Form2 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form2(ScreenHost &host);

private:
    void command1Pressed(); // the contest
    void command2Pressed(); // the rally

    Label *m_label1 = nullptr;
    PushButton *m_command1 = nullptr;
    PushButton *m_command2 = nullptr;
};
