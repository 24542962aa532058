/*
 * Checks that the names and paths used in the game's content and source strings lead to something
 * that exists, and gathers a line of text for each one that does not. Run first loads collision
 * tables, archetypes and audio, because the later checks look names up in what these leave behind.
 * Archetype files, levels, menu layouts and source strings are then gone through, and CheckLevel
 * notes where each level's exits lead. FollowExits comes last and walks those notes from the first
 * level. A file that does not load is reported and passed over, so one run can show many faults.
 */
#include "content/ContentCheck.h"

#include "audio/AudioBank.h"
#include "audio/AudioJson.h"
#include "content/SourceStrings.h"
#include "gameplay/LevelSwitcher.h"
#include "menus/MenuMain.h"
#include "menus/MenuPause.h"
#include "objects/Archetypes.h"
#include "objects/JsonFile.h"
#include "physics/CollisionTable.h"
#include "spaces/Level.h"
#include "spaces/LevelFile.h"
#include "support/CaptureStdout.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <queue>

namespace
{
const std::string Tables = "Resources/tables/";
const std::string ArchetypeFolder = "Resources/archetypes/";
const std::string AudioFolder = "Resources/audio/";
const std::string BankList = AudioFolder + "AudioConfig.txt";
const std::string NamedSoundFile = AudioFolder + "LevelMusic.txt";
const std::string LevelFolder = "Resources/levels/";
const std::string PictureFolder = "Resources/Visual/";
const std::string Credits = "credits";
const std::string EventPrefix = "event:/";
const std::string ResourcePrefix = "Resources/";

// The calls that take a named sound of the named-sound file (the engine's and its callers' helpers).
const std::set<std::string> NamedSoundCalls{"GetLevelMusic", "PlayNamed", "PlayNamedSound", "FadeOutNamed"};

std::string Quoted(const std::string& text)
{
  return "\"" + text + "\"";
}

// The files of a folder whose names hold the marker, in name order (the order the engine loads them).
std::vector<std::string> FilesIn(const std::string& folder, const std::string& marker)
{
  std::vector<std::string> names;
  std::error_code fault;
  // The error_code overloads do not throw: a folder that can't be opened gives an empty list, and
  // an error on the way ends the loop with the names found so far.
  for (std::filesystem::directory_iterator entry(folder, fault), end; !fault && entry != end; entry.increment(fault))
  {
    const std::string name = entry->path().filename().string();
    if (entry->is_regular_file() && name.find(marker) != std::string::npos)
      names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The name of a JSON element: a member's name, or an array element's index.
std::string KeyOf(const Json::Value::const_iterator& element)
{
  return element.key().asString();
}

// A member of an object; null for anything else, so that content of the wrong shape is passed over
// (the loaders report it) rather than thrown at.
const Json::Value& Member(const Json::Value& holder, const char* key)
{
  // JsonCpp's const operator[] also gives null for a missing key, so calls can be nested, as in
  // CheckDescription, without testing each step.
  return holder.isObject() ? holder[key] : Json::Value::nullSingleton();
}

// The first element of an array; null for anything else.
const Json::Value& First(const Json::Value& holder)
{
  return holder.isArray() && !holder.empty() ? holder[0] : Json::Value::nullSingleton();
}

// A component's string field that names something in another file.
enum class Target
{
  Picture,
  Group,
  Event,
  LevelPath
};

// Says where in an object's description a string sits, and which lookup decides whether it leads
// anywhere. A field that names other content is checked once it has a row in Fields.
struct ReferenceField
{
  const char* component;
  const char* field;
  Target target;
};

const ReferenceField Fields[] = {{"Sprite", "texture", Target::Picture},
                                 {"Animation", "texture", Target::Picture},
                                 {"Collider", "collisionGroup", Target::Group},
                                 {"CharacterController", "engineSound", Target::Event},
                                 {"BoatShoot", "shootSound", Target::Event},
                                 {"LevelSwitcher", "level", Target::LevelPath}};
}

ContentCheck::ContentCheck(std::string game, std::string source)
  : gameFolder(std::move(game)), sourceFolder(std::move(source))
{
}

std::vector<std::string> ContentCheck::Run()
{
  // Results are cleared first, so running the same object again does not repeat earlier faults or
  // lengthen the exit chain.
  faults.clear();
  exits.clear();
  exitChain.clear();
  CaptureStdout loaderMessages;
  LoadTables();
  // Archetypes left from an earlier load would otherwise satisfy ArchetypeExists for names this
  // game folder does not have.
  ClearArchetypes();
  LoadArchetypes(gameFolder + "/" + ArchetypeFolder);
  LoadAudio();
  CheckArchetypeFiles();
  levels.clear();
  // Layouts have a shape of their own, with ArchetypeObjects in place of level layers. They are
  // kept out of levels so that FollowExits does not ask them for an exit.
  const std::set<std::string> layouts{MenuMain::LayoutPath, MenuPause::LayoutPath};
  for (const std::string& name : FilesIn(gameFolder + "/" + LevelFolder, ".lvl"))
    if (layouts.count(LevelFolder + name) == 0)
      levels.push_back(LevelFolder + name);
  for (const std::string& level : levels)
    CheckLevel(level);
  for (const std::string& layout : layouts)
    CheckLayout(layout);
  CheckCode();
  FollowExits();
  return faults;
}

// A fault reads like: Resources/levels/Level1.lvl: Archetypes/object 12: no archetype "Buoy".
void ContentCheck::Fault(const std::string& file, const std::string& key, const std::string& what)
{
  faults.push_back(file + ": " + key + ": " + what);
}

// True for a folder as well as a file, which CheckCode needs for source strings that name a
// folder. A lookup that fails with an error counts as absent.
bool ContentCheck::Exists(const std::string& path) const
{
  std::error_code fault;
  return std::filesystem::exists(gameFolder + "/" + path, fault);
}

void ContentCheck::LoadTables()
{
  // The registry is the process's; the check borrows it and gives it back as it found it.
  std::map<std::string, CollisionTable> saved;
  // Swapping with an empty map leaves the registry empty, so the tables loaded next are the only
  // ones in it.
  saved.swap(CollisionTables());
  LoadCollisionTables(gameFolder + "/" + Tables);
  groups.clear();
  if (CollisionTable* first = FirstCollisionTable())
  {
    // The map is ordered by name, so begin() is the table whose name sorts first.
    tableName = CollisionTables().begin()->first;
    for (const auto& group : first->groupIndex)
      groups.insert(group.first);
  }
  else
  {
    // With no table, groups stays empty and CheckDescription skips its group check, so this is
    // reported once and not again for each collider.
    Fault(Tables, "(folder)", "no collision table loads");
  }
  // The tables loaded here are destroyed along with saved, which is why the group names were
  // copied into groups before this point.
  saved.swap(CollisionTables());
}

void ContentCheck::LoadAudio()
{
  events.clear();
  namedSounds.clear();
  std::ifstream list(gameFolder + "/" + BankList);
  if (!list)
    Fault(BankList, "(file)", "can not be read");
  // As the audio system reads the list: whole lines only, nothing trimmed.
  std::string line;
  // getline sets eof when the last line has no newline, so such a line ends the loop unread: "a",
  // newline, "b" loads only the bank a.
  for (int number = 1; std::getline(list, line) && !list.eof(); ++number)
  {
    AudioBank bank;
    if (!bank.Load(gameFolder + "/" + AudioFolder + line))
    {
      // The events of a bank that fails stay out of the set, so references to them are reported
      // too.
      Fault(BankList, "line " + std::to_string(number), "the bank " + Quoted(line) + " does not load");
      continue;
    }
    for (const AudioEventDescription& event : bank.events)
    {
      events.insert(event.path);
      for (std::size_t layer = 0; layer < event.layers.size(); ++layer)
        if (!Exists(AudioFolder + event.layers[layer].file))
          Fault(AudioFolder + line, event.path + "/layers/" + std::to_string(layer) + "/file",
                "no sound file " + Quoted(event.layers[layer].file));
    }
  }
  Json::Value named;
  if (!ReadAudioJson(gameFolder + "/" + NamedSoundFile, "named-sound file", named) || !named.isObject())
  {
    // namedSounds stays empty after this return, so CheckCode also reports the named sounds the
    // source asks for.
    Fault(NamedSoundFile, "(file)", "does not load");
    return;
  }
  for (const std::string& name : named.getMemberNames())
  {
    namedSounds[name] = named[name].asString();
    // Looks in events, so the named sounds must come after the loop that has gone through the
    // banks.
    CheckEvent(NamedSoundFile, name, named[name]);
  }
}

void ContentCheck::CheckArchetypeFiles()
{
  for (const std::string& name : FilesIn(gameFolder + "/" + ArchetypeFolder, ".archetype"))
  {
    const std::string file = ArchetypeFolder + name;
    Json::Value root;
    // The file is read again rather than taken from the registry, because the registry keeps only
    // the components that build, and references in the others are to be checked too. The empty()
    // test also makes the front() below valid.
    if (!ReadJsonFile(gameFolder + "/" + file, root) || !root.isObject() || root.empty())
    {
      Fault(file, "(file)", "does not load");
      continue;
    }
    const std::string archetype = root.getMemberNames().front();
    if (!ArchetypeExists(archetype))
      Fault(file, archetype, "the archetype does not load");
    CheckDescription(file, archetype, root[archetype]);
  }
}

// Takes one object's body, with component names as its members, and serves archetype files, levels
// and layouts alike. The key passed in is the start of the place named in a fault, such as
// Objects/Boat/Sprite/texture.
void ContentCheck::CheckDescription(const std::string& file, const std::string& key, const Json::Value& body)
{
  if (!body.isObject())
    return;
  for (const ReferenceField& reference : Fields)
  {
    const Json::Value& value = Member(Member(body, reference.component), reference.field);
    // An absent or empty field is no reference. For a LevelSwitcher, an empty level is what
    // FollowExits takes as the way to the credits.
    if (!value.isString() || value.asString().empty())
      continue;
    const std::string place = key + "/" + reference.component + "/" + reference.field;
    const std::string text = value.asString();
    switch (reference.target)
    {
    case Target::Picture:
      CheckPicture(file, place, value);
      break;
    case Target::Group:
      if (!groups.empty() && groups.count(text) == 0)
        Fault(file, place, "the collision group " + Quoted(text) + " is not in the table " + Quoted(tableName));
      break;
    case Target::Event:
      CheckEvent(file, place, value);
      break;
    case Target::LevelPath:
      if (!Exists(text))
        Fault(file, place, "no level file " + Quoted(text));
      break;
    }
  }
  const Json::Value& sounds = Member(Member(body, "SoundEmitter"), "Sounds");
  // Each sound is a pair of a name and an event path: ["horn", "event:/Boat/horn"] is checked
  // under the key ending in Sounds/horn. Entries of another shape are passed over. The conditional
  // yields a temporary value, which the range-for keeps alive for the whole loop.
  for (const Json::Value& sound : sounds.isArray() ? sounds : Json::Value(Json::arrayValue))
    if (sound.isArray() && sound.size() == 2 && sound[0].isString())
      CheckEvent(file, key + "/SoundEmitter/Sounds/" + sound[0].asString(), sound[1]);
}

void ContentCheck::CheckPicture(const std::string& file, const std::string& key, const Json::Value& path)
{
  const std::string text = path.asString();
  // rfind from position 0 can match only at the start, so this is a prefix test. A picture outside
  // the folder gets this fault alone, whether or not the file exists.
  if (text.rfind(PictureFolder, 0) != 0)
    Fault(file, key, "the picture " + Quoted(text) + " is not under " + PictureFolder);
  else if (!Exists(text))
    Fault(file, key, "no picture " + Quoted(text));
}

void ContentCheck::CheckEvent(const std::string& file, const std::string& key, const Json::Value& path)
{
  // The second half of a SoundEmitter pair arrives here with its type untested, and asString
  // throws for an array or object.
  const std::string text = path.isString() ? path.asString() : "";
  if (events.count(text) == 0)
    Fault(file, key, "no event " + Quoted(text) + " in the banks");
}

bool ContentCheck::ArchetypeExists(const std::string& name) const
{
  return Archetypes().count(name) != 0;
}

// Sets target only when it returns true. True with an empty target is still an exit: it is the one
// to the credits.
bool ContentCheck::ExitOf(const std::string& archetype, std::string& target) const
{
  const auto found = Archetypes().find(archetype);
  if (found == Archetypes().end())
    return false;
  const Json::Value& root = found->second;
  // A registry entry wraps its body in one more object, so the body is the first member's value.
  const Json::Value& body = root[root.getMemberNames().front()];
  if (!body.isMember("LevelSwitcher"))
    return false;
  // The loader has kept only components that build, so the exit's own reader says where it leads.
  const std::unique_ptr<Component> exit(ReadLevelSwitcher(body["LevelSwitcher"]));
  target = static_cast<const LevelSwitcher&>(*exit).level;
  return true;
}

void ContentCheck::CheckLevel(const std::string& level)
{
  Json::Value loaded;
  // Returning before exits gets an entry for this level keeps FollowExits from also reporting it
  // as having no exit.
  if (!LevelFile(gameFolder + "/" + level).Load(loaded))
  {
    Fault(level, "(file)", "does not load");
    return;
  }
  // The reader has rewritten the file into the form the level state reads (layers flat, entries named).
  const Json::Value& root = loaded;
  // This makes the entry even when no exit is found below; an empty list is how FollowExits
  // recognises a loaded level that leads nowhere.
  std::vector<std::string>& leadsTo = exits[level];
  // Found relative to the level, the image path has the game folder in front; not found, it is as written.
  const Json::Value& image = Member(First(root["tilesets"]), "image");
  std::error_code fault;
  if (image.isString() && !std::filesystem::exists(image.asString(), fault))
    Fault(level, "tilesets/0/image", "no picture " + Quoted(image.asString()));
  for (const Json::Value& layer : root["layers"])
  {
    if (layer["name"].asString() != "Archetypes")
      continue;
    for (const Json::Value& entry : layer["objects"])
    {
      const std::string archetype = entry["type"].asString();
      std::string target;
      if (!ArchetypeExists(archetype))
        Fault(level, "Archetypes/object " + entry["id"].asString(), "no archetype " + Quoted(archetype));
      else if (ExitOf(archetype, target))
        leadsTo.push_back(target);
    }
  }
  const Json::Value& described = root["Objects"];
  for (auto element = described.begin(); element != described.end(); ++element)
    CheckDescription(level, "Objects/" + KeyOf(element), *element);
}

void ContentCheck::CheckLayout(const std::string& layout)
{
  // A layout the code names but the folder lacks is the code's broken reference (CheckCode).
  if (!Exists(layout))
    return;
  Json::Value root;
  if (!ReadJsonFile(gameFolder + "/" + layout, root) || !root.isObject())
  {
    Fault(layout, "(file)", "does not load");
    return;
  }
  const Json::Value& placed = root["ArchetypeObjects"];
  for (auto element = placed.begin(); element != placed.end(); ++element)
  {
    const Json::Value& name = Member(*element, "Archetype");
    const std::string archetype = name.isString() ? name.asString() : "";
    // An entry with no name string is passed over; only a name that is given must exist.
    if (name.isString() && !ArchetypeExists(archetype))
      Fault(layout, "ArchetypeObjects/" + KeyOf(element) + "/Archetype", "no archetype " + Quoted(archetype));
  }
  const Json::Value& described = root["Objects"];
  for (auto element = described.begin(); element != described.end(); ++element)
    CheckDescription(layout, "Objects/" + KeyOf(element), *element);
}

void ContentCheck::CheckCode()
{
  // The first branch that fits decides. A string starting with "event:/" or "Resources/" is judged
  // by that prefix whatever call it stands in; only the rest are judged by the call that takes
  // them.
  for (const SourceString& string : ReadSourceStrings(sourceFolder))
  {
    const std::string file = "src/" + string.file;
    const std::string line = "line " + std::to_string(string.line);
    const std::string& text = string.text;
    if (text.rfind(EventPrefix, 0) == 0)
    {
      // A constant is checked where it is written, not again at every use.
      if (!string.named && events.count(text) == 0)
        Fault(file, line, "no event " + Quoted(text) + " in the banks");
    }
    else if (text.rfind(ResourcePrefix, 0) == 0)
    {
      if (!string.named && !Exists(text))
        Fault(file, line, "no file or folder " + Quoted(text));
    }
    else if (string.call == "MakeObject")
    {
      if (!ArchetypeExists(text))
        Fault(file, line, "no archetype " + Quoted(text));
    }
    else if (NamedSoundCalls.count(string.call) != 0 && namedSounds.count(text) == 0)
    {
      Fault(file, line, "no named sound " + Quoted(text) + " in " + NamedSoundFile);
    }
  }
}

void ContentCheck::FollowExits()
{
  // Must run before the walk below, whose exits[...] adds an empty list for a target that has
  // none. After that, a level that failed to load would look like one without an exit.
  for (const std::string& level : levels)
    if (exits.count(level) != 0 && exits[level].empty())
      Fault(level, "Archetypes", "no exit (an archetype with a LevelSwitcher) leads on from this level");

  const std::string first = Level::FirstLevelPath;
  std::set<std::string> reached{first};
  std::queue<std::string> waiting;
  waiting.push(first);
  bool credits = false;
  while (!waiting.empty())
  {
    // Breadth-first: insert reports true only the first time a level is reached, so exits that
    // lead back do not loop forever. With Level1 leading to Level2 and Level2 to an empty target,
    // both levels are reached and credits becomes true.
    for (const std::string& target : exits[waiting.front()])
    {
      credits = credits || target.empty();
      if (!target.empty() && reached.insert(target).second)
        waiting.push(target);
    }
    waiting.pop();
  }
  if (!credits)
    Fault(first, "Archetypes", "no way through the exits from here leads to the credits");
  for (const std::string& level : levels)
    if (reached.count(level) == 0)
      Fault(level, "Archetypes", "no way through the exits from " + first + " leads to this level");

  // Follows the first exit of each level to record one route. The size limit ends a route that
  // circles: with three levels it stops at four entries, just enough for all three and the
  // credits.
  for (std::string level = first; exitChain.size() <= levels.size();)
  {
    exitChain.push_back(level);
    const std::vector<std::string>& leadsTo = exits[level];
    if (leadsTo.empty())
      break;
    if (leadsTo.front().empty())
    {
      exitChain.push_back(Credits);
      break;
    }
    level = leadsTo.front();
  }
}
