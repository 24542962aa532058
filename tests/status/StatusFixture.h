#pragma once

#include "audio/AudioSystem.h"
#include "audio/AudioTestSupport.h"
#include "core/InputManager.h"
#include "spaces/SpaceID.h"
#include "support/GLContextFixture.h"
#include "support/RecordingState.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

class Object;
class ObjectManager;
class Space;

// A live window, a sound device on SDL's dummy driver and a space stack for the player's status
// components. The working directory is a scratch folder holding the test's audio bank and named sounds,
// the game's pictures, and plain HUD archetypes whose pictures all exist. The lose screen and the
// dialogue overlay are recording stand-ins. Input goes through the real InputManager.
class StatusTest : public GLContextFixture
{
public:
  // Every event the status components play, each a loop that sounds until the test hears it.
  static const std::vector<std::string> Events;
  // The level of the one sound every event loops.
  static constexpr float HumLevel = 0.1f;

protected:
  void SetUp() override;
  void TearDown() override;

  // A level of the test fixtures pushed on top of the stack.
  SpaceID PushLevel();
  // An object in the level's objects, built from a description as a level file's inline object is.
  Object* MakeInLevel(SpaceID level, const std::string& name, const std::string& description);
  // The player's boat with all three status components, a circle collider, a sprite, and any further
  // components (JSON members) given.
  Object* MakeBoat(SpaceID level, int health = 42, const std::string& more = "");
  // Empties the space stack and makes a level with a boat of 42 health on it.
  Object* FreshBoat(const std::string& more = "");
  // An object whose collider is in the group, for contacts made by hand.
  Object* MakeToucher(SpaceID level, const std::string& group);
  // Puts a contact with `other` into the boat's collider, as the last collision pass would.
  static void Touch(Object* boat, Object* other);

  // One frame of the game: queued spaces go, then every space updates, then the audio.
  void Frame(float dt = 0.0f);
  static void Key(SDL_Scancode key, bool down);
  // Presses the keys together, runs one frame, and lets them go.
  void Tap(std::initializer_list<SDL_Scancode> keys);

  // Opens the given number of virtual game pads in the input manager.
  void AttachPads(int count);
  void Hat(int pad, Uint8 value);
  void Button(int pad, Uint8 button, bool down);

  // The events sounding now; each is then stopped, so the next call hears only what played after.
  std::set<std::string> Heard();

  static ObjectManager& ObjectsOf(SpaceID space);
  static Object* Find(SpaceID space, const std::string& name);
  static std::vector<Object*> All(SpaceID space, const std::string& name);
  // Whether the object's sprite shows the picture at path.
  static bool Shows(const Object* object, const std::string& path);
  static glm::vec4 Color(const Object* object);

  std::unique_ptr<RecordingStates> standIns;
  std::unique_ptr<AudioSystem> audio;

private:
  std::unique_ptr<ScratchDirectory> scratch;
  bool padsAttached = false;
};
