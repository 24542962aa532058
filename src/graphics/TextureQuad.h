#pragma once

// The textured unit square's four corners: x, y, z, u, v each, with v = 1 along the top edge, in the
// order QuadIndices names them. The shared quad and the sprite batch build their vertices from it.
inline constexpr float TextureQuad[4][5] = {
  {-0.5f, 0.5f, 0.0f, 0.0f, 1.0f},
  {0.5f, 0.5f, 0.0f, 1.0f, 1.0f},
  {-0.5f, -0.5f, 0.0f, 0.0f, 0.0f},
  {0.5f, -0.5f, 0.0f, 1.0f, 0.0f},
};
