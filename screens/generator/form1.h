// The boss's desk (placeholder until it is built).
#pragma once

#include "screenwindow.h"

// What outlives Form1's window: the press count of the generator button, for the whole run.
struct GeneratorMemory {
    qint16 pressCount = 0;
};

class Form1 : public ScreenWindow {
    Q_OBJECT

public:
    Form1(Shell &shell, GeneratorMemory &memory);

private:
    GeneratorMemory &m_memory;
};
