// The ratings screen (placeholder until it is built).
#include "form7.h"

Form7::Form7(Shell &shell) : ScreenWindow(shell, ScreenId::Form7) {}
