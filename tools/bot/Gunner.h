#pragma once

#include "TapQueue.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>
#include <vector>

class BoatView;
class Helm;
struct Target;

// The gunner: picks the nearest target that a gun can reach inside its arc (while the boat waits to
// shoot its way on, only what it waits for), chooses that gun (a rail gun for turrets and boats, a machine gun for
// walls and mines), aims ahead of the target by the boat's own drift, since a shot carries the boat's
// speed, and holds the trigger while the shot would hit.
class Gunner
{
public:
  struct Orders
  {
    std::vector<SDL_Scancode> keys;
    bool aiming = false;
    glm::vec2 aim{0.0f}; // the world point to put the mouse on
    bool fire = false;
  };

  Orders Aim(const BoatView& view, const Helm& helm);

private:
  struct Shot
  {
    int mount = -1;
    glm::vec2 aim{0.0f};
  };

  static Shot Solve(const BoatView& view, const Target& target);

  TapQueue selection;
};
