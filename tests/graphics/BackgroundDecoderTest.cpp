#include "graphics/TestImage.h"

#include "graphics/BackgroundDecoder.h"
#include "graphics/TextureImage.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
constexpr int MaxSide = 64;

// Each picture of its own size and colour, so that a picture handed out for another path shows.
std::string Picture(const std::string& name, int index)
{
  const unsigned char shade = static_cast<unsigned char>(30 * index);
  return WriteSolidPng(name + std::to_string(index) + ".png", 8 + index, 4 + index, {shade, 0, 255, 255});
}

std::vector<unsigned char> PixelsOf(const TextureImage& image)
{
  if (!image.Pixels())
    return {};
  return std::vector<unsigned char>(image.Pixels(), image.Pixels() + 4 * image.width * image.height);
}

std::size_t BytesOf(const std::string& path)
{
  TextureImage image;
  image.Load(path, MaxSide);
  return PixelsOf(image).size();
}
}

// Pictures that load, one missing and one too large: each is handed out once, as loading it alone gives it,
// so a fault is reported by whoever takes it just as if it had been decoded there.
TEST(BackgroundDecoderTest, HandsOutEachPictureOnceAsLoadingItAloneGivesIt)
{
  std::vector<std::string> paths;
  for (int index = 0; index < 4; ++index)
    paths.push_back(Picture("background", index));
  paths.push_back(TestFolder() + "missing_background.png");
  paths.push_back(WriteSolidPng("too_wide_background.png", MaxSide + 1, 4, {0, 0, 255, 255}));

  BackgroundDecoder decoder(1u << 20);
  decoder.Add(paths, MaxSide);
  // Added twice, decoded once.
  decoder.Add({paths[1]}, MaxSide);
  decoder.WaitUntilIdle();
  for (const std::string& path : paths)
  {
    std::optional<TextureImage> taken = decoder.Take(path);
    ASSERT_TRUE(taken.has_value()) << path;
    TextureImage alone;
    alone.Load(path, MaxSide);
    EXPECT_EQ(taken->result, alone.result) << path;
    EXPECT_EQ(taken->width, alone.width) << path;
    EXPECT_EQ(taken->height, alone.height) << path;
    EXPECT_EQ(PixelsOf(*taken), PixelsOf(alone)) << path;
    EXPECT_FALSE(decoder.Take(path).has_value()) << path;
  }
  EXPECT_EQ(decoder.HeldBytes(), 0u);
  EXPECT_FALSE(decoder.Take(TestFolder() + "never_added.png").has_value());
}

// Asked for before its turn, a picture is left to the one asking: the decoder drops it rather than decode
// and hold it for nobody. Either way it is handed out at most once.
TEST(BackgroundDecoderTest, APictureAskedForBeforeItIsDecodedIsDropped)
{
  // Large pictures ahead of it (links to one file, each a path of its own), so the thread is still on them
  // when the last is asked for.
  constexpr int Side = 512;
  constexpr int Ahead = 16;
  const std::string large = WriteSolidPng("ahead_of_last.png", Side, Side, {9, 9, 9, 255});
  std::vector<std::string> paths;
  for (int index = 0; index < Ahead; ++index)
  {
    paths.push_back(large + "." + std::to_string(index) + ".png");
    std::filesystem::remove(paths.back());
    std::filesystem::create_hard_link(large, paths.back());
  }
  // Noise compresses worst, so its file is the largest and it is queued last.
  std::vector<Rgba> noise;
  for (unsigned index = 0; index < 64u * 64u; ++index)
  {
    const unsigned hash = index * 2654435761u;
    noise.push_back({static_cast<unsigned char>(hash >> 24), static_cast<unsigned char>(hash >> 16),
                     static_cast<unsigned char>(hash >> 8), 255});
  }
  const std::string last = WriteTestPng("asked_early.png", 64, 64, noise);
  ASSERT_GT(std::filesystem::file_size(last), std::filesystem::file_size(large));
  paths.push_back(last);

  BackgroundDecoder decoder(128u << 20);
  decoder.Add(paths, Side);
  const bool handedAtOnce = decoder.Take(last).has_value();
  decoder.WaitUntilIdle();
  EXPECT_FALSE(decoder.Take(last).has_value())
    << (handedAtOnce ? "handed out twice" : "decoded after it was asked for");
  EXPECT_EQ(decoder.HeldBytes(), std::size_t{Ahead} * Side * Side * 4);
}

// The thread stops taking pictures once those it holds reach the limit; the rest decode when asked for.
// Taking one makes room for the next added.
TEST(BackgroundDecoderTest, HoldsNoMoreThanTheLimit)
{
  std::vector<std::string> paths;
  for (int index = 0; index < 4; ++index)
    paths.push_back(WriteSolidPng("limited" + std::to_string(index) + ".png", 8, 8, {0, 200, 0, 255}));
  const std::size_t pictureBytes = BytesOf(paths[0]);

  BackgroundDecoder decoder(2 * pictureBytes);
  decoder.Add(paths, MaxSide);
  decoder.WaitUntilIdle();
  EXPECT_EQ(decoder.HeldBytes(), 2 * pictureBytes);
  EXPECT_TRUE(decoder.Take(paths[0]).has_value());
  EXPECT_TRUE(decoder.Take(paths[1]).has_value());
  EXPECT_FALSE(decoder.Take(paths[2]).has_value());
  EXPECT_FALSE(decoder.Take(paths[3]).has_value());

  const std::string later = Picture("after_room", 2);
  decoder.Add({later}, MaxSide);
  decoder.WaitUntilIdle();
  EXPECT_EQ(decoder.HeldBytes(), BytesOf(later));
  EXPECT_TRUE(decoder.Take(later).has_value());
}

// Smallest files first: with room for one picture, a small one listed after a large one is the one decoded.
TEST(BackgroundDecoderTest, DecodesTheSmallestFilesFirst)
{
  const std::string large = WriteSolidPng("first_listed_large.png", 60, 60, {200, 10, 10, 255});
  const std::string small = WriteSolidPng("second_listed_small.png", 4, 4, {10, 200, 10, 255});
  ASSERT_GT(std::filesystem::file_size(large), std::filesystem::file_size(small));

  BackgroundDecoder decoder(BytesOf(small));
  decoder.Add({large, small}, MaxSide);
  decoder.WaitUntilIdle();
  EXPECT_TRUE(decoder.Take(small).has_value());
  EXPECT_FALSE(decoder.Take(large).has_value());
}
