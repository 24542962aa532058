#pragma once

#include "core/InputManager.h"
#include "menus/MenuSystem.h"
#include "menus/SavedSettings.h"
#include "menus/ScratchFolder.h"
#include "objects/Archetypes.h"
#include "scenarios/ScenarioFixture.h"
#include "spaces/Transition.h"
#include "support/CaptureStdout.h"
#include "support/Occurrences.h"
#include "support/Pointer.h"

#include <json/json.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The real game with its menus, driven by SDL events, each test with a settings folder of its own.
// Fixture menus stand in a blank space and name sounds no bank has, so that every sound they play is
// one "Audio error" line naming it: the lines count the sounds.
class MenuFixture : public ScenarioFixture
{
protected:
  // Outside every row band of the list menus and the settings page, and far from the sliders' knobs.
  static constexpr glm::vec2 Away{20.0f, 12.0f};

  void SetUp() override
  {
    settingsFolder = std::make_unique<ScratchFolder>();
    redirect = std::make_unique<SettingsFolderOverride>(SavedSettings::FolderVariable, settingsFolder->path);
    BeforeStartUp();
    ScenarioFixture::SetUp();
    if (IsSkipped())
      return;
    // The display server's own reports of the new window (where its pointer is, focus) are drained
    // before any menu exists to take them.
    PointAt(Away);
    Step(1);
  }

  void TearDown() override
  {
    ScenarioFixture::TearDown();
    for (auto& entry : savedMakers)
      StateFactory::RegisterMaker(entry.first, entry.second);
    redirect.reset();
    settingsFolder.reset();
  }

  // A test may leave a settings file for the game to find at start-up.
  virtual void BeforeStartUp() {}

  std::string SettingsPath() const { return settingsFolder->path + SavedSettings::FileName; }

  // Spaces of this type are made by this maker for the rest of the test.
  void ReplaceMaker(StateType type, StateFactory::Maker maker)
  {
    if (!savedMakers.count(type))
      savedMakers[type] = StateFactory::GetMaker(type);
    StateFactory::RegisterMaker(type, std::move(maker));
  }

  // Spaces of this type are empty layers for the rest of the test.
  void MakeBlank(StateType type)
  {
    ReplaceMaker(type, []() -> State* { return new State; });
  }

  // A list menu of these options, arrow column at x = 4.5 from y = 1.5 down in steps of 3, alone in a
  // blank space on top; its first update has run.
  MenuSystem& OpenFixtureMenu(const std::vector<std::string>& options)
  {
    MakeBlank(MenuPauseState);
    level = SpaceManager::PushBack(MenuPauseState, CameraHeight);
    Json::Value body;
    body["MenuSystem"]["CursorPos"].append(4.5);
    body["MenuSystem"]["CursorPos"].append(1.5);
    body["MenuSystem"]["Offset"].append(0.0);
    body["MenuSystem"]["Offset"].append(-3.0);
    body["MenuSystem"]["MenuOptions"] = Json::Value(Json::arrayValue);
    for (const std::string& option : options)
      body["MenuSystem"]["MenuOptions"].append(option);
    for (const char* key : {MenuSystem::StartSound, MenuSystem::HoverSound})
    {
      Json::Value sound(Json::arrayValue);
      sound.append(key);
      sound.append(FakeEvent(key));
      body["SoundEmitter"]["Sounds"].append(sound);
    }
    CreateObjectFromJson(LevelSpace()->state->objects, body, "menu");
    PointAt(Away);
    Step(1);
    return *Menu();
  }

  // The game's own main menu, first update run.
  void OpenMainMenu()
  {
    level = SpaceManager::PushBack(MenuMainState, CameraHeight);
    PointAt(Away);
    Step(1);
  }

  MenuSystem* Menu() const
  {
    Object* menu = Find("menu");
    return menu ? menu->GetComponent<MenuSystem>() : nullptr;
  }

  // The y of a row of a fixture menu or of the main menu: both start at y = 1.5, rows 3 units apart.
  static float RowY(int row) { return 1.5f - 3.0f * static_cast<float>(row); }

  static std::string FakeEvent(const std::string& key) { return "event:/Test/" + key; }
  static std::size_t SoundsIn(const std::string& output, const std::string& key)
  {
    return Occurrences(output, "\"" + FakeEvent(key) + "\"");
  }

  static Transition* RunningTransition()
  {
    for (Space* space : SpaceManager::Spaces())
      if (auto* transition = dynamic_cast<Transition*>(space->state))
        return transition;
    return nullptr;
  }

  static std::size_t SpaceCount() { return SpaceManager::Spaces().size(); }

  static Space* TopSpace() { return SpaceManager::Spaces().empty() ? nullptr : SpaceManager::Spaces().back(); }

  // Pushes a press and a release of the left button across two frames.
  void Click()
  {
    MouseButton(true);
    Step(1);
    MouseButton(false);
    Step(1);
  }

  std::unique_ptr<ScratchFolder> settingsFolder;

private:
  std::unique_ptr<SettingsFolderOverride> redirect;
  std::map<StateType, StateFactory::Maker> savedMakers;
};
