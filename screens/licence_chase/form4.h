// The win screen (placeholder until it is built).
#pragma once

#include "screenwindow.h"

class Form4 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form4(Shell &shell);
};
