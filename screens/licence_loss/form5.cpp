// The rally screen (placeholder until it is built).
#include "form5.h"

Form5::Form5(Shell &shell) : ScreenWindow(shell, ScreenId::Form5) {}
