#pragma once

#include "core/EngineGlobals.h"
#include "core/Game.h"
#include "core/InputManager.h"
#include "core/SyntheticInput.h"
#include "gameplay/GameFlags.h"
#include "graphics/WindowFit.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "spaces/State.h"
#include "spaces/StateFactory.h"
#include "status/EnergyDistribution.h"
#include "support/OwnProcess.h"
#include "support/Pointer.h"
#include "support/VirtualPads.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// Every test of a file that uses this fixture starts the real game and shuts it down again, in the process
// its folder keeps for such tests.
HULLRUN_GAME_PROCESS();

// The whole game started as a player starts it, then steered by SDL events pushed into SDL's own queue:
// the real InputManager drains them and the real frame loop runs at a fixed step.
class ScenarioFixture : public testing::Test
{
protected:
  static constexpr float FrameTime = 1.0f / 60.0f;
  static constexpr float CameraHeight = 30.0f;

  void SetUp() override
  {
    if (EngineGlobals::contextExists)
      GTEST_SKIP() << "another test in this process holds the one context";
    EnergyDistribution::energyLevels = {1, 1, 0, 0};
    EnergyDistribution::freeEnergy = 8;
    EnergyDistribution::selectedSystem = 0;
    game.StartUp();
    SpaceManager::Clear();
    StateFactory::ResetExists();
    GameFlags::dialoguePending = false;
    LoadArchetypes(std::string(HULLRUN_FIXTURES) + "/archetypes/scenario/");
  }

  void TearDown() override
  {
    pads.reset();
    if (EngineGlobals::contextExists)
      game.Shutdown();
  }

  // Opens a level of the fixtures as the only space and runs its first frame.
  void OpenLevel(const std::string& fixture)
  {
    level = SpaceManager::PushBack(std::string(HULLRUN_FIXTURES) + "/levels/" + fixture, CameraHeight);
    Step(1);
  }

  void Step(int frames, float dt = FrameTime)
  {
    for (int i = 0; i < frames; ++i)
      game.RunFrame(dt);
  }

  static void Key(SDL_Scancode scancode, bool down) { SyntheticInput::Key(scancode, down); }

  // Presses and releases a key across two frames, as a tap of the key does.
  void Tap(SDL_Scancode scancode)
  {
    Key(scancode, true);
    Step(1);
    Key(scancode, false);
    Step(1);
  }

  static void MouseButton(bool down) { SyntheticInput::MouseButton(SDL_BUTTON_LEFT, down); }

  // Chooses a system by its key and puts three more units in it: the full four for speed or turning, which
  // start with one.
  void FillSystem(SDL_Scancode system)
  {
    Tap(system);
    for (int unit = 0; unit < 3; ++unit)
      Tap(SDL_SCANCODE_P);
  }

  // Where the level's camera shows this world point now, as a share of the window's width and height from
  // its top left corner.
  glm::vec2 WindowShare(glm::vec2 world) const
  {
    Space* space = LevelSpace();
    if (!space)
      return glm::vec2(-1.0f);
    space->camera.Update();
    const glm::vec4 clip =
      WindowFit::Projection(space->camera, EngineGlobals::aspectRatio) * glm::vec4(world, 0.0f, 1.0f);
    return {(clip.x + 1.0f) / 2.0f, (1.0f - clip.y) / 2.0f};
  }

  // Moves the mouse to the window point that shows this world point through the level's camera now.
  void MouseAtWorld(glm::vec2 world)
  {
    ASSERT_NE(LevelSpace(), nullptr);
    const glm::vec2 share = WindowShare(world);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(EngineGlobals::window, &width, &height);
    SyntheticInput::MouseMove(static_cast<int>(share.x * width), static_cast<int>(share.y * height));
  }

  // Moves the mouse over this point of a menu or a page (camera at the origin, 30 units high); returns the
  // world point of the window point it lands on.
  static glm::vec2 PointAt(glm::vec2 world)
  {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(EngineGlobals::window, &width, &height);
    const glm::vec2 shown = CameraHeight * WindowFit::Span(EngineGlobals::aspectRatio);
    const int x = static_cast<int>((world.x / shown.x + 0.5f) * width);
    const int y = static_cast<int>((0.5f - world.y / shown.y) * height);
    PointerTo(x, y);
    return {(static_cast<float>(x) / static_cast<float>(width) - 0.5f) * shown.x,
            (0.5f - static_cast<float>(y) / static_cast<float>(height)) * shown.y};
  }

  Space* LevelSpace() const { return SpaceManager::Find(level); }

  Object* Find(const std::string& name) const
  {
    Space* space = LevelSpace();
    return space ? space->state->objects.Find(name) : nullptr;
  }

  int Count(const std::string& name) const
  {
    Space* space = LevelSpace();
    int count = 0;
    if (space)
      for (Object* object : space->state->objects.Objects())
        count += object->alive && object->name == name ? 1 : 0;
    return count;
  }

  // Plugs in this many made-up pads, as a player plugs pads in, and runs the frame that opens them; their
  // handles in seat order (the driver's first), or none when SDL could not make them all. They are pulled
  // out as the test ends.
  std::vector<SDL_Joystick*> PlugInPads(int count, VirtualPads::Make make = VirtualPads::Make::Generic)
  {
    pads = std::make_unique<VirtualPads>(count, make);
    Step(1);
    const std::vector<SDL_Joystick*>& open = InputManager::GetInstance()->joysticks;
    if (pads->Plugged() != count || static_cast<int>(open.size()) != count)
      return {};
    return open;
  }

  // Holds a pad's button down for some frames and lets it go for one.
  void PressPadButton(SDL_Joystick* pad, SDL_GameControllerButton button, int frames = 1)
  {
    ASSERT_TRUE(VirtualPads::Press(pad, button, true)) << "the pad has no such button";
    Step(frames);
    VirtualPads::Press(pad, button, false);
    Step(1);
  }

  Game game;
  SpaceID level = NoSpace;
  std::unique_ptr<VirtualPads> pads;
};
