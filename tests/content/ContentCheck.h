#pragma once

#include <json/json.h>
#include <map>
#include <set>
#include <string>
#include <vector>

// Loads a game folder's content with the engine's own loaders (levels, archetypes, collision tables, audio
// banks and their lists, menu layouts) and follows every reference between the files and from the code:
// archetype names placed by levels and layouts or made by code, pictures, collision groups, event paths,
// named sounds, sound files, tileset images, files the code names, and the exits from the first level
// to the credits. Each reference that leads nowhere is one line "FILE: KEY: what is wrong", FILE relative
// to the game folder (code as "src/..."), KEY the path of JSON keys to the reference, "line N" in code.
class ContentCheck
{
public:
  // gameFolder holds Resources/ as the game reads it; sourceFolder is the game's src/.
  ContentCheck(std::string gameFolder, std::string sourceFolder);

  // The broken references, in a fixed order. Replaces the process-wide archetypes with the folder's.
  std::vector<std::string> Run();

  // After Run: the levels the first exit of each leads through from the first level, then "credits"
  // when the last one leads there.
  const std::vector<std::string>& ExitChain() const { return exitChain; }

private:
  void LoadTables();
  void LoadAudio();
  void CheckArchetypeFiles();
  void CheckDescription(const std::string& file, const std::string& key, const Json::Value& body);
  void CheckPicture(const std::string& file, const std::string& key, const Json::Value& path);
  void CheckEvent(const std::string& file, const std::string& key, const Json::Value& path);
  void CheckLevel(const std::string& level);
  void CheckLayout(const std::string& layout);
  void CheckCode();
  void FollowExits();
  bool ArchetypeExists(const std::string& name) const;
  // The level an archetype's exit opens ("" for the credits), or false when it is no exit.
  bool ExitOf(const std::string& archetype, std::string& target) const;
  bool Exists(const std::string& path) const;
  void Fault(const std::string& file, const std::string& key, const std::string& what);

  std::string gameFolder;
  std::string sourceFolder;
  std::vector<std::string> faults;
  std::set<std::string> groups;
  std::string tableName;
  std::set<std::string> events;
  std::map<std::string, std::string> namedSounds;
  std::vector<std::string> levels;
  // Level → where its exits lead ("" for the credits), in placement order.
  std::map<std::string, std::vector<std::string>> exits;
  std::vector<std::string> exitChain;
};
