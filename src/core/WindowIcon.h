#pragma once

#include <string>

struct SDL_Window;

// The picture the window system shows for the game: in the task bar, the window switcher, the title bar.
namespace WindowIcon
{
extern const char* const Picture;

// Gives the window the picture at this path. A picture that can not be read is named on standard output,
// and the window keeps the system's own icon.
bool Set(SDL_Window* window, const std::string& path);
}
