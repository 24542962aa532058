#pragma once

#include <string>

class ObjectManager;

// Builds a menu screen from its layout file, a JSON object of two optional lists (each an array, or an
// object whose members are visited in name order):
//   "ArchetypeObjects": { "Archetype": name, "Position": [x, y, depth] } entries, made from archetypes;
//   "Objects": object descriptions ("Name", "Sprite", "Transform" with "scaleX", "scaleY" and the optional
//              place "x", "y", "z", and components), as a level's inline objects are written.
// A file that does not parse makes nothing; an entry that can not be made is reported with the file's
// name and left out. A MenuSystem without options is reported as an Error naming the file. True when the
// layout made a menu that takes input: a MenuSystem with options.
bool LoadMenuLayout(ObjectManager& objects, const std::string& path);
