#include "graphics/TileMap.h"

void TileMap::Draw(const glm::mat4&) {}
