#pragma once

#include <string>

// What a level tells each of its tile maps about the tileset and the layer's solidity.
struct TilesetInfo
{
  unsigned rows = 0;  // tile count ÷ columns, rounded up
  unsigned columns = 0;
  unsigned tileCount = 0;
  float tileSize = 0.0f;  // world units per tile
  std::string imagePath;
  bool collides = false;  // only the layer named "Tilemap" is solid
};
