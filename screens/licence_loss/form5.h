// The rally screen: nobody came; the contest again, or the lawsuit, the lost case and the
// underground.
#pragma once

#include "screenwindow.h"

class Label;
class PushButton;

class Form5 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form5(ScreenHost &host);

private:
    void command1Pressed(); // the contest
    void command2Pressed(); // one step of the rally sequence

    Label *m_label1 = nullptr;
    PushButton *m_command1 = nullptr;
    PushButton *m_command2 = nullptr;
};
