// One archetype file, loaded as start-up loads the archetype folder, then made into an object as a
// level makes it.
#include "FuzzSupport.h"

#include "objects/Archetypes.h"
#include "objects/ObjectManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  QuietStandardOutput();
  StartGraphics();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string folder = ScratchFolder() + "archetypes/";
  WriteInput(folder + "input.archetype", data, size);
  ClearArchetypes();
  LoadArchetypes(folder);
  {
    ObjectManager objects;
    for (const auto& archetype : Archetypes())
      MakeObject(objects, 1.0f, 2.0f, 0.0f, archetype.first);
  }
  ForgetInput();
  return 0;
}
