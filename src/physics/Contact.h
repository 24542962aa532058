#pragma once

#include <glm/glm.hpp>

class Object;

// One overlap found by a collision pass, as seen from the collider that holds it.
struct Contact
{
  Object* other = nullptr;       // not owned; the tile map's "Tile" object for tile contacts
  glm::vec2 normal{0.0f, 0.0f};
  glm::vec2 point{0.0f, 0.0f};   // world units; the local outline point for tile contacts
  float depth = 0.0f;            // overlap depth; the signed push distance for tile contacts
};
