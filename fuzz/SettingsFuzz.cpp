// One saved settings file, read as the game reads it at start-up.
#include "FuzzSupport.h"

#include "menus/SettingsFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  QuietStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string path = ScratchFolder() + "settings.json";
  WriteInput(path, data, size);
  SettingsFile::Read(path);
  return 0;
}
