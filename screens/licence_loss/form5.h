// The rally screen (placeholder until it is built).
#pragma once

#include "screenwindow.h"

class Form5 : public ScreenWindow {
    Q_OBJECT

public:
    explicit Form5(Shell &shell);
};
