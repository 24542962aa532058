#pragma once

#include "spaces/State.h"
#include "spaces/StateType.h"

#include <json/json.h>
#include <string>
#include <vector>

class LevelFile;

// Plays one level file: its tile layers become tile maps, its "Archetypes" layer and inline "Objects"
// become objects; each frame it handles the pause key, two debug shortcuts and the water's uniforms.
class Level : public State
{
public:
  // The first level: opening it queues the opening dialogue and resets the song choice.
  static constexpr const char* FirstLevelPath = "Resources/levels/Level1.lvl";
  // The first level however its path was given: as the menus name it, or as the command line resolved it
  // (absolute, to the source tree's file or the build's copy), so that a restart there plays the opening
  // dialogue again as it does after the menus' start.
  static bool IsFirstLevel(const std::string& path);
  static constexpr float PauseMenuCameraHeight = 30.0f;

  explicit Level(std::string levelPath);

  // The pictures the level's file names (its tileset's), under the paths its load asks for them by, so
  // they can be decoded before it opens. None when the file can not be read.
  static std::vector<std::string> Pictures(const std::string& levelPath);

  void Load() override;
  bool Update() override;
  void Unload() override;

  std::string levelPath;
  bool cheatTransitionStarted = false;

private:
  void CreateInlineObjects(const Json::Value& descriptions, const LevelFile& file);
  void PlaceArchetypes(const Json::Value& layer, int tileWidth, float tileScale);
  void OpenPauseMenu();
  void StartCheatTransition(StateType target);
  void FeedWater();
};
