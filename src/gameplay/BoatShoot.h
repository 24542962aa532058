#pragma once

#include "gameplay/WeaponRecord.h"
#include "objects/Component.h"

#include <glm/glm.hpp>
#include <json/json.h>
#include <string>
#include <vector>

class InputManager;
class Object;

// The gunner's four swivel mounts: aims the selected one at the mouse inside its firing arc and fires
// its weapon while the trigger is held. A mount is chosen on the keypad, by a right click (the mount
// nearest the pointer) or with the second pad's shoulder buttons (round the hull).
class BoatShoot : public Component
{
public:
  static constexpr int MountCount = 4;

  BoatShoot();
  // The last gunner to go shows the system cursor again, for the menus.
  ~BoatShoot() override;
  BoatShoot(const BoatShoot&) = delete;
  BoatShoot& operator=(const BoatShoot&) = delete;
  void Initialize() override;
  void Update() override;

  // Re-arms one mount with the gun model of that name and the weapon's record; mounts past the last
  // are ignored.
  void SetWeapon(int mount, const std::string& weaponName, const WeaponRecord& record);

  Object* reticule = nullptr;
  Object* cursor = nullptr;
  Object* arcLines[2] = {nullptr, nullptr};
  float cooldown = 0.0f;
  std::string shootSound;
  std::vector<WeaponRecord> weapons;
  std::vector<Object*> guns;
  int selectedMount = 0;
  std::vector<Object*> swivels;
  bool autoFireLatch = false;
  float autoFireTimer = 0.0f;

private:
  void HideCursor();
  // A gun model of that archetype on the swivel, or null when the archetype can not be made.
  Object* MountGun(Object& swivel, const std::string& model);
  bool TriggerHeld(InputManager& input);
  glm::vec2 MouseInWorld(const InputManager& input) const;
  void ChooseMount(InputManager& input, const glm::vec2& mouse);
  void SelectMount(int mount);
  int NearestMount(const glm::vec2& point) const;
  // Turns the selected mount towards the mouse inside its arc and places the markers; returns the
  // direction a shot leaves in.
  glm::vec2 Aim(const glm::vec2& mouse);
  // The arc lines' width in the world: thin, but a few of the window's pixels at any size.
  float ArcLineWidth() const;
  void Fire(const glm::vec2& aim);
  void StopFlameSound();
  void PlaySound(const std::string& key);

  // Places the marks again as the frame ends, where the boat and the camera now are.
  void FollowFrameEnd();

  bool cursorHidden = false;
  // The left button is down from a press this gun saw begin.
  bool pressBegunInPlay = false;
  // Whether the marks follow the end of the owner's space's frames yet.
  bool followingFrameEnd = false;
};

Component* ReadBoatShoot(Json::Value value);
