// The ratings screen (placeholder until it is built).
#pragma once

#include "screenwindow.h"

class Form7 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form7(Shell &shell);
};
