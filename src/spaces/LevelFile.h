#pragma once

#include <cstddef>
#include <cstdint>
#include <json/json.h>
#include <string>
#include <vector>

// Reads a level as the tile-map editor saves it, in any of the forms its versions write, and rewrites
// it into the one form the level state reads:
//  - "properties" an object of name → value (the editor's array of {"name", "type", "value"} folded in);
//  - "tilesets"[0] inline (an external JSON tileset loaded), with whole "columns" and "tilecount" above
//    0, an "image" path that exists as given or relative to the level (or tileset) file, and "firstgid" 1;
//  - "tilewidth" a whole number above 0, or absent;
//  - "layers" a flat array (group layers opened in place, in order) of the layers the engine can use,
//    each with string "type", "name" and bool "visible" (false inside a hidden group too); tile layers
//    with "data" a plain array of width × height tile numbers counted from 1 whatever the first tileset's
//    "firstgid" (flip bits kept, numbers the tileset can not draw cleared to empty);
//  - every entry of an "Archetypes" layer with its archetype name in "type" and numeric "x" and "y".
// Whatever the engine can not use is reported on standard output, one line per fault naming the file,
// and left out; the rest loads.
class LevelFile
{
public:
  // All tile layers of a level together may hold at most this many tiles (1024 × 1024, far more than the
  // renderer can draw each frame). Every tile costs about a hundred bytes while the level loads, and a few
  // kilobytes of compressed data can ask for millions, so a layer that would pass the budget is refused
  // before any memory is set aside for it. A side of 0 counts as 1 (a layer of no rows still has its width).
  static constexpr std::uint64_t MaxLevelTiles = 1024ull * 1024ull;

  explicit LevelFile(std::string levelPath);

  // False when the file can not be read or parsed, or its root is not an object: nothing to load.
  bool Load(Json::Value& root);

  void Report(const std::string& fault) const;

private:
  void ReadProperties(Json::Value& root);
  void ReadTileset(Json::Value& root);
  bool LoadExternalTileset(Json::Value& tileset, std::string& tilesetFolder);
  std::string ResolveImage(const std::string& image, const std::string& tilesetFolder) const;
  void ReadLayers(Json::Value& root);
  void AddLayers(Json::Value& layers, Json::Value& flat, bool insideHiddenGroup);
  bool ReadVisible(const Json::Value& layer, const std::string& name) const;
  bool ReadTileLayer(Json::Value& layer, const std::string& name);
  bool DecodeData(const Json::Value& layer, const std::string& name, std::size_t tiles,
                  std::vector<std::uint32_t>& numbers);
  bool DecodeBase64Data(const Json::Value& layer, const std::string& name, std::size_t tiles,
                        std::vector<std::uint32_t>& numbers);
  void ClearUnusableTiles(std::vector<std::uint32_t>& numbers, const std::string& name);
  void ReadArchetypeEntries(Json::Value& layer);

  std::string levelPath;
  std::string levelFolder;
  bool infinite = false;
  bool tileWidthUsable = false;
  // Why the tile layers can not be drawn; empty while the tileset is usable.
  std::string tilesetFault;
  bool tilesetFaultReported = false;
  std::uint64_t tileCount = 0;
  // The number the editor gave the first tileset's first tile.
  std::uint64_t firstTile = 1;
  // What the tile layers read so far have left of MaxLevelTiles.
  std::uint64_t tilesLeft = MaxLevelTiles;
  // The first tile number of the second tileset; 0 when the map has one tileset.
  std::uint64_t secondTilesetStart = 0;
};
