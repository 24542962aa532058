#pragma once

#include "spaces/SpaceID.h"

#include <glm/glm.hpp>
#include <string>

class Object;
class ObjectManager;

// What the status components do to the HUD's objects: swap a pip's picture, tint a sprite, and reach the
// HUD space's objects only while that space lives.
namespace StatusDisplay
{
constexpr const char* UnlitPip = "Resources/Visual/HUD/Nothing.png";
constexpr const char* FullPip = "Resources/Visual/HUD/FullPip.png";
constexpr const char* MediumPip = "Resources/Visual/HUD/medpip.png";
constexpr const char* SmallPip = "Resources/Visual/HUD/smallpip.png";

// Shows the picture at path on the object's sprite. An object without a textured sprite (its picture
// did not load) is left as it is.
void ShowPicture(Object* object, const std::string& path);
// The first `lit` pips of [first, last) show the lit picture, the others the unlit one.
void LightPips(Object* const* first, Object* const* last, int lit, const std::string& litPicture);
void Tint(Object* object, const glm::vec4& color);
// The objects of the HUD space, or null when there is no such space (not made yet, or already gone).
ObjectManager* HudObjects(SpaceID hud);
// The live HUD object of that name, or null.
Object* FindHudObject(SpaceID hud, const std::string& name);
}
