#include "graphics/TestImage.h"
#include "graphics/TextureImage.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
constexpr int Width = 64;
constexpr int Height = 16;

void AppendBigEndian(std::string& bytes, std::uint32_t value)
{
  for (int shift = 24; shift >= 0; shift -= 8)
    bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
}

void AppendChunk(std::string& png, const char* type, const std::string& data)
{
  AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::string typed = type + data;
  png += typed;
  AppendBigEndian(png, static_cast<std::uint32_t>(
                         crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// A valid zlib stream that stores every byte in a deflate block of its own: five bytes of framing for
// each byte of data, as an encoder that flushes often writes.
std::string StoredByteByByte(const std::string& raw)
{
  std::string stream{'\x78', '\x01'};
  for (std::size_t at = 0; at < raw.size(); ++at)
  {
    stream.push_back(at + 1 == raw.size() ? '\x01' : '\x00');
    stream += std::string{'\x01', '\x00', '\xFE', '\xFF'};
    stream.push_back(raw[at]);
  }
  AppendBigEndian(stream, static_cast<std::uint32_t>(
                            adler32(1, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uInt>(raw.size()))));
  return stream;
}

std::uint8_t Grey(int x, int y)
{
  return static_cast<std::uint8_t>(x * 4 + y);
}

// A grey picture whose image data, six times its pixels, comes in two chunks.
std::string WriteStoredPng()
{
  std::string raw;
  for (int y = 0; y < Height; ++y)
  {
    raw.push_back('\0');
    for (int x = 0; x < Width; ++x)
      raw.push_back(static_cast<char>(Grey(x, y)));
  }
  const std::string imageData = StoredByteByByte(raw);
  std::string header;
  AppendBigEndian(header, Width);
  AppendBigEndian(header, Height);
  header += std::string{'\x08', '\x00', '\x00', '\x00', '\x00'};

  std::string png = "\x89PNG\r\n\x1A\n";
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", imageData.substr(0, imageData.size() / 2));
  AppendChunk(png, "IDAT", imageData.substr(imageData.size() / 2));
  AppendChunk(png, "IEND", "");
  return WriteTestFile("stored.png", png);
}
}

// The limit on what image data may inflate to must not fall on the chunks it arrives in: data stored in
// small blocks takes far more bytes of file than the picture has pixels, and is a picture all the same.
TEST(TextureImageTest, ImageDataLargerThanThePictureDecodesWhenItInflatesToThePicture)
{
  TextureImage image;
  ASSERT_EQ(image.Load(WriteStoredPng(), 64), TextureImage::Result::Decoded);
  std::vector<unsigned char> expected;
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x)
      expected.insert(expected.end(), {Grey(x, y), Grey(x, y), Grey(x, y), 255});
  EXPECT_EQ(std::vector<unsigned char>(image.Pixels(), image.Pixels() + expected.size()), expected);
}
