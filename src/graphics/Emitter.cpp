#include "graphics/Emitter.h"

void Emitter::Draw(const glm::mat4&) {}
