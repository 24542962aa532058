/*
 * Builds a menu's objects from a layout file and tells the caller whether the result can take
 * input. LoadMenuLayout makes the archetype entries first, then the described ones, and gathers
 * what was made for CheckMenus. Both makers return null for an entry they leave out, so one bad
 * entry does not stop the rest. The gathered pointers serve that last check alone; nothing here
 * frees the objects.
 */
#include "menus/MenuLayout.h"

#include "core/Error.h"
#include "menus/MenuSystem.h"
#include "objects/Archetypes.h"
#include "objects/JsonFile.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"

#include <iostream>
#include <vector>

namespace
{
void Report(const std::string& path, const std::string& fault)
{
  std::cout << "Menu layout " << path << ": " << fault << std::endl;
}

std::string OneLine(const Json::Value& value)
{
  // An empty indentation makes the writer put the whole value on one line.
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, value);
}

Object* MakeArchetypeEntry(ObjectManager& objects, const Json::Value& entry, const std::string& path)
{
  // Logged before the checks, so a rejected entry can be read in full above its report.
  std::cout << OneLine(entry) << std::endl;
  if (!entry.isObject() || !entry["Archetype"].isString())
  {
    Report(path, "an entry of \"ArchetypeObjects\" has no \"Archetype\" name; it is left out");
    return nullptr;
  }
  const Json::Value& position = entry["Position"];
  // Fewer than three numbers (a missing one reads as null) place the object at the origin.
  const bool placed =
    position.isArray() && position[0].isNumeric() && position[1].isNumeric() && position[2].isNumeric();
  if (!placed)
    return MakeObject(objects, 0.0f, 0.0f, 0.0f, entry["Archetype"].asString());
  return MakeObject(objects, position[0].asFloat(), position[1].asFloat(), position[2].asFloat(),
                    entry["Archetype"].asString());
}

Object* MakeDescribedEntry(ObjectManager& objects, const Json::Value& listed, const std::string& path)
{
  // Working on a copy leaves the parsed list as it was: on a non-const value, even looking up a
  // missing "Name" adds it as null.
  Json::Value description = listed;
  const std::string name =
    description.isObject() && description["Name"].isString() ? description["Name"].asString() : "";
  const std::string object = "the object \"" + name + "\" of \"Objects\"";
  std::string key;
  std::string fault = FindDescriptionFault(description);
  // Components are looked at only once the description itself has passed. A mistyped value is
  // reported without rejecting the object; a component fault rejects it.
  if (fault.empty())
  {
    for (const std::string& mistyped : DropMistypedValues(description))
      Report(path, object + ": " + mistyped);
    fault = FindComponentFault(description, key);
  }
  if (!fault.empty())
  {
    Report(path, object + ": " + fault + "; it is left out");
    return nullptr;
  }
  try
  {
    CheckDependencies(description);
    ValidateComponents(description);
    Object* made = CreateObjectFromJson(objects, description, name);
    const Json::Value& transform = description["Transform"];
    // A missing coordinate reads as null, which converts to 0: a "Transform" with only "x": 5 puts
    // the object at (5, 0, 0).
    PlaceObject(*made, transform["x"].asFloat(), transform["y"].asFloat(), transform["z"].asFloat());
    return made;
  }
  catch (const DependencyError& error)
  {
    Report(path,
           object + " lacks the component \"" + error.Missing() + "\" another of its components needs; it is left out");
  }
  catch (const Error& error)
  {
    std::cout << error;
    Report(path, object + " could not be made");
  }
  return nullptr;
}

// A list menu without rows would take every key and click and do nothing with them; say so once. Whether
// a menu with rows was made.
bool CheckMenus(const std::vector<Object*>& made, const std::string& path)
{
  bool answers = false;
  for (const Object* object : made)
  {
    const MenuSystem* menu = object->GetComponent<MenuSystem>();
    if (!menu)
      continue;
    if (!menu->options.empty())
    {
      // One menu with rows settles the answer, but the loop goes on so that later menus without
      // rows are still reported.
      answers = true;
      continue;
    }
    Error error("MenuLayout", "LoadMenuLayout");
    error.Add("The menu of " + path + " has no \"MenuOptions\"; it takes no input.");
    std::cout << error;
  }
  return answers;
}
}

bool LoadMenuLayout(ObjectManager& objects, const std::string& path)
{
  Json::Value root;
  if (!ReadJsonFile(path, root))
    return false;
  if (!root.isObject())
  {
    Report(path, "the file is not a JSON object; the menu is left empty");
    return false;
  }
  // Lists are arrays, or objects visited in member name order; anything else holds no entries.
  std::vector<Object*> made;
  // A missing list reads as null and gives no entries. Objects made here stay in the manager even
  // when the function ends up returning false.
  for (const Json::Value& entry : root["ArchetypeObjects"])
    if (Object* object = MakeArchetypeEntry(objects, entry, path))
      made.push_back(object);
  for (const Json::Value& entry : root["Objects"])
    if (Object* object = MakeDescribedEntry(objects, entry, path))
      made.push_back(object);
  return CheckMenus(made, path);
}
