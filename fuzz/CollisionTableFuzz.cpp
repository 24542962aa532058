// One collision table file, loaded as start-up loads the tables folder, then asked for a cell as the
// collision pass asks.
#include "FuzzSupport.h"

#include "physics/CollisionTable.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  QuietStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string folder = ScratchFolder() + "tables/";
  WriteInput(folder + "input.table", data, size);
  CollisionTables().clear();
  LoadCollisionTables(folder);
  CollisionCell("Player", "Tile");
  return 0;
}
