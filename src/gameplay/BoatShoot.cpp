#include "gameplay/BoatShoot.h"

#include "audio/AudioSystem.h"
#include "audio/SoundEmitter.h"
#include "core/EngineGlobals.h"
#include "core/Heading.h"
#include "core/InputManager.h"
#include "core/PadLayout.h"
#include "core/TunedFrameTime.h"
#include "gameplay/GameFlags.h"
#include "gameplay/OwnerSpace.h"
#include "gameplay/Projectile.h"
#include "gameplay/ToggleCombination.h"
#include "graphics/Line.h"
#include "graphics/WindowFit.h"
#include "objects/Archetypes.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/ComponentFields.h"
#include "physics/Displacement.h"
#include "physics/Physics.h"
#include "spaces/Space.h"
#include "status/EnergyDistribution.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <glm/gtc/constants.hpp>
#include <iostream>
#include <iterator>
#include <limits>

namespace
{
const char* const ComponentName = "BoatShoot";
constexpr float Pi = glm::pi<float>();
constexpr float HalfPi = Pi / 2.0f;

// Where the swivels sit on the hull (boat frame), the direction each faces, and the key that selects it.
struct Mount
{
  float x;
  float y;
  float rotation;
  int selectionKey;
};
constexpr Mount Mounts[BoatShoot::MountCount] = {{0.175f, 0.3f, HalfPi, 92},    // keypad 4
                                                 {-0.75f, 0.4f, HalfPi, 89},    // keypad 1
                                                 {0.175f, -0.3f, -HalfPi, 94},  // keypad 6
                                                 {-0.75f, -0.4f, -HalfPi, 91}}; // keypad 3

// The other ways to choose a mount: the right mouse button takes the one nearest the pointer, and the
// aiming pad's shoulder buttons step round the hull: front port, rear port, rear starboard, front
// starboard.
constexpr int NearestMountButton = 2;
constexpr int PreviousMountButton = PadLayout::LeftShoulder;
constexpr int NextMountButton = PadLayout::RightShoulder;
constexpr int RoundTheHull[BoatShoot::MountCount] = {0, 1, 3, 2};

// The mount a step (+1 or -1) round the hull from this one.
int RoundTheHullFrom(int mount, int step)
{
  const auto at = std::find(std::begin(RoundTheHull), std::end(RoundTheHull), mount) - std::begin(RoundTheHull);
  return RoundTheHull[(at + BoatShoot::MountCount + step) % BoatShoot::MountCount];
}

constexpr float SwivelDepth = 0.1f;
const glm::vec3 GunOffset{0.15f, 0.0f, 0.1f};
constexpr float GunScale = 0.5f;
const char* const StartingGun = "machineGun";
const WeaponRecord StartingWeapon{6.0f, 1, "Bullet"};

// Each mount turns at most this far either side of the direction it faces.
constexpr float ArcHalfWidth = Pi / 8.0f;
// Aiming further round than this turns the swivel back towards the mouse's side instead of holding it
// at the arc's edge.
constexpr float BehindMount = 7.0f * Pi / 8.0f;
constexpr float ArcLineLength = 10.0f;
constexpr float ArcLineThickness = 0.05f;
// Thinner than this many of the window's pixels (below about 1500 rows at a camera height of 30), the line's
// soft stripe falls between the pixel rows and the line breaks into dots.
constexpr float ArcLineLeastPixels = 2.5f;
constexpr float MarkerDepth = 1.0f;
const char* const FrameEndEvent = "FrameEnd";
// The reticule never comes closer to the swivel than this.
constexpr float ReticuleReach = 2.0f;

constexpr float ShotSpeed = 30.0f;
constexpr float FlameSpeed = 10.0f;
// A shot leaves one unit ahead of the muzzle, drawn above the gun; a flame is drawn below it.
constexpr float ShotRaise = 0.1f;
constexpr float WeaponBonusPerLevel = 0.25f;
constexpr float AutoFirePeriod = 0.5f;

const char* const FlameProjectile = "flame";
const char* const BulletProjectile = "Bullet";
// Keys of the boat's SoundEmitter.
const char* const FlameSound = "FlameThrower";
const char* const MachineGunSound = "MachineGun";
const char* const RailGunSound = "RailGun";

// Gunners whose Initialize hid the system cursor and that still exist.
int cursorHiders = 0;

void Place(Object* object, const glm::vec3& position)
{
  if (object)
    object->transform.SetPosition(position);
}

void SetArcLine(Object* object, const glm::vec3& from, float angle, float thickness)
{
  Line* line = object ? object->GetComponent<Line>() : nullptr;
  if (!line)
    return;
  line->thickness = thickness;
  line->start = from;
  line->end = from + glm::vec3(ArcLineLength * std::cos(angle), ArcLineLength * std::sin(angle), 0.0f);
}

// The transform's own rotation plus those of all its ancestors.
float WorldAngle(const Transform& transform)
{
  float angle = 0.0f;
  for (const Transform* walk = &transform; walk; walk = walk->Parent())
    angle += walk->rotation;
  return angle;
}

bool PadTriggerHeld(const InputManager& input)
{
  const int pad = input.AimingPad();
  return pad >= 0 && input.triggers[static_cast<std::size_t>(pad)].first[1] == 1.0f;
}
}

BoatShoot::BoatShoot() : Component(ComponentName) {}

BoatShoot::~BoatShoot()
{
  if (Space* space = followingFrameEnd ? OwnerSpace(*owner) : nullptr)
    space->RemoveListener(FrameEndEvent, this);
  if (cursorHidden && --cursorHiders == 0)
    SDL_ShowCursor(SDL_ENABLE);
  // The boat's sound emitter stops the flame's loop as it goes; a flag left set would keep the next boat's
  // flamethrower from starting it again while the trigger stays held (as auto-fire holds it).
  GameFlags::flameSoundPlaying = false;
}

void BoatShoot::HideCursor()
{
  SDL_ShowCursor(SDL_DISABLE);
  if (cursorHidden)
    return;
  cursorHidden = true;
  ++cursorHiders;
}

void BoatShoot::Initialize()
{
  HideCursor();
  ObjectManager& objects = *owner->manager;
  if (!reticule)
  {
    reticule = MakeObject(objects, "Reticule");
    cursor = MakeObject(objects, "Cursor");
    for (Object*& arcLine : arcLines)
    {
      arcLine = MakeObject(objects, "debugLine");
      if (Line* line = arcLine ? arcLine->GetComponent<Line>() : nullptr)
        line->thickness = ArcLineThickness;
    }
  }
  if (!guns.empty())
    return;
  for (const Mount& mount : Mounts)
  {
    Object* swivel = objects.AddObject("swivel");
    swivel->ChangeParent(owner);
    swivel->transform.SetPosition(glm::vec3(mount.x, mount.y, SwivelDepth));
    swivel->transform.SetRotation(mount.rotation);
    swivels.push_back(swivel);
    guns.push_back(MountGun(*swivel, StartingGun));
  }
  weapons.insert(weapons.end(), MountCount, StartingWeapon);
}

Object* BoatShoot::MountGun(Object& swivel, const std::string& model)
{
  Object* gun = MakeObject(*owner->manager, GunOffset.x, GunOffset.y, GunOffset.z, model);
  if (!gun)
    return nullptr;
  gun->transform.SetScale(gun->transform.scale * GunScale);
  gun->ChangeParent(&swivel);
  return gun;
}

void BoatShoot::SetWeapon(int mount, const std::string& weaponName, const WeaponRecord& record)
{
  if (mount < 0 || mount >= static_cast<int>(swivels.size()))
    return;
  // A model that can not be made (the archetype lookup has said so) leaves the old one in place; the
  // mount still takes the new weapon.
  if (Object* gun = MountGun(*swivels[mount], weaponName))
  {
    owner->manager->Destroy(guns[mount]);
    guns[mount] = gun;
  }
  weapons[mount] = record;
}

void BoatShoot::Update()
{
  InputManager* input = InputManager::GetInstance();
  const float dt = EngineGlobals::dt;
  FollowFrameEnd();
  if (ToggleCombinationPressed(autoFireLatch))
    GameFlags::autoFire = !GameFlags::autoFire;
  autoFireTimer += dt;
  if (GameFlags::autoFire && autoFireTimer > AutoFirePeriod)
  {
    autoFireTimer = 0.0f;
    selectedMount = std::rand() % MountCount;
  }
  const glm::vec2 mouse = MouseInWorld(*input);
  ChooseMount(*input, mouse);
  const glm::vec2 aim = Aim(mouse);
  const bool held = TriggerHeld(*input);
  // The roar is the flamethrower's: it stops as the trigger is let go, and as the gunner turns to a mount
  // that fires something else (or the flamethrower is swapped off this one) with the trigger still held.
  if (!held || weapons[selectedMount].projectile != FlameProjectile)
    StopFlameSound();
  if (held && cooldown <= FrameSumRounding)
    Fire(aim);
  // Counting down also while idle lets a rested weapon fire on the first frame of the trigger.
  cooldown -= dt;
}

void BoatShoot::FollowFrameEnd()
{
  Space* space = followingFrameEnd ? nullptr : OwnerSpace(*owner);
  if (!space)
    return;
  // Aimed in the update, the marks stand where the boat was before its body moved it, and the world under
  // the mouse is where the camera was: at speed the arc lines trailed their gun by a frame's travel. They
  // are placed again once the frame has ended. Asked from the first update, so the camera, which follows
  // the boat as the frame ends from the moment the boat is made, has moved first.
  space->AddListener(
    FrameEndEvent, [this](Event*) { Aim(MouseInWorld(*InputManager::GetInstance())); }, this);
  followingFrameEnd = true;
}

bool BoatShoot::TriggerHeld(InputManager& input)
{
  // A press that began in a menu (the click on "Resume", or on "Start game" held through the fade) is not
  // the gunner's: the mouse fires from a press begun in play.
  if (!input.MouseButtonDown(0))
    pressBegunInPlay = false;
  else if (input.MouseButtonPressed(0))
    pressBegunInPlay = true;
  return pressBegunInPlay || GameFlags::autoFire || PadTriggerHeld(input);
}

glm::vec2 BoatShoot::MouseInWorld(const InputManager& input) const
{
  float xy[2] = {input.mousePosition[0], input.mousePosition[1]};
  if (Space* space = OwnerSpace(*owner))
    space->ScreenToWorld(xy);
  return glm::vec2(xy[0], xy[1]);
}

float BoatShoot::ArcLineWidth() const
{
  const Space* space = OwnerSpace(*owner);
  if (!space || EngineGlobals::drawableHeight <= 0)
    return ArcLineThickness;
  const float perPixel =
    WindowFit::Shown(space->camera, EngineGlobals::aspectRatio).y / static_cast<float>(EngineGlobals::drawableHeight);
  return std::max(ArcLineThickness, ArcLineLeastPixels * perPixel);
}

void BoatShoot::ChooseMount(InputManager& input, const glm::vec2& mouse)
{
  for (int i = 0; i < MountCount; ++i)
    if (input.KeyPressed(Mounts[i].selectionKey))
      SelectMount(i);
  // Many keyboards have no keypad, and a gunner on a pad has no keys at hand.
  if (input.MouseButtonPressed(NearestMountButton))
    SelectMount(NearestMount(mouse));
  const int pad = input.AimingPad();
  if (input.JoystickButtonPressed(pad, NextMountButton))
    SelectMount(RoundTheHullFrom(selectedMount, 1));
  else if (input.JoystickButtonPressed(pad, PreviousMountButton))
    SelectMount(RoundTheHullFrom(selectedMount, -1));
}

void BoatShoot::SelectMount(int mount)
{
  selectedMount = mount;
  std::cout << mount << std::endl;
}

int BoatShoot::NearestMount(const glm::vec2& point) const
{
  int nearest = selectedMount;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < MountCount; ++i)
  {
    const float distance = glm::distance(point, glm::vec2(swivels[i]->transform.WorldPosition()));
    if (distance < nearestDistance)
    {
      nearest = i;
      nearestDistance = distance;
    }
  }
  return nearest;
}

glm::vec2 BoatShoot::Aim(const glm::vec2& mouse)
{
  const Mount& mount = Mounts[selectedMount];
  Transform& swivel = swivels[selectedMount]->transform;
  Place(reticule, glm::vec3(mouse, MarkerDepth));
  Place(cursor, glm::vec3(mouse, MarkerDepth));

  const float boatRotation = owner->transform.rotation;
  const float base = mount.rotation + boatRotation;
  const glm::vec3 pivot = swivel.WorldPosition();
  const float thickness = ArcLineWidth();
  SetArcLine(arcLines[0], pivot, base + ArcHalfWidth, thickness);
  SetArcLine(arcLines[1], pivot, base - ArcHalfWidth, thickness);

  const glm::vec2 toMouse = mouse - glm::vec2(pivot);
  const float distance = glm::length(toMouse);
  const glm::vec2 u = distance > 0.0f ? toMouse / distance : toMouse;
  const glm::vec2 facing(std::cos(base), std::sin(base));
  // Clamped: rounding can push the dot product of two unit vectors just past 1.
  const float alpha = std::acos(std::clamp(glm::dot(u, facing), -1.0f, 1.0f));
  const float side = Sign(glm::dot(u, glm::vec2(-facing.y, facing.x))); // +1: the mouse is to the left

  if (alpha < ArcHalfWidth)
  {
    if (distance <= ReticuleReach)
      Place(reticule, glm::vec3(glm::vec2(pivot) + ReticuleReach * u, pivot.z));
    swivel.SetRotation(mount.rotation + side * alpha);
    return u;
  }
  const float turn = alpha > BehindMount ? Pi - alpha : ArcHalfWidth;
  const float rotation = mount.rotation + side * turn;
  // How far out along the arc's edge the mouse lies (negative once it is behind the edge), but never
  // closer than the reticule's least reach.
  const float reach = std::max(distance * std::cos(alpha - ArcHalfWidth), ReticuleReach);
  swivel.SetRotation(rotation);
  const float world = rotation + boatRotation;
  const glm::vec2 direction(std::cos(world), std::sin(world));
  Place(reticule, glm::vec3(glm::vec2(pivot) + reach * direction, pivot.z + 1.0f));
  return direction;
}

void BoatShoot::Fire(const glm::vec2& aim)
{
  // A mount whose gun model could not be made has no muzzle to fire from.
  if (!guns[selectedMount])
    return;
  Transform& gun = guns[selectedMount]->transform;
  const WeaponRecord& weapon = weapons[selectedMount];
  const bool flame = weapon.projectile == FlameProjectile;
  const glm::vec3 gunPosition = gun.WorldPosition();
  const float muzzleAngle = WorldAngle(gun);
  const glm::vec3 spawn(gunPosition.x + std::cos(muzzleAngle), gunPosition.y + std::sin(muzzleAngle),
                        gunPosition.z + (flame ? -ShotRaise : ShotRaise));

  ObjectManager& objects = *owner->manager;
  Object* shot = MakeObject(objects, spawn.x, spawn.y, spawn.z, weapon.projectile);
  const Physics* boat = owner->GetComponent<Physics>();
  const glm::vec2 carried = boat ? boat->velocity : glm::vec2(0.0f);
  // The flash rides with the boat for its moment, or the boat at speed leaves it behind the gun.
  if (Object* flash = MakeObject(objects, spawn.x, spawn.y, spawn.z, "muzzleFlash"))
    if (Physics* ride = flash->GetComponent<Physics>())
      ride->velocity = carried;

  float speed = ShotSpeed;
  if (flame)
  {
    // The flame's sound is a loop: started once per pull of the trigger.
    if (!GameFlags::flameSoundPlaying)
      PlaySound(FlameSound);
    GameFlags::flameSoundPlaying = true;
    speed = FlameSpeed;
  }
  else
  {
    PlaySound(weapon.projectile == BulletProjectile ? MachineGunSound : RailGunSound);
  }
  // Without a projectile the cooldown stays spent, so the attempt repeats while the trigger is held.
  if (!shot)
    return;

  if (Physics* physics = shot->GetComponent<Physics>())
    physics->velocity = speed * aim + carried;
  shot->transform.SetRotation(HeadingOf(aim.x, aim.y));
  const float bonus =
    1.0f + WeaponBonusPerLevel * static_cast<float>(EnergyDistribution::energyLevels[EnergyDistribution::Weapons]);
  shot->AddComponent(new Projectile(static_cast<std::int32_t>(bonus * static_cast<float>(weapon.damage)), aim));
  cooldown = 1.0f / weapon.fireRate;
}

void BoatShoot::StopFlameSound()
{
  GameFlags::flameSoundPlaying = false;
  SoundEmitter* emitter = owner->GetComponent<SoundEmitter>();
  if (!emitter)
    return;
  auto flame = emitter->sounds.find(FlameSound);
  if (flame == emitter->sounds.end() || !flame->second.playing)
    return;
  if (EngineGlobals::audioSystem)
    EngineGlobals::audioSystem->StopEvent(flame->second.eventPath, false);
  flame->second.playing = false;
}

void BoatShoot::PlaySound(const std::string& key)
{
  if (SoundEmitter* emitter = owner->GetComponent<SoundEmitter>())
    emitter->Play(key);
}

Component* ReadBoatShoot(Json::Value value)
{
  ComponentFields::CheckEntry(value, ComponentName);
  auto* shoot = new BoatShoot;
  shoot->shootSound = ComponentFields::Text(value, ComponentName, "shootSound", "");
  return shoot;
}

REGISTER_COMPONENT_READER("BoatShoot", ReadBoatShoot);
