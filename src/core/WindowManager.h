#pragma once

// Whether a window manager runs on the X display the game shows on. Away from X11 the system always
// places windows itself, so the answer there is yes.
bool WindowManagerRuns();
