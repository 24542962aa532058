#pragma once

#include <json/json.h>
#include <map>
#include <string>
#include <vector>

class Object;
class ObjectManager;

// Reads every file of "Resources/archetypes/" whose name contains ".archetype" into the archetype map.
void LoadArchetypes();
// The same for another folder (its path ends with '/'); files are read in name order so that the
// first of two definitions of one name is the same on every machine.
void LoadArchetypes(const std::string& folder);
// Starts reading the archetype files and decoding the pictures they name on another thread, with the sprite
// pictures of the archetypes named in shownFirst (those the first screen makes objects of). None of it
// needs the window or prints, so the game does it while the window opens; the next LoadArchetypes of the
// same folder takes what was read (and reports its faults) instead of reading again.
void ReadArchetypesAhead(const std::vector<std::string>& shownFirst = {});
void ReadArchetypesAhead(const std::string& folder, const std::vector<std::string>& shownFirst = {});
// The pictures the loaded archetypes' sprites show, each once. Loading the archetypes does not need them;
// the first object made of each does.
std::vector<std::string> SpritePictures();
// Forgets every archetype (a fresh start for a test).
void ClearArchetypes();
// The archetype map: name → the whole parsed root of its file.
const std::map<std::string, Json::Value>& Archetypes();

// A new object of the archetype, or null (logged) when there is no such archetype.
Object* MakeObject(ObjectManager& manager, const std::string& archetypeName);
// The same, placed at (x, y, z) with its cached world matrix already translated.
Object* MakeObject(ObjectManager& manager, float x, float y, float z, const std::string& archetypeName);
// Builds an object from a description ("Name", "Sprite", "Transform" and component keys). If building
// fails part-way, the half-built object is destroyed and the exception goes on to the caller.
Object* CreateObjectFromJson(ObjectManager& manager, const Json::Value& body, const std::string& name);
// Places an object the way the placing form of MakeObject does.
void PlaceObject(Object& object, float x, float y, float z);

// Throws DependencyError naming the first required component the description lacks.
void CheckDependencies(const Json::Value& body);
// Builds every component of the description once and deletes it; an unknown name throws std::out_of_range.
// Readers make no sprites (a component makes its sprite when it is initialised on its object), so
// validating a description leaves nothing behind.
void ValidateComponents(const Json::Value& body);

// The first fault in the shape of a description ("Name", "Sprite", "Transform" of the wrong type) as a
// sentence, or an empty string.
std::string FindDescriptionFault(const Json::Value& body);
// Builds each component of the description once; the first one that fails (unknown name, values of the
// wrong type) is named in key and described in the result. An empty result: every component builds.
std::string FindComponentFault(const Json::Value& body, std::string& key);
// Builds each component of the description once and takes out the values its reader reports of the wrong
// type (they read as their defaults either way), so that the objects made of it do not report them again.
// Each fault comes back as a sentence, for the caller to report beside its file.
std::vector<std::string> DropMistypedValues(Json::Value& body);
