#pragma once

#include <glm/glm.hpp>

// The box in clip space (x and y, after the divide) that a unit quad, corners at ±0.5, spans when drawn
// through this matrix. False when a corner lies behind the eye, where the box says nothing.
bool QuadClipBox(const glm::mat4& matrix, glm::vec2& low, glm::vec2& high);

// Whether a unit quad drawn through this matrix lies wholly beside the window, where it gives no pixel.
bool QuadOutsideWindow(const glm::mat4& matrix);
