#pragma once

// The one window and its OpenGL 3.3 core context.
namespace Context
{
void Init();
// Reads the drawable size (pixels) and the window size (points), sets the aspect ratio and the viewport.
void UpdateViewport();
void ToggleFullscreen();
// Whether the swap waits for the display's refresh, as Init asks; software GL often refuses.
bool SwapWaitsForDisplay();
// Refreshes per second of the display the window is on; 60 when the display does not say.
int RefreshRate();
// Deletes the context, destroys the window and quits SDL; the counterpart of Init.
void Shutdown();
}
