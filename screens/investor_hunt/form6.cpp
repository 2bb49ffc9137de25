// The investor hunt (placeholder until it is built).
#include "form6.h"

Form6::Form6(Shell &shell) : ScreenWindow(shell, ScreenId::Form6) {}
