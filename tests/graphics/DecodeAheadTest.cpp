#include "graphics/TestImage.h"
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"

#include "graphics/PictureDecoder.h"
#include "graphics/Texture.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureImage.h"
#include "graphics/TextureSheet.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int MaxSide = 64;

// Each picture of its own size and colour, so that a picture given to another path shows.
std::string Picture(int index)
{
  const unsigned char shade = static_cast<unsigned char>(40 * index);
  return WriteSolidPng("ahead" + std::to_string(index) + ".png", 8 + index, 4 + 2 * index, {shade, 255, 0, 255});
}

std::vector<unsigned char> PixelsOf(const TextureImage& image)
{
  if (!image.Pixels())
    return {};
  return std::vector<unsigned char>(image.Pixels(), image.Pixels() + 4 * image.width * image.height);
}

std::vector<unsigned char> Uploaded(const Texture& texture)
{
  std::vector<unsigned char> pixels(static_cast<std::size_t>(4 * texture.width * texture.height));
  glBindTexture(GL_TEXTURE_2D, texture.id);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  return pixels;
}
}

// More pictures than the machine has cores, one missing and one too large among them: each comes out as
// loading it alone gives it, at its own place.
TEST(DecodePicturesTest, GivesEachPathWhatLoadingItAloneGives)
{
  std::vector<std::string> paths;
  for (int index = 0; index < 6; ++index)
    paths.push_back(Picture(index));
  paths.insert(paths.begin() + 2, TestFolder() + "missing.png");
  paths.insert(paths.begin() + 4, WriteSolidPng("too_wide.png", MaxSide + 1, 8, {0, 0, 255, 255}));

  const std::vector<TextureImage> decoded = DecodePictures(paths, MaxSide);
  ASSERT_EQ(decoded.size(), paths.size());
  for (std::size_t index = 0; index < paths.size(); ++index)
  {
    TextureImage alone;
    alone.Load(paths[index], MaxSide);
    EXPECT_EQ(decoded[index].result, alone.result) << paths[index];
    EXPECT_EQ(decoded[index].width, alone.width) << paths[index];
    EXPECT_EQ(decoded[index].height, alone.height) << paths[index];
    EXPECT_EQ(PixelsOf(decoded[index]), PixelsOf(alone)) << paths[index];
  }
}

using DecodeAheadTest = GLContextFixture;

// A picture decoded ahead serves the first texture or sheet of its path only; the next decodes afresh.
TEST_F(DecodeAheadTest, UploadsOnceAsAtFirstRequestAndReportsTheSameFaults)
{
  const std::string path = Picture(3);
  const std::string missing = TestFolder() + "missing_ahead.png";
  TextureImage expected;
  expected.Load(path, MaxTextureSide());
  DecodeAhead({path, missing});

  CaptureStdout capture;
  Texture* texture = GetTexture(path);
  TextureSheet* sheet = GetTextureSheet(path, 1, 1, 1);
  ASSERT_NE(texture, nullptr);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(Uploaded(*texture), PixelsOf(expected));
  EXPECT_EQ(Uploaded(*sheet), PixelsOf(expected));
  EXPECT_EQ(GetTexture(missing), nullptr);
  EXPECT_EQ(capture.Text(), TextureLoadErrorLog(missing));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A purge lets go of what was decoded ahead or in the background too: the file is read again when it is
// next asked for.
TEST_F(DecodeAheadTest, PurgeDropsPicturesDecodedEarly)
{
  const struct
  {
    const char* name;
    void (*decode)(const std::string& path);
  } ways[] = {
    {"ahead", [](const std::string& path) { DecodeAhead({path}); }},
    {"in the background",
     [](const std::string& path) {
       DecodeInBackground({path});
       WaitForBackgroundDecoding();
     }},
  };
  std::vector<unsigned char> blue;
  for (int pixel = 0; pixel < 16; ++pixel)
    blue.insert(blue.end(), {0, 0, 255, 255});
  for (const auto& way : ways)
  {
    const std::string name = std::string("changed ") + way.name + ".png";
    const std::string path = WriteSolidPng(name, 4, 4, {255, 0, 0, 255});
    way.decode(path);
    PurgeTextures();
    WriteSolidPng(name, 4, 4, {0, 0, 255, 255});
    Texture* texture = GetTexture(path);
    ASSERT_NE(texture, nullptr) << way.name;
    EXPECT_EQ(Uploaded(*texture), blue) << way.name;
  }
}

// Pictures decoded before any window existed were held to a guessed largest side. One refused by the guess
// (or too large for the window after all) is dropped, so its first request decodes it against the window's
// own limit: a picture the window holds loads, and each path keeps its own pixels.
TEST_F(DecodeAheadTest, KeptPicturesRefusedByTheGuessedSideAreDecodedAgainInTheirTurn)
{
  const std::string refused = Picture(1);
  const std::string kept = Picture(2);
  std::vector<TextureImage> images(2);
  images[0].Load(refused, 4);
  images[1].Load(kept, MaxSide);
  ASSERT_EQ(images[0].result, TextureImage::Result::TooLarge);
  TextureImage expected;
  expected.Load(refused, MaxTextureSide());
  KeepDecoded({refused, kept}, std::move(images));
  // Gone from disk, the kept picture can only come from what was decoded.
  std::remove(kept.c_str());

  CaptureStdout capture;
  Texture* texture = GetTexture(refused);
  ASSERT_NE(texture, nullptr) << capture.Text();
  EXPECT_EQ(Uploaded(*texture), PixelsOf(expected));
  EXPECT_NE(GetTexture(kept), nullptr);
  EXPECT_EQ(capture.Text(), "");
}

// A picture decoded in the background serves the first texture of its path, gone from disk since, and a
// missing one is reported once, as if decoded at the request.
TEST_F(DecodeAheadTest, PicturesDecodedInTheBackgroundServeTheFirstRequest)
{
  const std::string path = Picture(4);
  const std::string missing = TestFolder() + "missing_background.png";
  TextureImage expected;
  expected.Load(path, MaxTextureSide());
  DecodeInBackground({path, missing});
  WaitForBackgroundDecoding();
  std::remove(path.c_str());

  CaptureStdout capture;
  Texture* texture = GetTexture(path);
  ASSERT_NE(texture, nullptr) << capture.Text();
  EXPECT_EQ(Uploaded(*texture), PixelsOf(expected));
  EXPECT_EQ(GetTexture(missing), nullptr);
  EXPECT_EQ(GetTexture(missing), nullptr);
  EXPECT_EQ(capture.Text(), TextureLoadErrorLog(missing));
}
