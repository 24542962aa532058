/*
 * Builds a playable map from a level file and runs it frame by frame. Loading makes the inline
 * objects first, then walks the layers in file order, making tile maps and placed archetypes, and
 * ends by giving the tile maps to the space's renderer. Each update turns input into a pause menu
 * or a transition and passes the camera's view to the water shader. The level owns its tile maps,
 * so unloading takes them from the renderer before deleting them.
 */
#include "spaces/Level.h"

#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "core/InputManager.h"
#include "core/PadLayout.h"
#include "gameplay/GameFlags.h"
#include "graphics/Renderer.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderWater.h"
#include "graphics/TileMap.h"
#include "graphics/WindowFit.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "spaces/LevelFile.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/Transition.h"
#include "spaces/StateFactory.h"
#include "spaces/TilesetInfo.h"

#include <GL/glew.h>
#include <algorithm>
#include <iostream>

namespace
{
constexpr int EscapeKey = SDL_SCANCODE_ESCAPE;
constexpr int LeftControlKey = SDL_SCANCODE_LCTRL;
constexpr int CreditsKey = SDL_SCANCODE_I;
constexpr int LoseKey = SDL_SCANCODE_L;
constexpr float CheatFadeTime = 1.0f;
constexpr float CheatHoldTime = 3.5f;
constexpr glm::vec4 SeaCrest{0.0f, 0.5f, 1.0f, 1.0f};
constexpr glm::vec4 SeaTrough{0.0f, 0.3f, 0.5f, 1.0f};

// The second maker is registered only if the first call returned true. A LevelState requested
// without a path gives the first level.
const bool registered =
  StateFactory::RegisterLevelMaker([](const std::string& levelPath) -> State* { return new Level(levelPath); }) &&
  StateFactory::RegisterMaker(LevelState, []() -> State* { return new Level(Level::FirstLevelPath); });

// The tileset fields every tile layer shares; the level file reader has checked their types.
TilesetInfo ReadTilesetInfo(const Json::Value& root)
{
  TilesetInfo info;
  const Json::Value& tilesets = root["tilesets"];
  // A missing, empty or malformed tileset list ends as a null value, which answers null for every
  // name, so the fields below fall back to 0 or an empty path.
  const Json::Value& first = tilesets.isArray() && !tilesets.empty() ? tilesets[0] : Json::Value::nullSingleton();
  const Json::Value& tileset = first.isObject() ? first : Json::Value::nullSingleton();
  // Rows are rounded up so that a partly filled last row counts: 10 tiles in 4 columns give 2 + 1
  // = 3 rows.
  info.columns = tileset["columns"].isUInt() ? tileset["columns"].asUInt() : 0u;
  info.tileCount = tileset["tilecount"].isUInt() ? tileset["tilecount"].asUInt() : 0u;
  // Without columns there can be no tile layers (the reader has left them out), so no rows are needed.
  if (info.columns > 0)
    info.rows = info.tileCount / info.columns + (info.tileCount % info.columns != 0 ? 1u : 0u);
  info.tileSize = root["properties"]["TileScale"].asFloat();
  info.imagePath = tileset["image"].isString() ? tileset["image"].asString() : "";
  return info;
}
}

Level::Level(std::string path) : levelPath(std::move(path)) {}

std::vector<std::string> Level::Pictures(const std::string& levelPath)
{
  LevelFile file(levelPath);
  Json::Value root;
  if (!file.Load(root))
    return {};
  const std::string tileset = ReadTilesetInfo(root).imagePath;
  if (tileset.empty())
    return {};
  return {tileset};
}

bool Level::IsFirstLevel(const std::string& path)
{
  const std::string first = FirstLevelPath;
  if (path == first)
    return true;
  // Where the first level's path would begin if it ended this one: with lengths 25 and 20, start
  // is 5 and character 4 must be a slash. The slash rules out a longer name with the same ending,
  // and start > 0 keeps the index before it valid.
  const std::size_t start = path.size() > first.size() ? path.size() - first.size() : 0;
  return start > 0 && path[start - 1] == '/' && path.compare(start, first.size(), first) == 0;
}

void Level::Load()
{
  if (IsFirstLevel(levelPath))
  {
    GameFlags::dialoguePending = true;
    GameFlags::alternateSong = false;
  }
  if (ShaderWater* water = ShaderPool::waterShader)
    water->SetColours(SeaCrest, SeaTrough);

  // If the file does not load, the level stays without tiles and objects, though the flags and sea
  // colours above are already set.
  LevelFile file(levelPath);
  Json::Value loaded;
  if (!file.Load(loaded))
    return;
  // Through a const reference, looking up a missing key yields null instead of adding a member to
  // the document.
  const Json::Value& root = loaded;
  const int tileWidth = root["tilewidth"].asInt();
  const TilesetInfo tileset = ReadTilesetInfo(root);
  // Once per level: the inline objects belong to the map, not to any of its layers.
  CreateInlineObjects(root["Objects"], file);
  for (const Json::Value& layer : root["layers"])
  {
    const std::string name = layer["name"].asString();
    if (layer["type"].asString() == "tilelayer")
    {
      // Each layer gets its own copy, so the collision flag of "Tilemap" does not carry over to
      // the other layers.
      TilesetInfo info = tileset;
      info.collides = name == "Tilemap";
      tileMaps.push_back(new TileMap(layer, objects, info));
      continue;
    }
    if (name == "Archetypes")
      PlaceArchetypes(layer, tileWidth, tileset.tileSize);
  }
  if (Renderer* renderer = objects.SpaceRenderer())
    for (TileMap* tileMap : tileMaps)
      renderer->Add(tileMap);
}

void Level::CreateInlineObjects(const Json::Value& descriptions, const LevelFile& file)
{
  for (const Json::Value& listed : descriptions)
  {
    Json::Value description = listed;
    const std::string name =
      description.isObject() && description["Name"].isString() ? description["Name"].asString() : "";
    const std::string object = "object \"" + name + "\" of \"Objects\"";
    std::string fault = FindDescriptionFault(description);
    std::string key;
    if (fault.empty())
    {
      // Mistyped values are only reported and the object is still attempted; a fault from either
      // check skips it.
      for (const std::string& mistyped : DropMistypedValues(description))
        file.Report(object + ": " + mistyped);
      fault = FindComponentFault(description, key);
    }
    if (!fault.empty())
    {
      file.Report(object + ": " + fault + "; it is not made");
      continue;
    }
    try
    {
      // Both checks run before the object is created, so a description that fails them adds
      // nothing to the level. The catches are inside the loop, so one failure does not stop the
      // remaining objects.
      CheckDependencies(description);
      ValidateComponents(description);
      const Json::Value& transform = description["Transform"];
      Object* made = CreateObjectFromJson(objects, description, name);
      PlaceObject(*made, transform["x"].asFloat(), transform["y"].asFloat(), transform["z"].asFloat());
    }
    catch (const DependencyError& error)
    {
      file.Report(object + " lacks the component \"" + error.Missing() + "\" that another of its components "
                  "needs; it is not made");
    }
    catch (const Error& error)
    {
      std::cout << error;
      file.Report(object + " could not be made");
    }
  }
}

// Converts editor pixels to world units, with y negated because it grows downwards in the file.
// With 32-pixel tiles and a scale of 2, the point (64, 96) lands at (4, -6). The tile width serves
// both axes.
void Level::PlaceArchetypes(const Json::Value& layer, int tileWidth, float tileScale)
{
  const float pixelsPerTile = static_cast<float>(tileWidth);
  for (const Json::Value& entry : layer["objects"])
  {
    const float x = entry["x"].asFloat();
    const float y = entry["y"].asFloat();
    const float worldX = x / pixelsPerTile * tileScale;
    const float worldY = -y / pixelsPerTile * tileScale;
    std::cout << "Position: " << worldX << ", " << worldY << std::endl;
    MakeObject(objects, worldX, worldY, 0.0f, entry["type"].asString());
  }
}

bool Level::Update()
{
  InputManager* input = InputManager::GetInstance();
  // Both presses are taken, so neither waits to pause the next level. A level won (or left) as the screen
  // fades is not paused: a restart from there would replay it with the next level's song.
  const bool padPause = input->EitherPadButtonPressed(PadLayout::Start);
  const bool keyPause = input->KeyPressed(EscapeKey);
  if ((padPause || keyPause || input->padLeft) && !Transition::FadingOut())
    OpenPauseMenu();

  // The letter keys are asked only while left Control is held and no cheat has started, so a
  // second transition can not be queued. If both letters are pressed, the credits win.
  if (!cheatTransitionStarted && input->KeyDown(LeftControlKey))
  {
    if (input->KeyPressed(CreditsKey))
      StartCheatTransition(EndCreditsScreenState);
    else if (input->KeyPressed(LoseKey))
      StartCheatTransition(LoseScreenState);
  }
  FeedWater();
  return true;
}

void Level::OpenPauseMenu()
{
  // Pausing comes before the menu's space is pushed, so the menu itself is not paused with the
  // rest.
  SpaceManager::PauseAll();
  // A pad button and Escape in one frame ask twice; one menu is enough.
  if (!StateFactory::StateExists(MenuPauseState))
    SpaceManager::PushBack(MenuPauseState, PauseMenuCameraHeight);
}

void Level::StartCheatTransition(StateType target)
{
  TransitionInfo info;
  info.fadeTime = CheatFadeTime;
  info.holdTime = CheatHoldTime;
  info.target = target;
  SpaceManager::PushBackTransition(info);
  cheatTransitionStarted = true;
}

void Level::FeedWater()
{
  ShaderWater* water = ShaderPool::waterShader;
  Space* own = SpaceManager::Find(space);
  if (!water || !own)
    return;
  const Camera& camera = own->camera;
  // glUniform calls write to the program in use, so the water shader must be bound before its
  // uniforms are set.
  water->Use();
  const glm::vec2 shown = WindowFit::Shown(camera, EngineGlobals::aspectRatio);
  glUniform2f(water->worldSize, shown.x, shown.y);
  water->Use();
  glUniform2f(water->cameraPosition, camera.position.x, camera.position.y);
}

void Level::Unload()
{
  objects.Clear();
  Renderer* renderer = objects.SpaceRenderer();
  for (TileMap* tileMap : tileMaps)
  {
    // The renderer holds the same pointers, so a map must leave its list before being deleted. The
    // search skips maps that were not added or are already gone.
    if (renderer && std::find(renderer->tileMaps.begin(), renderer->tileMaps.end(), tileMap) != renderer->tileMaps.end())
      renderer->Remove(tileMap);
    delete tileMap;
  }
  tileMaps.clear();
}
