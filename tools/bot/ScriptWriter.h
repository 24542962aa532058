#pragma once

#include <SDL2/SDL.h>
#include <glm/glm.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>

// Sends a frame's inputs to the game through SDL's queue, as a played script does, and writes each change
// as a script line, with the frames run between changes, so the script replays the same inputs on the
// same frames.
class ScriptWriter
{
public:
  struct Inputs
  {
    std::set<SDL_Scancode> keys;
    std::optional<glm::ivec2> mouse; // a window point; empty leaves the mouse where it is
    bool fire = false;
  };

  // Before the frame runs.
  void Apply(const Inputs& inputs);
  // After it has run.
  void FrameRan() { ++frames; }
  // The script so far, up to the last frame run.
  std::string Text();

private:
  void Line(const std::string& line);

  std::set<SDL_Scancode> held;
  std::optional<glm::ivec2> mouse;
  bool firing = false;
  int frames = 0;
  std::ostringstream text;
};
