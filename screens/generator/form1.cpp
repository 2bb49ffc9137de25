// The boss's desk (placeholder until it is built).
#include "form1.h"

Form1::Form1(Shell &shell, GeneratorMemory &memory)
    : ScreenWindow(shell, ScreenId::Form1), m_memory(memory) {}
