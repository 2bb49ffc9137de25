// The investor hunt (placeholder until it is built).
#pragma once

#include "screenwindow.h"

class Form6 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form6(Shell &shell);
};
