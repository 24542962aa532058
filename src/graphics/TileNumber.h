#pragma once

#include <cstdint>
#include <glm/glm.hpp>

// A tile number as the tile-map editor stores it: the tile in the low bits, mirroring in the top four.
struct TileNumber
{
  static constexpr std::uint32_t FlipHorizontal = 0x80000000u;
  static constexpr std::uint32_t FlipVertical = 0x40000000u;
  static constexpr std::uint32_t FlipDiagonal = 0x20000000u;
  // Only meaningful on hexagonal maps; cleared and otherwise ignored.
  static constexpr std::uint32_t RotateHexagonal = 0x10000000u;
  static constexpr std::uint32_t FlagBits = 0xF0000000u;

  explicit TileNumber(std::uint32_t stored) : tile(static_cast<int>(stored & ~FlagBits)), flags(stored & FlagBits) {}

  // The tile's frame as it must be drawn, in the quad's own space: the editor mirrors across the
  // diagonal first, then horizontally, then vertically (all in image space, whose y grows downwards).
  glm::mat4 FlipMatrix() const;

  int tile;             // 0 = no tile; n ≥ 1 is frame n − 1 of the tileset
  std::uint32_t flags;  // the top bits as stored
};
