// The licence chase (placeholder until it is built).
#include "form3.h"

Form3::Form3(Shell &shell) : ScreenWindow(shell, ScreenId::Form3) {}
