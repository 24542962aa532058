#pragma once

#include "spaces/State.h"

#include <glm/glm.hpp>

// The title screen's list menu, built from its layout file, over a sea whose crests slowly cycle
// through the colours, with the title's song ("MainMenu" in the level music table) while it shows.
class MenuMain : public State
{
public:
  static constexpr const char* LayoutPath = "Resources/levels/main_menu.lvl";

  void Load() override;
  bool Update() override;
  void Unload() override;

  // The water's crest colour after this many seconds of the menu: its brightness swings between 0.05
  // and 0.55 every 4π seconds and its hue goes round every 12 seconds.
  static glm::vec4 PeakColour(float seconds);

  // Seconds since this menu opened: each visit to the menu starts the colours over.
  float colourTimer = 0.0f;
};
