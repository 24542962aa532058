#pragma once

#include <SDL2/SDL.h>
#include <string>
#include <vector>

// One step of a recorded play: frames to run, or an input or a picture between frames.
struct ScriptCommand
{
  enum Kind
  {
    Frames,
    Press,
    Release,
    MouseMove,
    MouseDown,
    MouseUp,
    Shot,
    Window
  };
  Kind kind = Frames;
  int frames = 0;
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;
  int x = 0;
  int y = 0;
  Uint8 button = SDL_BUTTON_LEFT;
  std::string path;
};

// Reads a play script: one command per line, "#" starts a comment, keys by SDL's names ("W", "Return",
// "Left Ctrl", "Keypad 4"), times in seconds of 60 frames each, mouse points in window pixels:
//   wait SECONDS | frames N | press KEY | release KEY | tap KEY | hold SECONDS KEY
//   mouse X Y | mousedown [right] | mouseup [right] | click [right] | shot FILE.png | window WIDTH HEIGHT
// "tap" and "click" press for two frames and release for one, as a quick finger does. "window" names the
// size of the window the mouse points after it were taken in; played into a window of another size they
// are scaled to it (without one they are played as they stand). Picture paths are
// made absolute against the current directory when the script is read. A line that can not be read
// raises an Error naming the file, the line and the fault.
namespace InputScript
{
constexpr float FrameTime = 1.0f / 60.0f;

std::vector<ScriptCommand> Read(const std::string& path);
std::vector<ScriptCommand> Parse(const std::string& text, const std::string& path);
}
