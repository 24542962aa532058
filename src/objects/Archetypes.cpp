#include "objects/Archetypes.h"

#include "core/Error.h"
#include "graphics/PictureDecoder.h"
#include "graphics/ShaderPool.h"
#include "graphics/SpriteRegistry.h"
#include "graphics/TextureCache.h"
#include "objects/ComponentRegistry.h"
#include "objects/JsonFile.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/ComponentFields.h"

#include <algorithm>
#include <filesystem>
#include <future>
#include <iostream>
#include <stdexcept>
#include <vector>

namespace
{
const char* const ArchetypeFolder = "Resources/archetypes/";

std::map<std::string, Json::Value>& ArchetypeMap()
{
  static std::map<std::string, Json::Value> archetypes;
  return archetypes;
}

// The archetypes being made, outermost first. A component that makes objects as it starts (a boat its
// cursor, a turret its base) may name the archetype it belongs to; making that one again inside itself
// would never end.
std::vector<std::string>& ArchetypesInMaking()
{
  static std::vector<std::string> names;
  return names;
}

// Holds an archetype's name among those being made for as long as it lives, whatever leaves the making.
class Making
{
public:
  explicit Making(const std::string& name) { ArchetypesInMaking().push_back(name); }
  ~Making() { ArchetypesInMaking().pop_back(); }
  Making(const Making&) = delete;
  Making& operator=(const Making&) = delete;
};

bool IsObjectKey(const std::string& key)
{
  return key == "Name" || key == "Sprite" || key == "Transform";
}

// JsonCpp's removeMember(std::string) stops at the first NUL of the key; a key "Collider\0x" would take
// the valid "Collider" with it and leave itself behind. The key's whole length is passed instead.
void RemoveKey(Json::Value& body, const std::string& key)
{
  body.removeMember(key.data(), key.data() + key.size(), nullptr);
}

void ReportFile(const std::string& path, const std::string& fault)
{
  std::cout << "Archetype file " << path << ": " << fault << std::endl;
}

// Builds the one component once, so that a fault in its values is found at load time, not in play.
std::string TryReader(const std::string& key, const Json::Value& value)
{
  try
  {
    Component* built = ComponentRegistry::GetReader(key)(value);
    if (!built)
      return "the component \"" + key + "\" could not be built from its values";
    delete built;
    return "";
  }
  catch (const std::out_of_range&)
  {
    return "\"" + key + "\" is not a known component";
  }
  catch (const Json::Exception& error)
  {
    return "the values of the component \"" + key + "\" have the wrong type (" + error.what() + ")";
  }
  catch (const Error& error)
  {
    std::cout << error;
    return "the component \"" + key + "\" could not be built";
  }
}

// A file read before its turn comes: its content, or the fault to report in its place.
struct ReadFile
{
  bool parsed = false;
  Json::Value root;
  std::string fault;
};

void AddOnce(std::vector<std::string>& paths, const std::string& path)
{
  if (std::find(paths.begin(), paths.end(), path) == paths.end())
    paths.push_back(path);
}

// The picture an archetype's sprite shows; empty when it shows none.
std::string SpritePicture(const Json::Value& body)
{
  if (!body.isObject())
    return "";
  const Json::Value& sprite = body["Sprite"];
  return sprite.isObject() && sprite["texture"].isString() ? sprite["texture"].asString() : "";
}

// The pictures the components of these archetypes name under "texture", each once: building the
// components to check them loads these (a sprite's picture waits for the first object made).
std::vector<std::string> ComponentPictures(const std::vector<ReadFile>& files)
{
  std::vector<std::string> paths;
  for (const ReadFile& file : files)
  {
    if (!file.parsed || !file.root.isObject() || file.root.empty())
      continue;
    const Json::Value& body = file.root[file.root.getMemberNames().front()];
    if (!body.isObject())
      continue;
    for (const std::string& key : body.getMemberNames())
    {
      const Json::Value& component = body[key];
      if (!IsObjectKey(key) && component.isObject() && component["texture"].isString())
        AddOnce(paths, component["texture"].asString());
    }
  }
  return paths;
}

// The pictures the sprites of the archetypes named show, each once.
std::vector<std::string> SpritePicturesOf(const std::vector<ReadFile>& files, const std::vector<std::string>& names)
{
  std::vector<std::string> paths;
  for (const ReadFile& file : files)
  {
    if (!file.parsed || !file.root.isObject() || file.root.empty())
      continue;
    const std::string name = file.root.getMemberNames().front();
    const std::string picture = SpritePicture(file.root[name]);
    if (!picture.empty() && std::find(names.begin(), names.end(), name) != names.end())
      AddOnce(paths, picture);
  }
  return paths;
}

// A folder's archetype files, in name order, read before any is checked so that the pictures checking
// loads decode side by side: each file's content or fault, and the pictures they name.
struct FolderRead
{
  std::string folder;
  // Why the folder could not be listed; empty when it was.
  std::string listFault;
  std::vector<std::string> paths;
  std::vector<ReadFile> files;
  std::vector<std::string> pictures;
  // The pictures decoded, when they were read ahead.
  std::vector<TextureImage> images;
};

// Prints nothing and needs no window, so it may run on any thread.
FolderRead ReadFolder(const std::string& folder)
{
  FolderRead read;
  read.folder = folder;
  std::error_code fault;
  std::filesystem::directory_iterator entry(folder, fault);
  if (fault)
  {
    read.listFault = fault.message();
    return read;
  }
  std::vector<std::string> names;
  for (; entry != std::filesystem::directory_iterator(); entry.increment(fault))
  {
    if (fault)
      break;
    names.push_back(entry->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names)
    if (name.find(".archetype") != std::string::npos)
      read.paths.push_back(folder + name);
  read.files.resize(read.paths.size());
  for (std::size_t index = 0; index < read.paths.size(); ++index)
    read.files[index].parsed = ReadJsonFileQuietly(read.paths[index], read.files[index].root, read.files[index].fault);
  read.pictures = ComponentPictures(read.files);
  return read;
}

// The folder being read ahead, if any; the next LoadArchetypes takes it.
std::future<FolderRead>& ReadAhead()
{
  static std::future<FolderRead> pending;
  return pending;
}

void LoadArchetypeFile(const std::string& path, ReadFile file)
{
  if (!file.parsed)
  {
    std::cout << file.fault << std::flush;
    return;
  }
  Json::Value& root = file.root;
  if (!root.isObject() || root.empty())
  {
    ReportFile(path, "the root must be a JSON object holding the archetype under its name; the file is skipped");
    return;
  }
  const std::string name = root.getMemberNames().front();
  // A copy of a file whose name inside was not changed would otherwise be ignored without a word.
  if (ArchetypeMap().count(name) != 0)
  {
    ReportFile(path, "the archetype \"" + name + "\" is defined by an earlier file already; this one is ignored");
    return;
  }
  std::cout << "Making new archetype object named: " << name << std::endl;
  Json::Value& body = root[name];
  if (!body.isObject())
  {
    ReportFile(path, "the archetype \"" + name + "\" must be a JSON object of components; the file is skipped");
    return;
  }
  const std::string shapeFault = FindDescriptionFault(body);
  if (!shapeFault.empty())
  {
    ReportFile(path, shapeFault + "; the file is skipped");
    return;
  }
  for (const std::string& fault : DropMistypedValues(body))
    ReportFile(path, fault);
  std::string key;
  for (std::string fault = FindComponentFault(body, key); !fault.empty(); fault = FindComponentFault(body, key))
  {
    ReportFile(path, fault + "; it is left out of \"" + name + "\"");
    RemoveKey(body, key);
  }

  const std::vector<std::string> keys = body.getMemberNames();
  for (const std::string& current : keys)
  {
    std::cout << "Adding component: " << current << " to archetype object: " << name << std::endl;
    try
    {
      CheckDependencies(body);
      ValidateComponents(body);
    }
    catch (const DependencyError& error)
    {
      std::cout << "Component: " << current << " missing dependency: " << error.Missing() << std::endl;
      RemoveKey(body, current);
    }
  }
  ArchetypeMap().emplace(name, root);
}

// A "Transform" number may be absent (it reads as 0) but not of another type.
bool NumberOrAbsent(const Json::Value& holder, const char* key)
{
  return !holder.isMember(key) || holder[key].isNumeric();
}
}

void LoadArchetypes()
{
  LoadArchetypes(ArchetypeFolder);
}

void LoadArchetypes(const std::string& folder)
{
  FolderRead read;
  if (ReadAhead().valid())
    read = ReadAhead().get();
  if (read.folder == folder)
    KeepDecoded(read.pictures, std::move(read.images));
  else
  {
    read = ReadFolder(folder);
    DecodeAhead(read.pictures);
  }
  if (!read.listFault.empty())
  {
    std::cout << "Could not list the archetype folder " << folder << ": " << read.listFault << std::endl;
    return;
  }
  for (std::size_t index = 0; index < read.paths.size(); ++index)
    LoadArchetypeFile(read.paths[index], std::move(read.files[index]));
}

void ReadArchetypesAhead(const std::vector<std::string>& shownFirst)
{
  ReadArchetypesAhead(ArchetypeFolder, shownFirst);
}

void ReadArchetypesAhead(const std::string& folder, const std::vector<std::string>& shownFirst)
{
  ReadAhead() = std::async(std::launch::async, [folder, shownFirst] {
    FolderRead read = ReadFolder(folder);
    for (const std::string& picture : SpritePicturesOf(read.files, shownFirst))
      AddOnce(read.pictures, picture);
    // No window says yet how large a texture may be; a picture the window turns out to refuse is dropped
    // when the archetypes load, and decoded (and refused) in its turn.
    read.images = DecodePictures(read.pictures, TextureImage::FallbackMaxSide);
    return read;
  });
}

std::vector<std::string> SpritePictures()
{
  std::vector<std::string> paths;
  for (const auto& [name, root] : ArchetypeMap())
  {
    const std::string picture = SpritePicture(root[name]);
    if (!picture.empty())
      AddOnce(paths, picture);
  }
  return paths;
}

void ClearArchetypes()
{
  ArchetypeMap().clear();
}

const std::map<std::string, Json::Value>& Archetypes()
{
  return ArchetypeMap();
}

std::string FindDescriptionFault(const Json::Value& body)
{
  if (!body.isObject())
    return "the description is not a JSON object";
  if (body.isMember("Name") && !body["Name"].isString())
    return "\"Name\" must be a string";
  if (body.isMember("Sprite") && !(body["Sprite"].isObject() && body["Sprite"]["texture"].isString()))
    return "\"Sprite\" must be an object with a \"texture\" string";
  if (body.isMember("Transform"))
  {
    const Json::Value& transform = body["Transform"];
    if (!transform.isObject())
      return "\"Transform\" must be an object";
    for (const char* key : {"scaleX", "scaleY", "x", "y", "z"})
      if (!NumberOrAbsent(transform, key))
        return std::string("the \"Transform\" value \"") + key + "\" must be a number";
  }
  return "";
}

std::string FindComponentFault(const Json::Value& body, std::string& key)
{
  for (const std::string& name : body.getMemberNames())
  {
    if (IsObjectKey(name))
      continue;
    const std::string fault = TryReader(name, body[name]);
    if (!fault.empty())
    {
      key = name;
      return fault;
    }
  }
  return "";
}

std::vector<std::string> DropMistypedValues(Json::Value& body)
{
  std::vector<std::string> faults;
  if (!body.isObject())
    return faults;
  for (const std::string& key : body.getMemberNames())
  {
    if (IsObjectKey(key))
      continue;
    ComponentFields::FieldFaults found;
    Component* built = nullptr;
    try
    {
      built = ComponentRegistry::GetReader(key)(body[key]);
    }
    catch (...)
    {
    }
    // A component that does not build at all is left out, which FindComponentFault reports.
    if (!built)
      continue;
    delete built;
    for (const ComponentFields::FieldFault& fault : found.Found())
    {
      faults.push_back("the component \"" + key + "\": " + fault.text);
      if (fault.key.empty())
        body[key] = Json::Value();
      else
        RemoveKey(body[key], fault.key);
    }
  }
  return faults;
}

Object* MakeObject(ObjectManager& manager, const std::string& archetypeName)
{
  std::cout << "Making object from archetype: " << archetypeName << std::endl;
  auto found = ArchetypeMap().find(archetypeName);
  if (found != ArchetypeMap().end())
  {
    const std::vector<std::string>& inMaking = ArchetypesInMaking();
    if (std::find(inMaking.begin(), inMaking.end(), archetypeName) != inMaking.end())
    {
      Error error("Archetypes", "MakeObject");
      error.Add("The archetype \"" + archetypeName + "\" makes itself as it starts; the inner one is not made.");
      std::cout << error;
      return nullptr;
    }
    const Making making(archetypeName);
    const Json::Value& root = found->second;
    const std::string first = root.getMemberNames().front();
    try
    {
      return CreateObjectFromJson(manager, root[first], first);
    }
    catch (const std::out_of_range&)
    {
    }
    catch (const Error& error)
    {
      // A component that refuses to start (a missing partner, say) costs this object, not the caller.
      std::cout << error;
      return nullptr;
    }
  }
  std::cout << "Error - archetype: " << archetypeName << "not found" << std::endl;
  return nullptr;
}

Object* MakeObject(ObjectManager& manager, float x, float y, float z, const std::string& archetypeName)
{
  Object* object = MakeObject(manager, archetypeName);
  if (object)
    PlaceObject(*object, x, y, z);
  return object;
}

void PlaceObject(Object& object, float x, float y, float z)
{
  Transform& transform = object.transform;
  transform.position = glm::vec3(x, y, z);
  // Written straight into the cached matrix too, so an object that is never rebuilt still draws in place.
  transform.matrix[3][0] = x;
  transform.matrix[3][1] = y;
  transform.matrix[3][2] = z;
  transform.changed = true;
  transform.MarkChildrenDirty();
}

Object* CreateObjectFromJson(ObjectManager& manager, const Json::Value& body, const std::string& name)
{
  Object* object = manager.AddObject(name);
  try
  {
    for (const std::string& key : body.getMemberNames())
    {
      if (key == "Name")
        continue;
      if (key == "Sprite")
      {
        // A texture that does not load has been reported by the cache; the object then goes without a sprite.
        if (Texture* texture = GetTexture(body[key]["texture"].asString()))
          object->SetSprite(CreateTextureSprite(ShaderPool::textureShader, texture));
      }
      else if (key == "Transform")
      {
        const Json::Value& transform = body[key];
        object->transform.scale = glm::vec3(transform["scaleX"].asFloat(), transform["scaleY"].asFloat(), 0.0f);
        object->transform.changed = true;
        object->transform.matrixValid = false;
        object->transform.MarkChildrenDirty();
      }
      else if (Component* component = ComponentRegistry::GetReader(key)(body[key]))
      {
        // A reader refuses values it can not use (and says so); the object then goes without it.
        object->AddComponent(component);
      }
    }
    object->Initialize();
  }
  catch (...)
  {
    manager.Destroy(object);
    throw;
  }
  return object;
}

void CheckDependencies(const Json::Value& body)
{
  if (!body.isObject())
    return;
  for (const std::string& key : body.getMemberNames())
  {
    if (IsObjectKey(key))
      continue;
    for (const std::string& dependency : ComponentRegistry::GetDependencies(key))
      if (!body.isMember(dependency))
        throw DependencyError(dependency);
  }
}

void ValidateComponents(const Json::Value& body)
{
  if (!body.isObject())
    return;
  for (const std::string& key : body.getMemberNames())
    if (!IsObjectKey(key))
      delete ComponentRegistry::GetReader(key)(body[key]);
}
