#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A PNG file decoded to RGBA pixels, 8 bits a channel, the image's top row first, as a texture uploads it.
class TextureImage
{
public:
  enum class Result
  {
    Decoded,
    // Missing, not a plain file, larger than MaxFileBytes, or not a PNG that decodes.
    Unreadable,
    // The header claims a side longer than the limit; width and height hold the claim.
    TooLarge
  };

  // Far above any picture the game ships; what a file may decode to is bounded by the side limit.
  static constexpr std::uintmax_t MaxFileBytes = 64u << 20;
  // The longest side accepted when no OpenGL context can say what it holds.
  static constexpr int FallbackMaxSide = 8192;

  // The header is read first: a picture whose width or height is above maxSide is refused before any
  // pixel memory is set aside (a 59 KB file can claim 22000 x 22000 pixels, 2 GB decoded). Safe on any
  // thread, each with its own image.
  Result Load(const std::string& path, int maxSide);

  const unsigned char* Pixels() const { return pixels.get(); }

  // The chunk walk Load makes before decoding, up to the end chunk. Empty image-data chunks are valid PNG
  // and add nothing, but stb_image copies the first one into its still-null buffer (undefined behaviour),
  // so they are taken out of bytes, even the last one when the end of the file cuts off its CRC. False
  // when a chunk claims more bytes than the file holds: stb_image would first grow its buffer to the
  // claimed size, gigabytes for a few bytes of file.
  static bool TidyChunks(std::string& bytes);

  int width = 0;
  int height = 0;
  // What the last Load returned.
  Result result = Result::Unreadable;

private:
  Result Decode(const std::string& path, int maxSide);

  std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, nullptr};
};

// The longest texture side the current OpenGL context holds, or FallbackMaxSide when none is current.
int MaxTextureSide();
