#pragma once

#include "menus/PageCover.h"
#include "menus/PlayerSettings.h"
#include "spaces/State.h"

#include <glm/glm.hpp>

class InputManager;
class Object;
class Transform;

// The settings page, opened over a paused and hidden menu: full screen, three volume sliders (the
// whole mix, the music bus, the effects bus) and back. Rows are chosen by Up / Down (or the first pad's
// hat or stick) or by the mouse over a label or a knob; Left / Right (or the pad held sideways) or
// dragging a knob move the volume; Return, a click or the pad's first button presses a button row.
// What it changes is written to the settings file once the change is finished.
class SettingsMenu : public State
{
public:
  enum Row
  {
    FullscreenRow,
    MasterRow,
    MusicRow,
    EffectsRow,
    BackRow
  };

  // The mouse holds a knob within this distance of its middle.
  static constexpr float KnobReach = 1.55f;

  void Load() override;
  void Initialize() override;
  bool Update() override;
  void Unload() override;

  glm::vec2 previousMouse{0.0f, 0.0f};
  glm::vec2 mouse{0.0f, 0.0f};
  int row = BackRow;
  int previousRow = BackRow;
  Transform* masterKnob = nullptr;
  Transform* musicKnob = nullptr;
  Transform* effectsKnob = nullptr;
  float masterDistance = 0.0f;
  float musicDistance = 0.0f;
  float effectsDistance = 0.0f;
  Transform* page = nullptr;
  Transform* selector = nullptr;
  // Shown over the full-screen row's icon while the game fills the screen.
  Object* fullscreenTick = nullptr;
  // The settings as the file last had them from this page.
  PlayerSettings saved;
  PageCover cover;

private:
  // Where a knob stands for a volume on its row.
  static glm::vec3 KnobPosition(int row, float volume);
  // The row whose label band holds the mouse, or -1.
  static int BandRow(glm::vec2 mouse);
  Transform* Knob(int sliderRow) const;
  float Distance(int sliderRow) const;
  glm::vec2 MouseInWorld() const;
  void ChooseRow(InputManager& input);
  void Slide(InputManager& input);
  void PressButton();
  void Back();
  void ShowWindowMode();
  // Writes what changed once no key or button is still moving it, so a drag is written once.
  void SaveWhenSettled(const InputManager& input);
  void SaveChanges();
};
