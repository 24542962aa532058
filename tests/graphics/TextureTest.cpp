/*
 * Loads textures and texture sheets through their caches, from pictures written on the spot or
 * from fixtures, and checks what reaches the graphics card, what is cached and what is printed on
 * failure. Failures are compared with the complete error log, so both a missing report and a
 * repeated one fail a test. The sheet tests go on to the grid checks and to picking a frame on a
 * sprite. The fixture supplies the GL context these calls need.
 */
#include "graphics/TestImage.h"
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"
#include "support/RaisesError.h"

#include "graphics/ShaderPool.h"
#include "graphics/SpriteRegistry.h"
#include "graphics/Texture.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureSheet.h"
#include "graphics/TextureSheetSprite.h"

#include <vector>

namespace
{
const Rgba Orange{255, 128, 0, 255};

std::string GridErrorLog(const std::string& message, const std::string& path)
{
  return "---- Error Log ----\n"
         "Runtime error in 'TextureSheet' at function 'TextureSheet()'\n" +
         message + "\n<Texture File>\n" + path + "\n--- End of Log ---\n";
}

const char* const ColumnsMessage =
  "The given texture does not split evenly with the number of columns specified along its width.";
const char* const RowsMessage =
  "The given texture does not split evenly with the number of rows specified along its height.";
const char* const FramesMessage = "The given total frames is larger than the number of frames that can exist on the "
                                  "TextureSheet with the number of rows and columns specified.";
}

using TextureTest = GLContextFixture;

TEST_F(TextureTest, RecordsSizeAspectRatioPathAndRgbaPixelsTopRowFirst)
{
  // The first pixel differs from the rest and has four different channel values, so a picture
  // loaded upside down or with swapped channels would not match the bytes read back below.
  std::vector<Rgba> pixels(256 * 128, Orange);
  pixels.front() = Rgba{10, 20, 30, 40};
  const std::string path = WriteTestPng("size.png", 256, 128, pixels);
  Texture* texture = GetTexture(path);
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width, 256);
  EXPECT_EQ(texture->height, 128);
  EXPECT_FLOAT_EQ(texture->aspectRatio, 2.0f);
  EXPECT_EQ(texture->path, path);

  // 256 * 128 pixels of 4 bytes; each row is 1024 bytes, a multiple of four, so the default pack
  // alignment adds no padding.
  std::vector<unsigned char> uploaded(256 * 128 * 4);
  glBindTexture(GL_TEXTURE_2D, texture->id);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, uploaded.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  // Texture row 0 holds the image's top row, unflipped.
  EXPECT_EQ((std::vector<unsigned char>(uploaded.begin(), uploaded.begin() + 8)),
            (std::vector<unsigned char>{10, 20, 30, 40, 255, 128, 0, 255}));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureTest, CacheReturnsOnePointerPerPath)
{
  // The second file below has the same contents under another name, which shows that the path, not
  // the picture, decides what is shared.
  const std::string path = WriteSolidPng("cached.png", 8, 8, Orange);
  Texture* first = GetTexture(path);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(GetTexture(path), first);
  EXPECT_NE(GetTexture(WriteSolidPng("other.png", 8, 8, Orange)), first);

  // The arguments after the path are total frames, rows and columns: 4 frames in a 2 x 2 grid. The
  // later request for a 1 x 1 grid gets this same sheet back.
  TextureSheet* sheet = GetTextureSheet(path, 4, 2, 2);
  ASSERT_NE(sheet, nullptr);
  EXPECT_NE(static_cast<Texture*>(sheet), first) << "sheets have their own cache";
  EXPECT_EQ(GetTextureSheet(path, 1, 1, 1), sheet) << "the first request fixes the grid";
  EXPECT_EQ(sheet->columns, 2u);
  EXPECT_EQ(sheet->rows, 2u);
  EXPECT_EQ(sheet->totalFrames, 4u);
}

TEST_F(TextureTest, MissingFileIsReportedOnceAndRememberedAsNull)
{
  const std::string path = "Resources/Visual/no_such_image.png";
  CaptureStdout first;
  EXPECT_EQ(GetTexture(path), nullptr);
  EXPECT_EQ(first.Text(), TextureLoadErrorLog(path));
  {
    CaptureStdout second;
    EXPECT_EQ(GetTexture(path), nullptr);
    EXPECT_EQ(GetTextureSheet(path, 1, 1, 1), nullptr) << "the sheet cache tries once on its own";
    EXPECT_EQ(GetTextureSheet(path, 1, 1, 1), nullptr);
    // The texture request in this block stays silent because its failure was remembered above; the
    // single report comes from the first of the two sheet requests.
    EXPECT_EQ(second.Text(), TextureLoadErrorLog(path)) << "one report for the sheet, none for the repeats";
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The GL fixture is already a test class, so the parameter is mixed in through WithParamInterface;
// TestWithParam would bring in a second testing::Test base.
class MalformedPngTest : public GLContextFixture, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(MalformedPngTest, DoesNotDecodeAndLeavesTheProgramRunning)
{
  const std::string path = std::string(HULLRUN_FIXTURES) + "/png/" + GetParam();
  {
    CaptureStdout capture;
    EXPECT_EQ(GetTexture(path), nullptr);
    EXPECT_EQ(GetTextureSheet(path, 1, 1, 1), nullptr);
    // The log is expected twice because the texture cache and the sheet cache each try the file
    // once.
    EXPECT_EQ(capture.Text(), TextureLoadErrorLog(path) + TextureLoadErrorLog(path));
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  // The next image still loads.
  Texture* valid = GetTexture(std::string(HULLRUN_FIXTURES) + "/png/valid_8x8.png");
  ASSERT_NE(valid, nullptr);
  EXPECT_EQ(valid->width, 8);
  EXPECT_EQ(valid->height, 8);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MalformedPngTest,
                         ::testing::Values("empty.png", "not_a_png.png", "truncated_header.png", "truncated_data.png",
                                           "zero_width.png", "huge_dimensions.png", "corrupt_zlib.png",
                                           "missing_idat.png", "palette_without_plte.png", "oversized_chunk_length.png",
                                           "short_image_data.png", "bad_row_filter.png"),
                         [](const auto& info)
                         {
                           std::string name = info.param;
                           // Test names may hold only letters, digits and underscores, so the
                           // extension is cut off: "empty.png" becomes "empty".
                           return name.substr(0, name.find('.'));
                         });

// One picture size and the grid asked of it, with either the error message or the frame shape
// expected.
struct GridCase
{
  const char* name;
  int width;
  int height;
  // May be smaller than rows * columns, which leaves cells unused at the end, but not larger.
  unsigned totalFrames;
  unsigned rows;
  unsigned columns;
  const char* message; // null: the sheet loads
  // Frame width over frame height: 90 x 40 pixels in 3 columns and 2 rows give frames of 30 x 20,
  // so 1.5. It is not read for grids that are refused.
  float frameAspectRatio;
};

// Test names and failure messages show the case by name.
inline void PrintTo(const GridCase& c, std::ostream* os)
{
  *os << c.name;
}

class SheetGridTest : public GLContextFixture, public ::testing::WithParamInterface<GridCase>
{
};

TEST_P(SheetGridTest, AcceptsGridsThatSplitTheImageAndRejectsTheRest)
{
  const GridCase& c = GetParam();
  // The case name makes the path unique; under a shared path the sheet cache could answer with the
  // grid of an earlier case.
  const std::string path = WriteSolidPng(std::string(c.name) + ".png", c.width, c.height, Orange);
  CaptureStdout capture;
  TextureSheet* sheet = GetTextureSheet(path, c.totalFrames, c.rows, c.columns);
  if (!c.message)
  {
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(capture.Text(), "");
    EXPECT_FLOAT_EQ(sheet->frameAspectRatio, c.frameAspectRatio);
    EXPECT_EQ(sheet->columns, c.columns);
    EXPECT_EQ(sheet->rows, c.rows);
    // Accepted grids end here, since the checks below expect a null sheet and a full error log.
    return;
  }
  EXPECT_EQ(sheet, nullptr);
  EXPECT_EQ(capture.Text(), GridErrorLog(c.message, path));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Where both directions fail to split, as with 100 x 100 pixels in 3 x 3 cells, the column message
// is the one expected. The 96 x 100 picture splits into 3 columns of 32 but leaves one pixel over
// in height, and 5 frames are one more than a 2 x 2 grid holds. Zero rows or columns have a
// message of their own, as there is nothing to divide by.
INSTANTIATE_TEST_SUITE_P(
  Grids, SheetGridTest,
  ::testing::Values(GridCase{"FourByTwo", 256, 128, 8, 2, 4, nullptr, 1.0f},
                    GridCase{"OneRowOfFour", 400, 100, 4, 1, 4, nullptr, 1.0f},
                    GridCase{"ThreeByTwo", 90, 40, 6, 2, 3, nullptr, 30.0f / 20.0f},
                    GridCase{"FewerFramesThanCells", 64, 64, 3, 2, 2, nullptr, 1.0f},
                    GridCase{"ColumnsDoNotSplit", 100, 99, 3, 3, 3, ColumnsMessage, 0.0f},
                    GridCase{"ColumnsCheckedBeforeRows", 100, 100, 3, 3, 3, ColumnsMessage, 0.0f},
                    GridCase{"RowsDoNotSplit", 96, 100, 9, 3, 3, RowsMessage, 0.0f},
                    GridCase{"OneFrameTooMany", 64, 64, 5, 2, 2, FramesMessage, 0.0f},
                    GridCase{"NoColumns", 64, 64, 1, 1, 0, "A TextureSheet needs at least one column and one row.",
                             0.0f},
                    GridCase{"NoRows", 64, 64, 1, 0, 1, "A TextureSheet needs at least one column and one row.", 0.0f}),
  [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureTest, SetFrameNumberPicksColumnAndRowAndRejectsFramesPastTheEnd)
{
  // Seven frames in a grid of 2 rows by 4 columns, so the eighth cell exists but has no frame.
  TextureSheet* sheet = GetTextureSheet(WriteSolidPng("frames.png", 64, 32, Orange), 7, 2, 4);
  ASSERT_NE(sheet, nullptr);
  const auto sprite = CreateTextureSheetSprite(ShaderPool::textureSheetShader, sheet);

  struct Case
  {
    unsigned frame;
    unsigned column;
    unsigned row;
  };
  // Frames count from 0 along each row: with 4 columns, frame 5 is column 5 % 4 = 1 and row 5 / 4
  // = 1. Frames 3 and 4 sit on either side of the row change, and 6 is the last valid frame.
  for (const Case& c : {Case{0, 0, 0}, Case{3, 3, 0}, Case{4, 0, 1}, Case{5, 1, 1}, Case{6, 2, 1}})
  {
    sprite->SetFrameNumber(c.frame);
    EXPECT_EQ(sprite->column, c.column) << c.frame;
    EXPECT_EQ(sprite->row, c.row) << c.frame;
    EXPECT_EQ(sprite->currentFrame, c.frame);
  }
  // Frame 7 would still fall inside the grid, so its refusal shows that the frame count sets the
  // limit, not the number of cells.
  for (unsigned past : {7u, 8u, 100u})
  {
    EXPECT_TRUE(
      RaisesError([&] { sprite->SetFrameNumber(past); }, "TextureSheet", "SetFrameNumber",
                  std::vector<std::string>{"The specified frame comes after the last frame on this TextureSheet"}));
    // The 6 is left from the last step of the loop above, so the two loops must stay in this
    // order.
    EXPECT_EQ(sprite->currentFrame, 6u) << "a refused frame leaves the sprite as it was";
  }
}

TEST_F(TextureTest, PurgeEmptiesBothCachesSoPathsLoadAfresh)
{
  const std::string path = WriteSolidPng("purged.png", 8, 8, Orange);
  Texture* texture = GetTexture(path);
  ASSERT_NE(texture, nullptr);
  // The GL name is copied out so that the check after the purge need not go through the old
  // pointer.
  const GLuint id = texture->id;
  ASSERT_NE(GetTextureSheet(path, 1, 1, 1), nullptr);
  PurgeTextures();
  // This has to come before the path is loaded again, because GL may give a freed name to the next
  // texture.
  EXPECT_EQ(glIsTexture(id), GL_FALSE);
  EXPECT_NE(GetTexture(path), nullptr);
}
