#pragma once

#include "graphics/TileMap.h"
#include "objects/ObjectManager.h"

#include <json/json.h>
#include <memory>
#include <random>

// Solid ground for the collision pass: a square tile map of size × size unit tiles centred on the
// origin, walled round its border, with rocks scattered inside, one tile in `rockOdds`. The collision
// tests and the collision benchmark both run on it. The tile set has no image, which a tile map reports;
// silence std::cout around the call where that report does not matter.
inline std::unique_ptr<TileMap> MakeWalledRocks(ObjectManager& objects, int size, int rockOdds, std::mt19937& random)
{
  Json::Value layer;
  layer["x"] = -static_cast<float>(size) / 2.0f;
  layer["y"] = static_cast<float>(size) / 2.0f;
  layer["width"] = size;
  layer["height"] = size;
  layer["data"] = Json::Value(Json::arrayValue);
  std::uniform_int_distribution<int> rock(0, rockOdds - 1);
  for (int row = 0; row < size; ++row)
    for (int column = 0; column < size; ++column)
    {
      const bool border = row == 0 || column == 0 || row == size - 1 || column == size - 1;
      layer["data"].append(border || rock(random) == 0 ? 1 : 0);
    }
  TilesetInfo tileset;
  tileset.rows = 1;
  tileset.columns = 1;
  tileset.tileCount = 1;
  tileset.tileSize = 1.0f;
  tileset.collides = true;
  return std::make_unique<TileMap>(layer, objects, tileset);
}
