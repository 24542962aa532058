// One level file as the level state loads it: tile layers into tile maps, the "Archetypes" layer and the
// inline "Objects" into objects. The input is the level's text; whatever follows its first NUL byte is
// written beside it as "tileset.tsj", the file an external tileset ("source": "tileset.tsj") names.
#include "FuzzSupport.h"

#include "objects/Archetypes.h"
#include "spaces/Level.h"

#include <filesystem>

namespace
{
std::string LevelFolder()
{
  return ScratchFolder() + "levels/";
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  QuietStandardOutput();
  StartGraphics();
  LoadArchetypes();
  // Shipped levels name their tileset image "../Visual/...", relative to their own folder.
  std::filesystem::create_directories(LevelFolder());
  std::filesystem::create_directory_symlink(std::filesystem::absolute("Resources/Visual"), ScratchFolder() + "Visual");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  WriteInput(LevelFolder() + "input.lvl", input.substr(0, split));
  WriteInput(LevelFolder() + "tileset.tsj", split == std::string::npos ? "" : input.substr(split + 1));
  {
    Level level(LevelFolder() + "input.lvl");
    level.Load();
    level.Unload();
  }
  ForgetInput();
  return 0;
}
