#include "menus/SettingsFile.h"

#include "objects/JsonFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <json/json.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace
{
const char* const MasterKey = "masterVolume";
const char* const MusicKey = "musicVolume";
const char* const EffectsKey = "effectsVolume";
const char* const FullscreenKey = "fullscreen";
const char* const TemporarySuffix = ".tmp";

void ReportUnread(const std::string& path, const std::string& fault)
{
  std::cout << "Settings file " << path << ": " << fault << "; the default settings are used" << std::endl;
}

void ReportUnwritten(const std::string& path, const std::string& fault)
{
  std::cout << "Settings file " << path << ": could not be written (" << fault << "); the settings stay as they "
            << "were on disk" << std::endl;
}

// Reads one volume into place; the fault when the value is there but is not a volume.
std::string ReadVolume(const Json::Value& root, const char* key, float& volume)
{
  // A missing key leaves the volume as the caller set it, which is how the default survives.
  if (!root.isMember(key))
    return "";
  const Json::Value& value = root[key];
  // The range is tested on the double, before narrowing: 1.00000001 is refused although it would
  // round to 1 as a float. Negating the whole test makes a NaN fail as well.
  if (!value.isNumeric() || !(value.asDouble() >= 0.0 && value.asDouble() <= 1.0))
    return std::string("\"") + key + "\" is not a volume from 0 to 1";
  volume = value.asFloat();
  return "";
}

std::string ReadFullscreen(const Json::Value& root, bool& fullscreen)
{
  if (!root.isMember(FullscreenKey))
    return "";
  if (!root[FullscreenKey].isBool())
    return std::string("\"") + FullscreenKey + "\" is not true or false";
  fullscreen = root[FullscreenKey].asBool();
  return "";
}

// A key that is not what it should be (a volume edited by hand to 1.2, say) keeps its default alone: the
// others are still the player's. Each such key is reported.
void ReadSettings(const std::string& path, const Json::Value& root, PlayerSettings& settings)
{
  std::vector<std::string> faults;
  for (auto [key, volume] :
       {std::make_pair(MasterKey, &settings.masterVolume), std::make_pair(MusicKey, &settings.musicVolume),
        std::make_pair(EffectsKey, &settings.effectsVolume)})
    faults.push_back(ReadVolume(root, key, *volume));
  faults.push_back(ReadFullscreen(root, settings.fullscreen));
  for (const std::string& fault : faults)
    if (!fault.empty())
      std::cout << "Settings file " << path << ": " << fault << "; its default is used" << std::endl;
}

std::string Text(const PlayerSettings& settings)
{
  Json::Value root(Json::objectValue);
  root[MasterKey] = settings.masterVolume;
  root[MusicKey] = settings.musicVolume;
  root[EffectsKey] = settings.effectsVolume;
  root[FullscreenKey] = settings.fullscreen;
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "  ";
  // Six digits say 0.5 where a float would print as 0.5000004768371582.
  writer["precision"] = 6;
  return Json::writeString(writer, root) + "\n";
}

// Writes the text and forces it to the disk before the rename makes it the settings file.
std::string WriteWhole(const std::string& path, const std::string& text)
{
  // O_TRUNC empties a temporary file left by an earlier run, so no old text can trail behind the
  // new.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0)
    return std::strerror(errno);
  std::size_t written = 0;
  while (written < text.size())
  {
    // One write may take fewer bytes than asked; the loop goes on from the first byte not yet
    // taken.
    const ssize_t step = write(file, text.data() + written, text.size() - written);
    // A signal interrupted the call before it wrote anything, so the same bytes are tried again.
    if (step < 0 && errno == EINTR)
      continue;
    if (step <= 0)
    {
      // The message is fetched before close, which may change errno.
      const std::string fault = std::strerror(errno);
      close(file);
      return fault;
    }
    written += static_cast<std::size_t>(step);
  }
  if (fsync(file) != 0 || close(file) != 0)
    return std::strerror(errno);
  return "";
}
}

namespace SettingsFile
{
PlayerSettings Read(const std::string& path)
{
  std::error_code fault;
  const bool present = std::filesystem::exists(path, fault);
  if (!present && !fault)
    return PlayerSettings{};
  std::string text;
  if (!present || !ReadTextFile(path, text))
  {
    ReportUnread(path, "it can not be read");
    return PlayerSettings{};
  }
  Json::CharReaderBuilder builder;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string messages;
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &messages))
  {
    // The parser's messages run over several lines; the one report stays on one.
    for (char& character : messages)
      if (character == '\n')
        character = ' ';
    ReportUnread(path, "it is not valid JSON (" + messages + ")");
    return PlayerSettings{};
  }
  if (!root.isObject())
  {
    ReportUnread(path, "it is not a JSON object");
    return PlayerSettings{};
  }
  PlayerSettings settings;
  ReadSettings(path, root, settings);
  return settings;
}

bool Write(const std::string& path, const PlayerSettings& settings)
{
  // The temporary file shares the folder because a rename can not cross file systems.
  const std::string temporary = path + TemporarySuffix;
  std::string fault = WriteWhole(temporary, Text(settings));
  // The rename is reached only after a complete write, so a partial text never takes the settings
  // file's name.
  if (fault.empty() && std::rename(temporary.c_str(), path.c_str()) != 0)
    fault = std::strerror(errno);
  if (fault.empty())
    return true;
  // Only a half-written file of ours is taken away, never something else that has the name.
  std::error_code ignored;
  if (std::filesystem::is_regular_file(temporary, ignored))
    std::remove(temporary.c_str());
  ReportUnwritten(path, fault);
  return false;
}
}
