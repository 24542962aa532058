#pragma once

#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>

// A fresh empty folder under the system's temporary folder, removed with everything in it.
class ScratchFolder
{
public:
  ScratchFolder()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "hullrun-settings-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
      throw std::runtime_error("no scratch folder");
    path = pattern + "/";
  }
  ~ScratchFolder()
  {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Ends with '/'.
  std::string path;
};

// Points the settings folder variable somewhere else for as long as it lives, then puts the old value back.
class SettingsFolderOverride
{
public:
  SettingsFolderOverride(const char* variable, const std::string& folder) : variable(variable)
  {
    if (const char* old = std::getenv(variable))
    {
      hadValue = true;
      previous = old;
    }
    setenv(variable, folder.c_str(), 1);
  }
  ~SettingsFolderOverride()
  {
    if (hadValue)
      setenv(variable, previous.c_str(), 1);
    else
      unsetenv(variable);
  }
  SettingsFolderOverride(const SettingsFolderOverride&) = delete;
  SettingsFolderOverride& operator=(const SettingsFolderOverride&) = delete;

private:
  const char* variable;
  bool hadValue = false;
  std::string previous;
};
