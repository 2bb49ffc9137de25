// The licence-lost screen (placeholder until it is built).
#pragma once

#include "screenwindow.h"

class Form2 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form2(Shell &shell);
};
