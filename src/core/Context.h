#pragma once

// The one window and its OpenGL 3.3 core context.
namespace Context
{
void Init();
// Reads the drawable size (pixels) and the window size (points), sets the aspect ratio and the viewport.
void UpdateViewport();
void ToggleFullscreen();
// Deletes the context, destroys the window and quits SDL; the counterpart of Init.
void Shutdown();
}
