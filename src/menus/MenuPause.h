#pragma once

#include "spaces/State.h"

#include <string>

// The list menu over a paused level, built from its layout file. Leaving it lifts the music's pause
// filter that the level set when it opened the menu.
class MenuPause : public State
{
public:
  static constexpr const char* LayoutPath = "Resources/levels/pause_menu.lvl";

  void Load() override;
  void Unload() override;

  // The layout file it is built from.
  std::string layoutPath = LayoutPath;
};
