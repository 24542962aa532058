#pragma once

// Left Ctrl + A, the switch the driver's autopilot and the gunner's auto-fire share. True only in the
// first frame the two keys are held together; `latch` carries the hold from frame to frame.
bool ToggleCombinationPressed(bool& latch);
