#include "menus/MenuSystem.h"

#include "audio/SoundEmitter.h"
#include "core/InputManager.h"
#include "core/PadLayout.h"
#include "gameplay/OwnerSpace.h"
#include "menus/MenuInput.h"
#include "objects/Archetypes.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/ComponentFields.h"
#include "spaces/Space.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <iostream>

namespace
{
const char* const ComponentName = "MenuSystem";
const char* const ArrowArchetype = "menuArrow";
const char* const ConfirmationArchetype = "confirmation";
const char* const ResumeOption = "ResumeGame";

constexpr int EscapeKey = SDL_SCANCODE_ESCAPE;

// The hover band reaches from 18 units left of the arrow column to 1.1 units left of it.
constexpr float BandLeft = 18.0f;
constexpr float BandRight = 1.1f;
// The yes / no rows of the confirmation box: within 2 units of its middle, half a unit below its rows.
constexpr float BoxHalfWidth = 2.0f;
constexpr float BoxRowShift = 0.5f;
// Where the arrow stands beside "yes"; "no" is 3 units below.
constexpr float BoxArrowX = 2.5f;
constexpr float BoxArrowY = 1.0f;
constexpr float BoxArrowStep = 3.0f;
constexpr float ArrowStartDepth = -1.0f;

void ReportField(const char* key, const char* expected)
{
  std::cout << "Component " << ComponentName << ": \"" << key << "\" is not " << expected << "; the default is used"
            << std::endl;
}

// [x, y]; a missing key or number reads as 0.
glm::vec2 ReadPair(const Json::Value& entry, const char* key)
{
  if (!entry.isMember(key))
    return glm::vec2(0.0f);
  const Json::Value& pair = entry[key];
  if (!pair.isArray() ||
      !std::all_of(pair.begin(), pair.end(), [](const Json::Value& value) { return value.isNumeric(); }))
  {
    ReportField(key, "an array [x, y] of numbers");
    return glm::vec2(0.0f);
  }
  // An index past the end reads as null and so as 0: [4] gives (4, 0), and numbers after the
  // second are ignored.
  return glm::vec2(pair[0].asFloat(), pair[1].asFloat());
}

std::vector<std::string> ReadOptions(const Json::Value& entry)
{
  std::vector<std::string> options;
  const Json::Value& list = entry["MenuOptions"];
  // A missing list isn't reported here; it gives no options, and Update then takes no input.
  if (!list.isNull() && !list.isArray())
  {
    ReportField("MenuOptions", "an array of option names");
    return options;
  }
  for (const Json::Value& option : list)
  {
    if (option.isString())
      options.push_back(option.asString());
    else
      std::cout << "Component " << ComponentName << ": an entry of \"MenuOptions\" is not a string; it is left out"
                << std::endl;
  }
  return options;
}

int Truncated(float value)
{
  return static_cast<int>(value);
}
}

void MenuSystem::Initialize()
{
  arrow = MakeObject(*owner->manager, cursorPos.x, cursorPos.y, ArrowStartDepth, ArrowArchetype);
  // Said as the menu opens, once: a misspelt option gives a row that does nothing when chosen.
  for (const std::string& option : options)
    if (FindMenuOption(option).action == MenuAction::None)
      std::cout << "Component " << ComponentName << ": the option \"" << option
                << "\" is not one a menu knows; its row does nothing" << std::endl;
}

void MenuSystem::Update()
{
  Space* space = OwnerSpace(*owner);
  // Without options there are no rows to move over (the layout loader has said so).
  if (options.empty() || !space)
    return;
  InputManager& input = *InputManager::GetInstance();
  // A pad's Start pauses the game, so it resumes it too, as does the first pad's B, which backs out of every
  // page. On a menu that can not resume, Escape alone asks whether to quit: the question opens on "Yes", and
  // a pad player pressing B for "back" would be one press of A from quitting.
  const bool resumes = Offers(ResumeOption);
  const bool back = resumes ? MenuInput::BackPressed(input) || input.EitherPadButtonPressed(PadLayout::Start)
                            : input.KeyPressed(EscapeKey);
  if (back && !confirming)
  {
    // A menu that can resume the game goes at once; any other asks whether to quit.
    if (resumes)
    {
      RunMenuAction(MenuAction::ResumeGame, *this);
      return;
    }
    OpenConfirmation(MenuAction::Quit);
  }
  float mouse[2] = {input.mousePosition[0], input.mousePosition[1]};
  space->ScreenToWorld(mouse);
  const int hovered = HoveredRow(glm::vec2(mouse[0], mouse[1]));
  const bool moved = PointerMoved(input);
  if (!locked)
    Navigate(moved ? hovered : -1, input);
  if (!PlaceArrow())
    return;
  Confirm(hovered, input);
}

int MenuSystem::HoveredRow(glm::vec2 mouse) const
{
  if (confirming)
  {
    const glm::vec3 box = confirmation ? confirmation->transform.position : glm::vec3(0.0f);
    // Rows run downwards, so offset.y has to be negative. With the box at y = 0 and an offset of
    // -2 the band is -2.5 to 1.5: a pointer at 1 gives -0.5 / -2 = 0.25, row 0, and one at -2
    // gives -3.5 / -2 = 1.75, row 1.
    if (box.x - BoxHalfWidth < mouse.x && mouse.x < box.x + BoxHalfWidth && offset.y + box.y - BoxRowShift < mouse.y &&
        mouse.y < box.y - offset.y - BoxRowShift)
      return Truncated((mouse.y - box.y + offset.y + BoxRowShift) / offset.y);
    return -1;
  }
  const float rows = static_cast<float>(options.size());
  // Each row reaches half an offset above and below its arrow. With cursorPos.y = 4, an offset of
  // -2 and three options the band is -1 to 5, and a pointer at 1.5 gives -3.5 / -2 = 1.75, row 1.
  // An offset of 0 makes the band empty, so the division by it is never reached.
  if (cursorPos.x - BandLeft < mouse.x && mouse.x < cursorPos.x - BandRight &&
      (rows - 0.5f) * offset.y + cursorPos.y < mouse.y && mouse.y < cursorPos.y - 0.5f * offset.y)
    return Truncated((mouse.y - cursorPos.y + 0.5f * offset.y) / offset.y);
  return -1;
}

bool MenuSystem::PointerMoved(const InputManager& input)
{
  const bool followedOn = input.framesRead <= lastInputFrame + 1;
  const bool moved = followedOn && lastMouseMotions && *lastMouseMotions != input.mouseMotions;
  lastMouseMotions = input.mouseMotions;
  lastInputFrame = input.framesRead;
  return moved;
}

void MenuSystem::Navigate(int hovered, InputManager& input)
{
  if (hovered != -1 && hovered != selected)
  {
    selected = hovered;
    Sound(HoverSound);
  }
  const int step = MenuInput::Step(input);
  selected += step;
  if (step != 0)
    Sound(HoverSound);
}

bool MenuSystem::PlaceArrow()
{
  if (confirming)
  {
    // Two rows wrap into each other: 2 becomes 0 and -1 becomes 1.
    if (selected > 1)
      selected = 0;
    else if (selected < 0)
      selected = 1;
    if (arrow)
      arrow->transform.SetPosition(glm::vec3(BoxArrowX, BoxArrowY - BoxArrowStep * static_cast<float>(selected), 0.0f));
    return true;
  }
  const int count = static_cast<int>(options.size());
  // With four options, 4 goes back to the first row and -1 to row 3. Update has already returned
  // for an empty list, so there is at least one row.
  if (selected >= count)
    selected = 0;
  else if (selected < 0)
    selected = count - 1;
  if (arrow)
    arrow->transform.SetPosition(glm::vec3(cursorPos + offset * static_cast<float>(selected), 0.0f));
  if (!firstFrame)
    return true;
  // A confirm press that arrives with the menu itself belongs to whatever opened it.
  firstFrame = false;
  return false;
}

void MenuSystem::Confirm(int hovered, InputManager& input)
{
  const bool keyed = MenuInput::ConfirmPressed(input);
  // The click is taken even off the rows, so a press that drifts onto one later does not count.
  const bool clicked = !keyed && input.MouseButtonPressed(0) && hovered != -1;
  if (!(keyed || clicked) || locked)
    return;
  // The keys may have moved the arrow since the pointer came to rest: a click chooses what it is on.
  if (clicked)
    selected = hovered;
  if (confirming)
  {
    if (selected == 0)
      RunMenuAction(pendingAction, *this);
    else
      CloseConfirmation();
    return;
  }
  const MenuOption option = FindMenuOption(options[selected]);
  if (option.needsConfirmation)
    OpenConfirmation(option.action);
  else
    RunMenuAction(option.action, *this);
}

void MenuSystem::OpenConfirmation(MenuAction action)
{
  Sound(StartSound);
  pendingAction = action;
  confirming = true;
  // The selection now counts the box's rows instead of the options, so the old row number is
  // dropped and "yes" is chosen first.
  selected = 0;
  ObjectManager& objects = *owner->manager;
  confirmation = MakeObject(objects, ConfirmationArchetype);
  // Made again after the box, so the arrow is drawn over it.
  if (arrow)
    objects.Destroy(arrow);
  arrow = MakeObject(objects, ArrowArchetype);
}

void MenuSystem::CloseConfirmation()
{
  confirming = false;
  // The row that opened the box isn't remembered; the selection returns to the last option.
  selected = static_cast<int>(options.size()) - 1;
  owner->manager->Destroy(confirmation);
  // HoveredRow tests this pointer before it reads the box's position, so it mustn't keep pointing
  // at the destroyed object.
  confirmation = nullptr;
}

bool MenuSystem::Offers(const std::string& option) const
{
  return std::find(options.begin(), options.end(), option) != options.end();
}

void MenuSystem::Sound(const std::string& key) const
{
  // The emitter is optional: a menu object without one works silently.
  if (SoundEmitter* emitter = owner->GetComponent<SoundEmitter>())
    emitter->Play(key);
}

void MenuSystem::SoundOutlivingMenu(const std::string& key) const
{
  if (SoundEmitter* emitter = owner->GetComponent<SoundEmitter>())
    emitter->PlayOutliving(key);
}

Component* ReadMenuSystem(Json::Value value)
{
  auto* menu = new MenuSystem;
  // A rejected entry still yields a component, left with its default values.
  if (!ComponentFields::CheckEntry(value, ComponentName))
    return menu;
  menu->cursorPos = ReadPair(value, "CursorPos");
  menu->offset = ReadPair(value, "Offset");
  menu->options = ReadOptions(value);
  return menu;
}

REGISTER_COMPONENT_READER("MenuSystem", ReadMenuSystem);
