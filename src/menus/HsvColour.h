#pragma once

#include <glm/glm.hpp>

// The textbook conversion: hue in degrees (wrapped into 0 … 360), saturation and value in 0 … 1.
glm::vec3 HsvToRgb(float hueDegrees, float saturation, float value);
