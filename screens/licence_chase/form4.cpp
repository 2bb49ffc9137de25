// The win screen (placeholder until it is built).
#include "form4.h"

Form4::Form4(Shell &shell) : ScreenWindow(shell, ScreenId::Form4) {}
