#include "graphics/TestImage.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureImage.h"
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"

#include <fstream>
#include <iterator>
#include <vector>

// Pictures that once cost gigabytes or undefined behaviour before any check (inputs in tests/fixtures/fuzz/).
namespace
{
const std::string Pictures = std::string(HULLRUN_FIXTURES) + "/fuzz/png/";
const Rgba Teal{0, 128, 128, 255};
}

struct SideCase
{
  const char* name;
  int width;
  int height;
  TextureImage::Result result;
};

inline void PrintTo(const SideCase& c, std::ostream* os)
{
  *os << c.name;
}

class TextureSideTest : public testing::TestWithParam<SideCase>
{
};

// The limit is on each side; a picture exactly at the limit is taken.
TEST_P(TextureSideTest, PicturesWithASideAboveTheLimitAreRefusedBeforeDecoding)
{
  const SideCase& c = GetParam();
  TextureImage image;
  EXPECT_EQ(image.Load(WriteSolidPng(std::string(c.name) + ".png", c.width, c.height, Teal), 64), c.result);
  EXPECT_EQ(image.width, c.width);
  EXPECT_EQ(image.height, c.height);
  EXPECT_EQ(image.Pixels() != nullptr, c.result == TextureImage::Result::Decoded);
}

INSTANTIATE_TEST_SUITE_P(Sides, TextureSideTest,
                         testing::Values(SideCase{"AtTheLimit", 64, 64, TextureImage::Result::Decoded},
                                         SideCase{"TooWide", 65, 8, TextureImage::Result::TooLarge},
                                         SideCase{"TooHigh", 8, 65, TextureImage::Result::TooLarge}),
                         [](const testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

// Empty image-data chunks (the first one, and one between the two halves of the data) are valid and add
// nothing: the picture decodes whole. Built with -fsanitize=undefined, this test is what shows that the
// decoder is no longer handed the empty first chunk.
TEST(TextureImageTest, EmptyImageDataChunksAreSkipped)
{
  TextureImage image;
  ASSERT_EQ(image.Load(Pictures + "empty_first_idat.png", 64), TextureImage::Result::Decoded);
  ASSERT_EQ(image.width, 4);
  ASSERT_EQ(image.height, 2);
  const std::vector<unsigned char> pixels(image.Pixels(), image.Pixels() + 4 * 2 * 4);
  EXPECT_EQ(pixels, (std::vector<unsigned char>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255,
                                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

namespace
{
std::string FileBytes(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
}

struct ChunkCase
{
  const char* file;
  bool tidy;
  std::size_t bytesTakenOut;
};

inline void PrintTo(const ChunkCase& c, std::ostream* os)
{
  *os << c.file;
}

class TidyChunksTest : public testing::TestWithParam<ChunkCase>
{
};

// Before decoding: the two empty image-data chunks (12 bytes each) go, and so does an empty one at the end
// whose CRC the end of the file cuts off after one byte (found by fuzzing: 9 bytes, which the walk once
// stopped short of, and stb_image copied into its null buffer); a chunk that claims more bytes than the file
// holds (found by fuzzing: stb_image grew its buffer to 2 GB for it) refuses the file.
TEST_P(TidyChunksTest, EmptyImageDataGoesAndChunksPastTheEndAreRefused)
{
  const ChunkCase& c = GetParam();
  const std::string original = FileBytes(Pictures + c.file);
  std::string bytes = original;
  EXPECT_EQ(TextureImage::TidyChunks(bytes), c.tidy);
  if (c.tidy)
  {
    EXPECT_EQ(original.size() - bytes.size(), c.bytesTakenOut);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, TidyChunksTest,
                         testing::Values(ChunkCase{"empty_first_idat.png", true, 24},
                                         ChunkCase{"empty_idat_cut_off.png", true, 9},
                                         ChunkCase{"chunk_past_end.png", false, 0}),
                         [](const testing::TestParamInfo<ChunkCase>& info)
                         {
                           const std::string file = info.param.file;
                           return file.substr(0, file.find('.'));
                         });

// A 1 x 1 interlaced picture needs 2 bytes of image data; its 4 KB inflate to 4 MB, which stb_image would
// take in (it grows its buffer up to 2 GB for a stream like this). It is refused before decoding.
TEST(TextureImageTest, ImageDataThatInflatesFarPastThePictureIsRefused)
{
  TextureImage image;
  EXPECT_EQ(image.Load(Pictures + "inflates_too_far.png", 64), TextureImage::Result::Unreadable);
}

using TextureRegressionTest = GLContextFixture;

// 59 KB that claim 22000 x 22000 pixels: refused from the header, with the card's own limit in the message.
TEST_F(TextureRegressionTest, APictureLargerThanTheCardHoldsIsRefusedByName)
{
  GLint side = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
  ASSERT_LT(side, 22000) << "this test needs a card that holds less than 22000 pixels a side";
  const std::string path = Pictures + "huge_22000.png";
  CaptureStdout capture;
  EXPECT_EQ(GetTexture(path), nullptr);
  EXPECT_EQ(capture.Text(), "---- Error Log ----\n"
                            "Runtime error in 'Texture' at function 'Texture()'\n"
                            "The image is 22000 x 22000 pixels; the graphics card holds textures of at most " +
                              std::to_string(side) + " x " + std::to_string(side) +
                              ".\n"
                              "- The following file did not load - \n" +
                              path + "\n--- End of Log ---\n");
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
