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
    void goToContest();
    void takeRallyStep();

    Label *m_story = nullptr;
    PushButton *m_contest = nullptr;
    PushButton *m_rally = nullptr;
};
