// What the window manager is told about a screen's frame.
#pragma once

class QWidget;

// On X11: no moving, resizing, minimising or maximising; a close function only with a close box.
// Elsewhere nothing: Wayland lets no program pin its windows.
void applyFixedFrame(QWidget *window, bool closeBox);
