#include "graphics/TextureImage.h"

#include "objects/JsonFile.h"

#include <GL/glew.h>
#include <SDL2/SDL_video.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// What the image data of the picture decoding on a thread may inflate to. stb_image grows the buffer it
// inflates into for as long as the data inflates (up to 2 GB); this refuses any growth past the limit, and
// stb_image then fails as it does for a damaged file, having inflated no more than the limit.
struct InflateBudget
{
  std::uint64_t limit;
  // stb_image first gathers the image data chunks in a buffer of their own, bounded by the file's size.
  void* gathered = nullptr;
};

thread_local InflateBudget* budget = nullptr;

// Holds a picture's budget on its thread for as long as it decodes.
class BudgetInForce
{
public:
  explicit BudgetInForce(InflateBudget& held) { budget = &held; }
  ~BudgetInForce() { budget = nullptr; }
  BudgetInForce(const BudgetInForce&) = delete;
  BudgetInForce& operator=(const BudgetInForce&) = delete;
};

void* Grow(void* buffer, std::size_t bytes)
{
  // Only the gathering buffer starts from nothing; the inflate buffer starts at the expected size.
  const bool gathering = budget && (!buffer || buffer == budget->gathered);
  if (budget && !gathering && bytes > budget->limit)
    return nullptr;
  void* grown = std::realloc(buffer, bytes);
  if (gathering && grown)
    budget->gathered = grown;
  return grown;
}
}

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_MALLOC(bytes) std::malloc(bytes)
#define STBI_FREE(buffer) std::free(buffer)
#define STBI_REALLOC(buffer, bytes) Grow(buffer, bytes)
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
// doubled to cover the seven smaller pictures of an interlaced one.
std::uint64_t ImageDataLimit(const std::string& bytes, int width, int height)
{
  // The header chunk comes first (stb_image has checked): bit depth and colour type follow the size.
  const unsigned depth = static_cast<unsigned char>(bytes[SignatureBytes + 16]);
  const unsigned colourType = static_cast<unsigned char>(bytes[SignatureBytes + 17]);
  const unsigned channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
  const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * channels * depth + 7) / 8 + 1;
  return 2 * rowBytes * static_cast<std::uint64_t>(height) + 64;
}
}

bool TextureImage::TidyChunks(std::string& bytes)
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
    at += ChunkFrameBytes + length;
  }
  return true;
}

TextureImage::Result TextureImage::Load(const std::string& path, int maxSide)
{
  result = Decode(path, maxSide);
  return result;
}

TextureImage::Result TextureImage::Decode(const std::string& path, int maxSide)
{
  std::string bytes;
  if (!ReadFileBytes(path, MaxFileBytes, bytes))
    return Result::Unreadable;
  if (!TidyChunks(bytes))
    return Result::Unreadable;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  const int size = static_cast<int>(bytes.size());
  if (!stbi_info_from_memory(data, size, &width, &height, nullptr))
    return Result::Unreadable;
  if (width > maxSide || height > maxSide)
    return Result::TooLarge;
  InflateBudget limit{ImageDataLimit(bytes, width, height)};
  const BudgetInForce inForce(limit);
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
