#include "graphics/TextureImage.h"

#include "objects/JsonFile.h"

#include <GL/glew.h>
#include <SDL2/SDL_video.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace
{
constexpr int Channels = 4;
constexpr std::size_t SignatureBytes = 8;
// Length, type and CRC around each chunk's data.
constexpr std::size_t ChunkFrameBytes = 12;

std::uint32_t BigEndian(const std::string& bytes, std::size_t at)
{
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// An empty image-data chunk is valid PNG and adds nothing, but stb_image copies it into its still-null
// buffer when it comes first (undefined behaviour); such chunks are taken out before decoding. The walk
// stops at the first chunk that does not fit the file and leaves the rest to the decoder.
void DropEmptyImageData(std::string& bytes)
{
  std::size_t at = SignatureBytes;
  while (at + ChunkFrameBytes <= bytes.size())
  {
    const std::uint32_t length = BigEndian(bytes, at);
    if (length == 0 && bytes.compare(at + 4, 4, "IDAT") == 0)
    {
      bytes.erase(at, ChunkFrameBytes);
      continue;
    }
    if (length > bytes.size() - at - ChunkFrameBytes)
      return;
    at += ChunkFrameBytes + length;
  }
}
}

TextureImage::Result TextureImage::Load(const std::string& path, int maxSide)
{
  std::string bytes;
  if (!ReadFileBytes(path, MaxFileBytes, bytes))
    return Result::Unreadable;
  DropEmptyImageData(bytes);
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  if (!stbi_info_from_memory(data, size, &width, &height, nullptr))
    return Result::Unreadable;
  if (width > maxSide || height > maxSide)
    return Result::TooLarge;
  pixels = {stbi_load_from_memory(data, size, &width, &height, nullptr, Channels), stbi_image_free};
  return pixels ? Result::Decoded : Result::Unreadable;
}

int MaxTextureSide()
{
  if (!SDL_GL_GetCurrentContext())
    return TextureImage::FallbackMaxSide;
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  return side > 0 ? side : TextureImage::FallbackMaxSide;
}
