#include "graphics/TextureImage.h"

#include "objects/JsonFile.h"

#include <GL/glew.h>
#include <SDL2/SDL_video.h>
#include <zlib.h>

#include <algorithm>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace
{
constexpr int Channels = 4;
constexpr std::size_t SignatureBytes = 8;
// Length, type and CRC around each chunk's data.
constexpr std::size_t ChunkFrameBytes = 12;
// Length and type: stb_image reads a chunk whose CRC the end of the file cuts off, as if the CRC were zero.
constexpr std::size_t ChunkHeadBytes = 8;

std::uint32_t BigEndian(const std::string& bytes, std::size_t at)
{
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

// The most the image data of a picture of this header may inflate to: its rows with their filter bytes,
// doubled to cover the seven smaller pictures of an interlaced one. stb_image grows its buffer for as
// long as the data inflates (up to 2 GB), so a stream that inflates to more is refused beforehand.
std::uint64_t ImageDataLimit(const std::string& bytes, int width, int height)
{
  // The header chunk comes first (stb_image has checked): bit depth and colour type follow the size.
  const unsigned depth = static_cast<unsigned char>(bytes[SignatureBytes + 16]);
  const unsigned colourType = static_cast<unsigned char>(bytes[SignatureBytes + 17]);
  const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * channels * depth + 7) / 8 + 1;
  return 2 * rowBytes * static_cast<std::uint64_t>(height) + 64;
}

// Inflates into a small scratch buffer only to count, stopping as soon as the count passes the limit.
bool InflatesWithin(const std::string& data, std::uint64_t limit)
{
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK)
    return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  unsigned char scratch[16384];
  std::uint64_t produced = 0;
  int result = Z_OK;
  while (result == Z_OK && produced <= limit)
  {
    stream.next_out = scratch;
    stream.avail_out = sizeof scratch;
    result = inflate(&stream, Z_NO_FLUSH);
    produced += sizeof scratch - stream.avail_out;
  }
  inflateEnd(&stream);
  // A damaged stream stops early; stb_image reports it.
  return produced <= limit;
}
}

bool TextureImage::TidyChunks(std::string& bytes, std::string& imageData)
{
  std::size_t at = SignatureBytes;
  while (at + ChunkHeadBytes <= bytes.size())
  {
    const std::uint32_t length = BigEndian(bytes, at);
    if (length > bytes.size() - at - ChunkHeadBytes)
      return false;
    const std::string type = bytes.substr(at + 4, 4);
    if (type == "IEND")
      return true;
    if (type == "IDAT" && length == 0)
    {
      bytes.erase(at, std::min(ChunkFrameBytes, bytes.size() - at));
      continue;
    }
    if (type == "IDAT")
      imageData.append(bytes, at + 8, length);
    at += ChunkFrameBytes + length;
  }
  return true;
}

TextureImage::Result TextureImage::Load(const std::string& path, int maxSide)
{
  std::string bytes;
  if (!ReadFileBytes(path, MaxFileBytes, bytes))
    return Result::Unreadable;
  std::string imageData;
  if (!TidyChunks(bytes, imageData))
    return Result::Unreadable;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  if (!stbi_info_from_memory(data, size, &width, &height, nullptr))
    return Result::Unreadable;
  if (width > maxSide || height > maxSide)
    return Result::TooLarge;
  if (!InflatesWithin(imageData, ImageDataLimit(bytes, width, height)))
    return Result::Unreadable;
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
