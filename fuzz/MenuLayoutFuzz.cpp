// One menu layout file, made into the objects of a menu screen as the main and pause menus make theirs.
#include "FuzzSupport.h"

#include "menus/MenuLayout.h"
#include "objects/Archetypes.h"
#include "objects/ObjectManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  QuietStandardOutput();
  StartGraphics();
  LoadArchetypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string path = ScratchFolder() + "input.lvl";
  WriteInput(path, data, size);
  {
    ObjectManager objects;
    LoadMenuLayout(objects, path);
  }
  ForgetInput();
  return 0;
}
