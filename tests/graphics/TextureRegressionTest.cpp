#include "graphics/TestImage.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureImage.h"
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"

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
