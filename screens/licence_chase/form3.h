// The licence chase (placeholder until it is built).
#pragma once

#include "screenwindow.h"

class Form3 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form3(Shell &shell);
};
