// The licence-lost screen (placeholder until it is built).
#include "form2.h"

Form2::Form2(Shell &shell) : ScreenWindow(shell, ScreenId::Form2) {}
