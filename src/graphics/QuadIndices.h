#pragma once

#include <GL/glew.h>

// Both triangles of every quad: (0, 1, 2) and (1, 2, 3).
inline constexpr GLuint QuadIndices[6] = {0, 1, 2, 1, 2, 3};
