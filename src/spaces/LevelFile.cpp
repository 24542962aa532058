/*
 * Parses a saved tile map and rewrites its JSON tree in place into the single form the level state
 * reads. Load runs the steps in a fixed order: the tileset comes before the layers, because each
 * tile layer is checked and renumbered against the tile range, or refused for the fault, that the
 * tileset step left in the members. A tile layer is measured against the tile budget, decoded from
 * a plain array or base64, then cleared of numbers the tileset can not draw. A faulty part is
 * reported and dropped or given a default while the rest goes on. Load resets none of the members,
 * so one object serves one load.
 */
#include "spaces/LevelFile.h"

#include "graphics/TileNumber.h"
#include "objects/JsonFile.h"
#include "spaces/Base64.h"
#include "spaces/Inflate.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <limits>

namespace
{
std::string Quoted(const std::string& text)
{
  return "\"" + text + "\"";
}

std::string LayerName(const std::string& name)
{
  return "layer " + Quoted(name);
}

// An absent key passes, but a key written as null does not, since null is not numeric. The holder
// must be an object: callers check that first.
bool NumberOrAbsent(const Json::Value& holder, const char* key)
{
  return !holder.isMember(key) || holder[key].isNumeric();
}

// isUInt also bounds the value to 32 bits, so 4294967296 fails here instead of making a later
// asUInt throw.
bool PositiveWhole(const Json::Value& value)
{
  return value.isUInt() && value.asUInt() > 0;
}

// Folds ".." by text alone, without touching the disk: "Resources/levels" and "../tiles/a.png"
// give "Resources/tiles/a.png". An absolute file replaces the folder altogether.
std::string JoinPath(const std::string& folder, const std::string& file)
{
  return (std::filesystem::path(folder) / file).lexically_normal().generic_string();
}

// The error code overload makes a path that can not be examined count as missing instead of
// throwing. A folder of that name does not count either.
bool Exists(const std::string& path)
{
  std::error_code fault;
  return std::filesystem::is_regular_file(path, fault);
}

// The editor's XML formats start with a tag; its JSON formats never do.
bool LooksLikeXml(const std::string& path, const std::string& text)
{
  std::string extension = std::filesystem::path(path).extension().string();
  // Lower case lets ".TSX" match too. The parameter is unsigned because std::tolower is undefined
  // for negative char values, which bytes above 127 can be.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".tsx" || extension == ".xml")
    return true;
  // Text that is empty or all blanks finds no first character and is not taken for XML; it goes on
  // to the JSON parser, which reports it.
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string::npos && text[first] == '<';
}

// A tile number as written in a plain "data" array: unsigned, or the same 32 bits read as signed.
bool StoredTileNumber(const Json::Value& value, std::uint32_t& number)
{
  // Only negative numbers reach the signed branch. The cast keeps their bits: -2147483647 becomes
  // 2147483649, which is tile 1 with the top bit set.
  if (value.isUInt())
    number = value.asUInt();
  else if (value.isInt())
    number = static_cast<std::uint32_t>(value.asInt());
  else
    return false;
  return true;
}
}

LevelFile::LevelFile(std::string path) : levelPath(std::move(path))
{
  // Read from the member, as the parameter has been moved from. A bare file name gives an empty
  // folder, and JoinPath then returns the other file's path alone.
  levelFolder = std::filesystem::path(levelPath).parent_path().generic_string();
}

void LevelFile::Report(const std::string& fault) const
{
  std::cout << "Level file " << levelPath << ": " << fault << std::endl;
}

bool LevelFile::Load(Json::Value& root)
{
  if (!ReadJsonFile(levelPath, root))
    return false;
  if (!root.isObject())
  {
    Report("the root is not a JSON object; nothing is loaded");
    // A caller that carries on after false can still look up keys; on an array or a number such a
    // lookup would fail inside the JSON library.
    root = Json::Value(Json::objectValue);
    return false;
  }
  infinite = root["infinite"].isBool() && root["infinite"].asBool();
  // isInt is tested first because asInt throws on text or on numbers out of range.
  tileWidthUsable = root["tilewidth"].isInt() && root["tilewidth"].asInt() > 0;
  // Looking up a missing key on a non-const value adds it as null, so it is removed even when the
  // file never had it. Readers then find the width either usable or absent.
  if (!tileWidthUsable)
    root.removeMember("tilewidth");
  const Json::Value& inlineObjects = root["Objects"];
  if (!inlineObjects.isNull() && !inlineObjects.isArray() && !inlineObjects.isObject())
  {
    Report("\"Objects\" must be an array of object descriptions; none are made");
    root.removeMember("Objects");
  }
  ReadProperties(root);
  ReadTileset(root);
  ReadLayers(root);
  return true;
}

// Folds [{"name": "TileScale", "value": 2}] into {"TileScale": 2}; when a name occurs twice the
// later value wins. Whatever the file held, "properties" ends up as an object, so lookups by name
// work.
void LevelFile::ReadProperties(Json::Value& root)
{
  // A copy, because the same key is overwritten at the end.
  const Json::Value properties = root["properties"];
  Json::Value named(Json::objectValue);
  if (properties.isArray())
  {
    for (Json::ArrayIndex index = 0; index < properties.size(); ++index)
    {
      const Json::Value& property = properties[index];
      if (property.isObject() && property["name"].isString())
        named[property["name"].asString()] = property["value"];
      else
        Report("property " + std::to_string(index) + " is not an object with a \"name\" string; it is ignored");
    }
  }
  else if (properties.isObject())
  {
    named = properties;
  }
  else if (!properties.isNull())
  {
    Report("\"properties\" must be an array or an object; they are ignored");
  }
  // Every tile and every object is placed by it: at 0 the whole level stands on one point, and past a float's
  // range the camera that follows the boat goes to nowhere. A map new from the editor has no such property.
  if (!named.isMember("TileScale"))
    Report("the map has no property \"TileScale\" (world units per tile); it reads as 0");
  else if (!named["TileScale"].isNumeric())
  {
    Report("the property \"TileScale\" must be a number; it reads as 0");
    named.removeMember("TileScale");
  }
  else if (const double scale = named["TileScale"].asDouble();
           !(scale > 0.0 && scale <= std::numeric_limits<float>::max()))
  {
    // The range is tested in negated form so that a NaN would land here along with 0, negatives
    // and values too large for a float: 1e39 is a fine double but past the float limit of about
    // 3.4e38.
    Report("the property \"TileScale\" must be a number of world units per tile above 0; it reads as 0");
    named.removeMember("TileScale");
  }
  root["properties"] = named;
}

// Every early return leaves its reason in tilesetFault, which ReadTileLayer later takes as the
// order to skip tile layers. Object layers still load without a usable tileset.
void LevelFile::ReadTileset(Json::Value& root)
{
  const Json::Value& tilesets = root["tilesets"];
  if (!tilesets.isArray() || tilesets.empty())
  {
    tilesetFault = "the map has no tileset";
    return;
  }
  // Without a usable start for the second tileset this stays 0, and ClearUnusableTiles then counts
  // that tileset's tiles as beyond the first one's range.
  if (tilesets.size() > 1 && tilesets[1].isObject() && tilesets[1]["firstgid"].isUInt())
    secondTilesetStart = tilesets[1]["firstgid"].asUInt();

  // Works on a copy and stores it back only once every check has passed, so a refused tileset
  // stays in the tree as it was read.
  Json::Value tileset = tilesets[0];
  if (!tileset.isObject())
  {
    tilesetFault = "the first tileset is not a JSON object";
    return;
  }
  // An inline tileset names its image relative to the level; LoadExternalTileset changes this to
  // the tileset file's own folder.
  std::string tilesetFolder = levelFolder;
  if (tileset.isMember("source") && !LoadExternalTileset(tileset, tilesetFolder))
    return;
  if (!PositiveWhole(tileset["columns"]) || !PositiveWhole(tileset["tilecount"]))
  {
    tilesetFault = "its \"columns\" and \"tilecount\" must be whole numbers above 0";
    return;
  }
  if (!tileset["image"].isString() || tileset["image"].asString().empty())
  {
    tilesetFault = "it has no \"image\" (a tileset of separate images can not be drawn)";
    return;
  }
  tileset["image"] = ResolveImage(tileset["image"].asString(), tilesetFolder);
  tileCount = tileset["tilecount"].asUInt();
  // A faulty start is not fatal: firstTile keeps its default of 1 and the tileset is still used.
  if (tileset.isMember("firstgid") && !PositiveWhole(tileset["firstgid"]))
    Report("the first tileset's \"firstgid\" must be a whole number above 0; it counts as 1");
  else if (tileset.isMember("firstgid"))
    firstTile = tileset["firstgid"].asUInt();
  // The tile layers are renumbered from 1 as they are read, so the rest of the engine counts from 1.
  tileset["firstgid"] = 1;
  root["tilesets"][0] = tileset;
}

// Merges the named file into the tileset and points tilesetFolder at that file's folder. On false
// both arguments are unchanged and tilesetFault says why.
bool LevelFile::LoadExternalTileset(Json::Value& tileset, std::string& tilesetFolder)
{
  if (!tileset["source"].isString())
  {
    tilesetFault = "its \"source\" is not a file name";
    return false;
  }
  const std::string path = JoinPath(levelFolder, tileset["source"].asString());
  std::string text;
  // The text is read here to tell a file that can not be opened from one that can not be parsed,
  // and to recognise XML. ReadJsonFile then reads the file again by its path.
  if (!ReadTextFile(path, text))
  {
    tilesetFault = "its file " + path + " can not be opened";
    return false;
  }
  // Tested before parsing, so that an XML tileset gets advice on exporting it instead of a plain
  // JSON error.
  if (LooksLikeXml(path, text))
  {
    tilesetFault = "its file " + path + " is in the editor's XML format; export the tileset as JSON (.tsj or .json)";
    return false;
  }
  Json::Value loaded;
  if (!ReadJsonFile(path, loaded))
  {
    tilesetFault = "its file " + path + " is not valid JSON";
    return false;
  }
  if (!loaded.isObject())
  {
    tilesetFault = "its file " + path + " does not hold a JSON object";
    return false;
  }
  // The map's own keys ("firstgid") stay; the file supplies the rest.
  for (const std::string& key : loaded.getMemberNames())
    tileset[key] = loaded[key];
  // With the reference gone, the rest of ReadTileset treats the result like an inline tileset.
  tileset.removeMember("source");
  tilesetFolder = std::filesystem::path(path).parent_path().generic_string();
  return true;
}

// Tries the path as given, then from the tileset's folder, then from the level's. If none exists
// the path comes back as written and no fault is raised here. An image "../pictures/a.png" named
// in "Resources/tilesets" is looked up as "Resources/pictures/a.png".
std::string LevelFile::ResolveImage(const std::string& image, const std::string& tilesetFolder) const
{
  if (Exists(image))
    return image;
  // The editor writes the image relative to the file that names it.
  for (const std::string& folder : {tilesetFolder, levelFolder})
  {
    const std::string candidate = JoinPath(folder, image);
    if (Exists(candidate))
      return candidate;
  }
  return image;
}

void LevelFile::ReadLayers(Json::Value& root)
{
  Json::Value layers;
  // Swapping takes the layers out without copying their tile data. The flat array then replaces
  // them, so "layers" is an array even when the file had none.
  layers.swap(root["layers"]);
  Json::Value flat(Json::arrayValue);
  if (layers.isArray() || layers.isObject())
    AddLayers(layers, flat, false);
  else if (!layers.isNull())
    Report("\"layers\" must be an array; no layers are loaded");
  root["layers"] = std::move(flat);
}

bool LevelFile::ReadVisible(const Json::Value& layer, const std::string& name) const
{
  // An absent value reads as null, which means shown and is not worth a report.
  const Json::Value& visible = layer["visible"];
  if (visible.isBool())
    return visible.asBool();
  if (!visible.isNull())
    Report(LayerName(name) + " has a \"visible\" that is not true or false; the layer is shown");
  return true;
}

// A hidden tile layer is not drawn but is otherwise kept: a solid one still blocks, since solidity comes
// from the layer's name, not from what the editor shows. A hidden object layer keeps its objects: designers
// hide layers in the editor to work on the others, and the editor itself only hides them from view.
void LevelFile::AddLayers(Json::Value& layers, Json::Value& flat, bool insideHiddenGroup)
{
  // Goes depth first and appends as it goes, so a group's children take the group's place: A,
  // group(B, C), D becomes A, B, C, D, and the order of the layers survives the flattening.
  for (Json::Value& element : layers)
  {
    if (!element.isObject())
    {
      Report("a layer is not a JSON object; it is skipped");
      continue;
    }
    // Moving leaves the source element empty, so the incoming tree is used up by this walk and can
    // not be read again.
    Json::Value layer = std::move(element);
    const std::string name = layer["name"].isString() ? layer["name"].asString() : "";
    const std::string type = layer["type"].isString() ? layer["type"].asString() : "";
    // Written back so that each kept layer has text here, even where the file had a number or
    // nothing.
    layer["name"] = name;
    layer["type"] = type;
    // Read even inside a hidden group, so a faulty value is reported wherever it is.
    const bool visible = ReadVisible(layer, name) && !insideHiddenGroup;
    layer["visible"] = visible;
    if (type == "group")
    {
      // The children receive this group's combined visibility, so one hidden group hides
      // everything below it at any depth.
      Json::Value& children = layer["layers"];
      if (children.isArray() || children.isObject())
        AddLayers(children, flat, !visible);
      else if (!children.isNull())
        Report("group " + LayerName(name) + " has a \"layers\" that is not an array; it is skipped");
      continue;
    }
    if (type == "tilelayer")
    {
      if (ReadTileLayer(layer, name))
        flat.append(std::move(layer));
      continue;
    }
    // Layers of the other types pass through with their contents untouched; only this name has its
    // entries checked.
    if (name == "Archetypes")
      ReadArchetypeEntries(layer);
    flat.append(std::move(layer));
  }
}

// Returns false when the layer must be left out, with the reason already reported. The checks run
// from cheap to costly, and the layer's data is replaced only after all of them have passed.
bool LevelFile::ReadTileLayer(Json::Value& layer, const std::string& name)
{
  if (infinite || layer.isMember("chunks"))
  {
    Report(LayerName(name) + " belongs to an infinite map (its tiles are in \"chunks\"); only fixed-size maps "
           "can be loaded, so the layer is skipped");
    return false;
  }
  if (!tilesetFault.empty())
  {
    // The fault belongs to the whole map, so it is reported for the first tile layer only, though
    // each one is skipped.
    if (!tilesetFaultReported)
      Report("the tileset can not be used: " + tilesetFault + "; the tile layers are skipped");
    tilesetFaultReported = true;
    return false;
  }
  if (!layer["width"].isUInt() || !layer["height"].isUInt())
  {
    Report(LayerName(name) + " needs whole, non-negative \"width\" and \"height\"; the layer is skipped");
    return false;
  }
  if (!NumberOrAbsent(layer, "x") || !NumberOrAbsent(layer, "y"))
  {
    Report(LayerName(name) + " has an \"x\" or \"y\" that is not a number; the layer is skipped");
    return false;
  }
  // Widened to 64 bits so the product can not wrap: 65536 x 65536 is 4294967296, which would be 0
  // in 32 bits and slip under the budget.
  const std::uint64_t width = layer["width"].asUInt();
  const std::uint64_t height = layer["height"].asUInt();
  // The tile map sizes its grid from each side alone (a row of "width" cells is made even when there are no
  // rows), so an empty side counts as 1: a layer of 0 x 4294967295 tiles costs four billion empty rows.
  const std::uint64_t cost = std::max<std::uint64_t>(width, 1) * std::max<std::uint64_t>(height, 1);
  // A 1024 x 1024 layer uses up the whole budget; after it even a 0 x 0 layer, which costs 1, is
  // refused.
  if (cost > tilesLeft)
  {
    Report(LayerName(name) + " is " + std::to_string(width) + " x " + std::to_string(height) + " tiles, more than the " +
           std::to_string(tilesLeft) + " left of the " + std::to_string(MaxLevelTiles) +
           " a level may hold; the layer is skipped");
    return false;
  }
  std::vector<std::uint32_t> numbers;
  // The budget check above bounds the product to 1048576, so it fits a size_t and the byte count
  // of four times that can not overflow in the decoders.
  if (!DecodeData(layer, name, static_cast<std::size_t>(width * height), numbers))
    return false;
  ClearUnusableTiles(numbers, name);
  // Charged only after decoding succeeded, so a layer that is skipped takes nothing from the ones
  // after it.
  tilesLeft -= cost;

  Json::Value data(Json::arrayValue);
  for (std::uint32_t number : numbers)
    data.append(Json::UInt(number));
  // Moved, not copied: the tile arrays are by far the largest values of a level.
  layer["data"] = std::move(data);
  // The data is now a plain array, so keys that describe another storage form would mislead a
  // reader.
  layer.removeMember("encoding");
  layer.removeMember("compression");
  return true;
}

// On true, numbers holds exactly the requested count of raw tile numbers, flip bits included. On
// false a fault has been reported and numbers may be partly filled, so it must not be used.
bool LevelFile::DecodeData(const Json::Value& layer, const std::string& name, std::size_t tiles,
                           std::vector<std::uint32_t>& numbers)
{
  const Json::Value& encoding = layer["encoding"];
  if (encoding.isString() && encoding.asString() == "base64")
    return DecodeBase64Data(layer, name, tiles, numbers);
  // An absent encoding means the same as "csv": in both cases the data is a JSON array of numbers.
  if (!encoding.isNull() && !(encoding.isString() && encoding.asString() == "csv"))
  {
    Report(LayerName(name) + " has an unknown \"encoding\" (only \"csv\" and \"base64\" are written by the "
           "editor); the layer is skipped");
    return false;
  }
  const Json::Value& data = layer["data"];
  if (!data.isArray())
  {
    Report(LayerName(name) + " has no \"data\" array of tile numbers; the layer is skipped");
    return false;
  }
  if (data.size() != tiles)
  {
    Report(LayerName(name) + " has " + std::to_string(data.size()) + " tile numbers, but width x height is " +
           std::to_string(tiles) + "; the layer is skipped");
    return false;
  }
  numbers.resize(tiles);
  for (Json::ArrayIndex index = 0; index < data.size(); ++index)
  {
    if (!StoredTileNumber(data[index], numbers[index]))
    {
      Report(LayerName(name) + ": entry " + std::to_string(index) + " of \"data\" is not a tile number; the layer "
             "is skipped");
      return false;
    }
  }
  return true;
}

// Goes from base64 text to bytes, inflates them if a compression is named, then joins each four
// bytes into one tile number.
bool LevelFile::DecodeBase64Data(const Json::Value& layer, const std::string& name, std::size_t tiles,
                                 std::vector<std::uint32_t>& numbers)
{
  const Json::Value& data = layer["data"];
  std::vector<unsigned char> bytes;
  if (!data.isString() || !DecodeBase64(data.asString(), bytes))
  {
    Report(LayerName(name) + " has \"encoding\" \"base64\" but its \"data\" is not a base64 string; the layer is "
           "skipped");
    return false;
  }
  const Json::Value& compression = layer["compression"];
  // An absent compression and an empty name both end up as "", which takes the bytes as they are.
  const std::string method = compression.isString() ? compression.asString() : "";
  if (!compression.isNull() && !compression.isString())
  {
    Report(LayerName(name) + " has a \"compression\" that is not a name; the layer is skipped");
    return false;
  }
  if (method == "zstd")
  {
    Report(LayerName(name) + " is compressed with zstd, which the engine can not read; save the map with zlib, "
           "gzip or no compression; the layer is skipped");
    return false;
  }
  if (method == "zlib" || method == "gzip")
  {
    std::vector<unsigned char> inflated;
    std::string fault;
    if (!Inflate(bytes, method == "gzip" ? Compression::Gzip : Compression::Zlib, tiles * 4, inflated, fault))
    {
      Report(LayerName(name) + ": " + fault + "; the layer is skipped");
      return false;
    }
    bytes.swap(inflated);
  }
  else if (!method.empty())
  {
    Report(LayerName(name) + " has the unknown compression " + Quoted(method) + "; the layer is skipped");
    return false;
  }
  // Checked for compressed and plain data alike, because the loop below reads four bytes a tile
  // without any test of its own.
  if (bytes.size() != tiles * 4)
  {
    Report(LayerName(name) + " holds " + std::to_string(bytes.size()) + " bytes of tile data, but width x height "
           "needs " + std::to_string(tiles * 4) + " (4 a tile); the layer is skipped");
    return false;
  }
  numbers.resize(tiles);
  for (std::size_t index = 0; index < tiles; ++index)
  {
    const unsigned char* stored = &bytes[index * 4];
    // Lowest byte first, whatever the machine's own byte order: 5, 0, 0, 128 gives 2147483653,
    // tile 5 with the top bit set. Each byte is widened before its shift because 128 << 24 does
    // not fit a signed int.
    numbers[index] = static_cast<std::uint32_t>(stored[0]) | static_cast<std::uint32_t>(stored[1]) << 8 |
                     static_cast<std::uint32_t>(stored[2]) << 16 | static_cast<std::uint32_t>(stored[3]) << 24;
  }
  return true;
}

// Renumbers the tiles in place so the first tileset starts at 1. With firstgid 17 and 64 tiles, 17
// becomes 1 and 80 becomes 64, while 16 and 81 are cleared. The faults are counted and reported
// after the loop, one line for each kind instead of one for each cell.
void LevelFile::ClearUnusableTiles(std::vector<std::uint32_t>& numbers, const std::string& name)
{
  std::size_t otherTileset = 0;
  std::size_t below = 0;
  std::uint64_t firstBelow = 0;
  std::size_t beyond = 0;
  std::uint64_t firstBeyond = 0;
  for (std::uint32_t& number : numbers)
  {
    const TileNumber stored(number);
    const std::uint64_t tile = static_cast<std::uint64_t>(stored.tile);
    if (tile == 0)
      continue;
    // Tested first, or these tiles would be reported as beyond the first tileset's range.
    if (secondTilesetStart > 0 && tile >= secondTilesetStart)
    {
      ++otherTileset;
    }
    else if (tile < firstTile)
    {
      // Remembers the first such number in cell order, which need not be the smallest.
      if (below++ == 0)
        firstBelow = tile;
    }
    else if (tile - firstTile >= tileCount)
    {
      if (beyond++ == 0)
        firstBeyond = tile;
    }
    else
    {
      // Cell tile − firstgid of the tileset, which the engine numbers from 1.
      number = static_cast<std::uint32_t>(tile - firstTile + 1) | stored.flags;
      continue;
    }
    // Reached only by the three faulty cases, as a good tile has already continued. The flip bits
    // go too, leaving a plain empty cell.
    number = 0;
  }
  if (otherTileset > 0)
    Report(LayerName(name) + " uses " + std::to_string(otherTileset) + " tiles of a second tileset; only the first "
           "tileset is drawn, so those cells are left empty");
  if (below > 0)
    Report(LayerName(name) + " has " + std::to_string(below) + " tile numbers below the tileset's \"firstgid\" " +
           std::to_string(firstTile) + " (the first is " + std::to_string(firstBelow) +
           "); those cells are left empty");
  if (beyond > 0)
    Report(LayerName(name) + " has " + std::to_string(beyond) + " tile numbers beyond the tileset's " +
           std::to_string(tileCount) + " tiles" +
           (firstTile == 1 ? std::string() : ", numbered from " + std::to_string(firstTile)) +
           " (the first is " + std::to_string(firstBeyond) + "); those cells are left empty");
}

// Keeps the entries that name an archetype and have usable positions, in their file order. The
// layer's "objects" ends up as an array on every path, empty if need be.
void LevelFile::ReadArchetypeEntries(Json::Value& layer)
{
  const Json::Value objects = layer["objects"];
  Json::Value kept(Json::arrayValue);
  if (!objects.isArray())
  {
    if (!objects.isNull())
      Report("the \"Archetypes\" layer's \"objects\" is not an array; no archetypes are placed");
    layer["objects"] = kept;
    return;
  }
  for (Json::ArrayIndex index = 0; index < objects.size(); ++index)
  {
    Json::Value entry = objects[index];
    // The index counts from 0 through the file's own array, skipped entries included, so it points
    // at the entry as written.
    const std::string place = "object " + std::to_string(index) + " of the \"Archetypes\" layer";
    if (!entry.isObject())
    {
      Report(place + " is not a JSON object; it is skipped");
      continue;
    }
    // Newer versions of the editor write the object's class in "class" and leave "type" out.
    std::string archetype = entry["type"].isString() ? entry["type"].asString() : "";
    // "type" wins when both are filled in; an empty "type" falls back to "class" just as an absent
    // one does.
    if (archetype.empty() && entry["class"].isString())
      archetype = entry["class"].asString();
    if (archetype.empty())
    {
      Report(place + " names no archetype in \"type\" or \"class\"; it is skipped");
      continue;
    }
    if (!NumberOrAbsent(entry, "x") || !NumberOrAbsent(entry, "y"))
    {
      Report(place + " (" + Quoted(archetype) + ") has an \"x\" or \"y\" that is not a number; it is skipped");
      continue;
    }
    entry["type"] = archetype;
    kept.append(entry);
  }
  // Tested after the loop so that faults in single entries are still reported, and a layer with
  // nothing to place causes no complaint about the tile width.
  if (!tileWidthUsable && !kept.empty())
  {
    Report("the map's \"tilewidth\" must be a whole number above 0 to place objects; the " +
           std::to_string(kept.size()) + " archetype placements are skipped");
    kept = Json::Value(Json::arrayValue);
  }
  layer["objects"] = kept;
}
