#pragma once

#include "menus/MenuActions.h"
#include "objects/Component.h"

#include <glm/glm.hpp>
#include <json/json.h>
#include <optional>
#include <string>
#include <vector>

class InputManager;
class Object;

// A vertical list menu: an arrow at the selected option, chosen by moving the mouse onto a row, arrow
// keys, the first pad's hat and left stick, and confirmed by Return, the first pad's button 0 or a click
// on a row (which chooses the row clicked).
// Options that leave the game or the level open a yes/no box first. The option labels are pictures of
// the menu's layout; this component only knows where the rows are. The owner's SoundEmitter gives
// the sounds "MenuHover" and "MenuStart".
class MenuSystem : public Component
{
public:
  static constexpr const char* HoverSound = "MenuHover";
  static constexpr const char* StartSound = "MenuStart";

  MenuSystem() : Component("MenuSystem") {}
  void Initialize() override;
  void Update() override;

  // The row under a world point: an option while browsing, 0 (yes) or 1 (no) while confirming; -1 for none.
  int HoveredRow(glm::vec2 mouse) const;
  // Opens the yes/no box; "yes" runs the action.
  void OpenConfirmation(MenuAction action);
  // Plays a sound of the owner's SoundEmitter, which stops it when the owner goes.
  void Sound(const std::string& key) const;
  // Plays the sound the owner's SoundEmitter names for the key, left to play out after the owner goes.
  void SoundOutlivingMenu(const std::string& key) const;

  glm::vec2 cursorPos{0.0f, 0.0f};
  glm::vec2 offset{0.0f, 0.0f};
  // Set once an action has started a transition: hover, steps and confirming do nothing from then on.
  bool locked = false;
  Object* arrow = nullptr;
  std::vector<std::string> options;
  bool confirming = false;
  int selected = 0;
  Object* confirmation = nullptr;
  bool firstFrame = true;
  MenuAction pendingAction = MenuAction::None;
  // Set by the first transition this menu starts ("Credits" does not lock the menu), so a second press
  // while it fades starts no second one.
  bool transitionStarted = false;
  // The mouse's motions counted at the last update, none before the first. Only a mouse that moves takes
  // the selection: a pointer left resting over the rows (where the gunner last aimed, or mid-screen as the
  // game starts) would otherwise hold it against every key and pad press, and the gunner's pad sweeping the
  // pointer (still aiming as the driver pauses) would carry it off the row the driver's pad chose.
  std::optional<unsigned> lastMouseMotions;
  // The frame of input of the last update. Motions in frames the menu was not updated in (waiting under a
  // page) were over the page: the window switched to full screen there is reported as a motion too.
  unsigned lastInputFrame = 0;

private:
  bool PointerMoved(const InputManager& input);
  void Navigate(int hovered, InputManager& input);
  // Wraps the selection and moves the arrow to it; false in the first update, which takes no confirm.
  bool PlaceArrow();
  void Confirm(int hovered, InputManager& input);
  void CloseConfirmation();
  bool Offers(const std::string& option) const;
};

Component* ReadMenuSystem(Json::Value value);
