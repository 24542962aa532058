/*
 * Builds a small running game around the status components, so a test can drive it with input and
 * read back sounds, pictures and colours. SetUp writes the audio bank and archetypes to disk,
 * loads them through the engine's own loaders and resets the global state. A test then makes a
 * level and a boat, injects keys, pad events or contacts, and calls Frame to let the components
 * react. The audio pointer, flags and energy values are globals and the input manager is a
 * singleton, so SetUp and TearDown must leave nothing behind for the next test.
 */
#include "status/StatusFixture.h"

#include "core/EngineGlobals.h"
#include "gameplay/GameFlags.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureSprite.h"
#include "objects/Archetypes.h"
#include "objects/Object.h"
#include "physics/CircleCollider.h"
#include "physics/Collider.h"
#include "spaces/Space.h"
#include "spaces/SpaceManager.h"
#include "status/EnergyDistribution.h"
#include "support/CaptureStdout.h"
#include "support/VirtualPads.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

const std::vector<std::string> StatusTest::Events = {
  "event:/SFX/ShieldImpact",     "event:/SFX/collision",      "event:/SFX/HealthKit",
  "event:/UISFX/InventoryHover", "event:/SFX/ShieldIncrease", "event:/SFX/ShieldDecrease",
  "event:/SFX/EnergyAdd",        "event:/SFX/EnergyMinus",    "event:/SFX/WeaponEquip"};

namespace
{
const std::string Repository = std::string(HULLRUN_FIXTURES) + "/../..";

// Every archetype the status components make, each on a picture that exists.
const char* const HudArchetypes[] = {"hud",        "hudWeapons",   "shieldBar", "healthBar",       "healthPip",
                                     "smallPip",   "energyPip",    "medPip",    "energyHighlight", "gunHighlight",
                                     "machineGun", "flamethrower", "railGun"};

void WriteArchetype(const std::string& folder, const std::string& name, const std::string& picture)
{
  // Folder and name are joined directly, so the folder must end in a slash.
  WriteText(folder + name + ".archetype", "{\"" + name + "\": {\"Sprite\": {\"texture\": \"" + picture +
                                            "\"}, \"Transform\": {\"scaleX\": 1, \"scaleY\": 1}}}");
}

// The transfer sounds are as loud as their parameter is high (0 silent, 4 full), so a test can hear the value.
std::string Bank()
{
  std::string events;
  for (const std::string& path : StatusTest::Events)
  {
    const bool shield = path == "event:/SFX/ShieldIncrease" || path == "event:/SFX/ShieldDecrease";
    const bool energy = path == "event:/SFX/EnergyAdd" || path == "event:/SFX/EnergyMinus";
    const std::string parameter = shield ? "ShieldLevel" : "EnergyLevel";
    // The trailing comma belongs to this string, so an event without a parameter leaves valid JSON
    // when it is empty.
    const std::string parameters = shield || energy ? R"("parameters": {")" + parameter + R"(": 0},)" : "";
    const std::string curves =
      shield || energy ? R"(, "curves": [{"parameter": ")" + parameter + R"(", "points": [[0, 0], [4, 1]]}])" : "";
    // The first entry opens with just a quote and later ones with a comma before it, which keeps
    // the list free of a stray separator.
    events += (events.empty() ? "\"" : ", \"") + path + R"(": {"bus": "bus:/SFX", )" + parameters +
              R"( "layers": [{"file": "hum.wav", "loop": true)" + curves + "}]}";
  }
  return R"({"buses": ["bus:/SFX"], "events": {)" + events + "}}";
}

const char* const NamedSounds = R"({"ShieldUp": "event:/SFX/ShieldIncrease", "ShieldDown": "event:/SFX/ShieldDecrease",
  "EnergyUp": "event:/SFX/EnergyAdd", "EnergyDown": "event:/SFX/EnergyMinus", "WeaponEquip": "event:/SFX/WeaponEquip"})";
}

void StatusTest::SetUp()
{
  GLContextFixture::SetUp();
  // A fatal assertion in the base SetUp only returns from that function, so without this check the
  // rest would run with no OpenGL context.
  if (HasFatalFailure())
    return;
  // The final 0 keeps a driver already set in the environment.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  scratch = std::make_unique<ScratchDirectory>();
  fs::create_directory_symlink(fs::path(Repository) / "Resources" / "Visual", "Resources/Visual");

  WriteWav("Resources/audio/hum.wav", 4410, [](std::size_t) { return std::make_pair(HumLevel, HumLevel); });
  WriteText("Resources/audio/AudioConfig.txt", "Status.bank\n");
  WriteText("Resources/audio/Status.bank", Bank());
  WriteText("Resources/audio/LevelMusic.txt", NamedSounds);
  {
    CaptureStdout quiet;
    audio = std::make_unique<AudioSystem>();
    audio->LoadAudioConfig();
  }
  ASSERT_TRUE(audio->IsOn()) << "no sound device: run with SDL_AUDIODRIVER=dummy";
  // This is a plain pointer to the object the fixture owns, so TearDown nulls it before destroying
  // the audio system.
  EngineGlobals::audioSystem = audio.get();

  const std::string folder = scratch->Path() + "/archetypes/";
  fs::create_directory(folder);
  for (const char* name : HudArchetypes)
    WriteArchetype(folder, name, "Resources/Visual/HUD/Nothing.png");
  WriteArchetype(folder, "Shield", "Resources/Visual/General/shield.png");
  {
    CaptureStdout quiet;
    ClearArchetypes();
    LoadArchetypes(folder);
  }

  // These are statics that outlast a test. Each starts with 2 units assigned (1 + 1 + 0 + 0) and 8
  // free, 10 in total.
  EnergyDistribution::energyLevels = {1, 1, 0, 0};
  EnergyDistribution::freeEnergy = 8;
  EnergyDistribution::selectedSystem = 0;
  GameFlags::dialoguePending = false;
  GameFlags::restartLevelPath = "Resources/levels/Level1.lvl";
  GameFlags::autoFire = false;
  EngineGlobals::dt = 0.0f;
  standIns = std::make_unique<RecordingStates>(std::vector<StateType>{LoseScreenState, DialogueOverlayState});
}

void StatusTest::TearDown()
{
  InputManager* input = InputManager::GetInstance();
  // The input manager outlives the test, so a key left down would still be held in the next one.
  for (int key = 0; key < InputManager::KeyCount; ++key)
    Key(static_cast<SDL_Scancode>(key), false);
  for (std::size_t pad = 0; pad < input->instanceIds.size(); ++pad)
    Hat(static_cast<int>(pad), SDL_HAT_CENTERED);
  input->CloseJoysticks();
  if (padsAttached)
  {
    // Detaching a device moves the later ones down an index, so index 0 is the next to go until
    // none remain.
    while (SDL_NumJoysticks() > 0)
      SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  standIns.reset();
  // The global is cleared before the audio system dies, and both happen before the base TearDown
  // clears the spaces, so objects destroyed there find a null pointer rather than a dangling one.
  EngineGlobals::audioSystem = nullptr;
  audio.reset();
  ClearArchetypes();
  GLContextFixture::TearDown();
  scratch.reset();
}

SpaceID StatusTest::PushLevel()
{
  CaptureStdout quiet;
  return SpaceManager::PushBack(std::string(HULLRUN_FIXTURES) + "/levels/layers_string.json", 30.0f);
}

Object* StatusTest::MakeInLevel(SpaceID level, const std::string& name, const std::string& description)
{
  Json::Value body;
  // An ASSERT cannot be used in a function that returns a value, so a malformed description fails
  // the test here but execution goes on.
  EXPECT_TRUE(Json::Reader().parse(description, body)) << description;
  return CreateObjectFromJson(ObjectsOf(level), body, name);
}

// The extra members are spliced in after a comma, so they must be bare JSON members without outer
// braces. An empty string adds no comma, and a health of 42 gives {"health": 42}.
Object* StatusTest::MakeBoat(SpaceID level, int health, const std::string& more)
{
  CaptureStdout quiet;
  return MakeInLevel(level, "Player",
                     R"({"Sprite": {"texture": "Resources/Visual/General/PLAYER BOAT.png"},
    "Collider": {"type": "Circle", "radius": 1, "collisionGroup": "Player"},
    "CharacterHealth": {"health": )" +
                       std::to_string(health) + R"(},
    "EnergyController": {}, "GunnerInventory": {})" +
                       (more.empty() ? "" : ", " + more) + "}");
}

Object* StatusTest::FreshBoat(const std::string& more)
{
  SpaceManager::Clear();
  StateFactory::ResetExists();
  return MakeBoat(PushLevel(), 42, more);
}

Object* StatusTest::MakeToucher(SpaceID level, const std::string& group)
{
  Object* toucher = ObjectsOf(level).AddObject(group + " toucher");
  toucher->AddComponent(new CircleCollider(group, 1.0f));
  return toucher;
}

void StatusTest::Touch(Object* boat, Object* other)
{
  // Only the other object is filled in; the boat must already have a collider.
  Contact contact;
  contact.other = other;
  boat->GetComponent<Collider>()->contacts.push_back(contact);
}

void StatusTest::Frame(float dt)
{
  // The time step is set before anything updates. Removals run first, so a space queued for
  // removal during this frame's updates stays on the stack until the next call.
  EngineGlobals::dt = dt;
  SpaceManager::ProcessRemovals();
  SpaceManager::UpdateAll();
  audio->Update();
}

void StatusTest::Key(SDL_Scancode key, bool down)
{
  // The event goes straight to the input manager, not through SDL's queue, so it takes effect
  // before the call returns.
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.scancode = key;
  InputManager::GetInstance()->HandleEvent(event);
}

void StatusTest::Tap(std::initializer_list<SDL_Scancode> keys)
{
  for (SDL_Scancode key : keys)
    Key(key, true);
  Frame();
  // The release comes after the frame, so components first see the keys up in the next one.
  for (SDL_Scancode key : keys)
    Key(key, false);
}

void StatusTest::AttachPads(int count)
{
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
  // Set before the pads are attached, so TearDown still detaches them and closes the subsystem if
  // an attachment fails halfway.
  padsAttached = true;
  for (int i = 0; i < count; ++i)
    ASSERT_GE(VirtualPads::AttachUnmapped(), 0) << SDL_GetError();
  CaptureStdout quiet;
  InputManager::GetInstance()->SetUpJoysticks();
}

void StatusTest::Hat(int pad, Uint8 value)
{
  SDL_Event event{};
  event.type = SDL_JOYHATMOTION;
  // Events carry SDL's instance id, not the pad's position, so the index is translated here. An
  // index with no opened pad throws std::out_of_range.
  event.jhat.which = InputManager::GetInstance()->instanceIds.at(pad);
  event.jhat.value = value;
  InputManager::GetInstance()->HandleEvent(event);
}

void StatusTest::Button(int pad, Uint8 button, bool down)
{
  SDL_Event event{};
  event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
  event.jbutton.which = InputManager::GetInstance()->instanceIds.at(pad);
  event.jbutton.button = button;
  InputManager::GetInstance()->HandleEvent(event);
}

// The result is a set, so an event played twice since the last call appears once.
std::set<std::string> StatusTest::Heard()
{
  std::set<std::string> heard;
  for (const std::string& path : Events)
  {
    if (audio->IsEventPlaying(path))
      heard.insert(path);
    audio->StopEvent(path, true);
  }
  audio->Update();
  return heard;
}

ObjectManager& StatusTest::ObjectsOf(SpaceID space)
{
  // The id must belong to a space still on the stack, since the result is dereferenced unchecked.
  return SpaceManager::Find(space)->state->objects;
}

Object* StatusTest::Find(SpaceID space, const std::string& name)
{
  return ObjectsOf(space).Find(name);
}

std::vector<Object*> StatusTest::All(SpaceID space, const std::string& name)
{
  std::vector<Object*> found;
  // Objects no longer alive are skipped even while the manager still lists them.
  for (Object* object : ObjectsOf(space).Objects())
    if (object->alive && object->name == name)
      found.push_back(object);
  return found;
}

bool StatusTest::Shows(const Object* object, const std::string& path)
{
  const auto* sprite = object ? dynamic_cast<const TextureSprite*>(object->GetSprite()) : nullptr;
  // A null object, another kind of sprite or an unset texture gives false. Textures are compared
  // by identity, not by their pixels.
  return sprite && sprite->texture && sprite->texture == GetTexture(path);
}

glm::vec4 StatusTest::Color(const Object* object)
{
  // No real colour has negative components, so a missing object or sprite fails a comparison
  // instead of crashing the test.
  return object && object->GetSprite() ? object->GetSprite()->color : glm::vec4(-1.0f);
}
