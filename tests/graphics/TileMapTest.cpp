/*
 * Builds tile maps from small JSON layers and checks the grid, the cell matrices, the collision
 * object and the drawn pixels they lead to. The helpers make a layer and a matching tileset; a
 * test hands both to a TileMap together with the fixture's object manager and then reads the map's
 * fields or draws it. Flip flags are covered twice: as colours read back from the window, and as
 * points moved by TileNumber's matrix with no drawing at all. The drawing tests need the window
 * and GL context of the base fixture.
 */
#include "graphics/SpriteBatch.h"
#include "graphics/TextureCache.h"
#include "graphics/TileMap.h"
#include "graphics/TileNumber.h"
#include "objects/Object.h"
#include "objects/ObjectManager.h"
#include "physics/BoxCollider.h"
#include "physics/Physics.h"
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace
{
const std::string TilesPicture = std::string(HULLRUN_FIXTURES) + "/levels/images/tiles.png";
constexpr std::uint32_t H = TileNumber::FlipHorizontal;
constexpr std::uint32_t V = TileNumber::FlipVertical;
constexpr std::uint32_t D = TileNumber::FlipDiagonal;

// The flip flags as a test name: "Diagonal", "Horizontal", "Vertical" and "Hexagonal" run together.
std::string FlagLetters(std::uint32_t flags)
{
  // Names are joined in a fixed order, so D | H gives "DiagonalHorizontal". GoogleTest wants names
  // that are not empty and are unique within a suite, hence "Unflipped" for no flags; a suite
  // named by flags alone can list each combination once.
  std::string name;
  if (flags & D)
    name += "Diagonal";
  if (flags & H)
    name += "Horizontal";
  if (flags & V)
    name += "Vertical";
  if (flags & TileNumber::RotateHexagonal)
    name += "Hexagonal";
  return name.empty() ? "Unflipped" : name;
}

// The data runs row by row from the top. Its length is not checked against width times height,
// which lets a test pass a layer that is too short.
Json::Value Layer(unsigned width, unsigned height, const std::vector<Json::Value>& data, float x = 0.0f, float y = 0.0f)
{
  Json::Value layer;
  layer["type"] = "tilelayer";
  layer["x"] = x;
  layer["y"] = y;
  layer["width"] = width;
  layer["height"] = height;
  layer["data"] = Json::arrayValue;
  // Values keep their JSON type, so strings, nulls, fractions and signed numbers reach the map as
  // they are.
  for (const Json::Value& number : data)
    layer["data"].append(number);
  return layer;
}

TilesetInfo Tileset(float tileSize, const std::string& image = TilesPicture)
{
  TilesetInfo info;
  // Rows times columns must stay equal to tileCount: 3 × 4 = 12. The message expected for a
  // picture already cut otherwise quotes these numbers.
  info.rows = 3;
  info.columns = 4;
  info.tileCount = 12;
  info.tileSize = tileSize;
  info.imagePath = image;
  info.collides = true;
  return info;
}

glm::vec3 Translation(const glm::mat4& matrix)
{
  // glm stores matrices by column, and the fourth column holds the translation, which the tile's
  // scale leaves alone.
  return glm::vec3(matrix[3]);
}
}

class TileMapTest : public GLContextFixture
{
protected:
  // Belongs to the fixture, so it outlives the maps that test bodies create as locals.
  ObjectManager manager;
};

TEST_F(TileMapTest, CellsSitOnTheGridRowsDownwardsAtDepthMinus8)
{
  TileMap map(Layer(3, 2, {1, 0, 2, 0, 0, 3}), manager, Tileset(2.0f));
  // The flat list is split at the width of 3: the first three numbers are row 0, the next three
  // row 1.
  EXPECT_EQ(map.rows, (std::vector<std::vector<int>>{{1, 0, 2}, {0, 0, 3}}));
  EXPECT_EQ(Translation(map.CellMatrix(0, 0)), glm::vec3(0.0f, 0.0f, -8.0f));
  EXPECT_EQ(Translation(map.CellMatrix(0, 2)), glm::vec3(4.0f, 0.0f, -8.0f));
  // With tiles of size 2, column 2 lies at x = 2 × 2 = 4 and row 1 at y = -1 × 2 = -2.
  EXPECT_EQ(Translation(map.CellMatrix(1, 2)), glm::vec3(4.0f, -2.0f, -8.0f));
  EXPECT_EQ(map.CellMatrix(1, 2),
            glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(4.0f, -2.0f, -8.0f)), glm::vec3(2.0f)));
  ASSERT_NE(map.sprite, nullptr);
  // Under an identity matrix the cells stay at z = -8, outside the clip range, so this looks for
  // GL errors and not for pixels.
  map.Draw(glm::mat4(1.0f));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TileMapTest, OriginComesFromTheLayer)
{
  // The origin is used as given: it is neither multiplied by the tile size of 1.5 nor negated,
  // although rows run downwards.
  TileMap map(Layer(1, 1, {1}, -3.0f, 5.5f), manager, Tileset(1.5f));
  EXPECT_EQ(Translation(map.CellMatrix(0, 0)), glm::vec3(-3.0f, 5.5f, -8.0f));
}

TEST_F(TileMapTest, EmptyLayerStillMakesItsStaticTileObject)
{
  TileMap map(Layer(2, 2, {0, 0, 0, 0}), manager, Tileset(1.0f));
  ASSERT_NE(map.tileObject, nullptr);
  EXPECT_EQ(map.tileObject->name, "Tile");
  EXPECT_EQ(manager.Find("Tile"), map.tileObject);
  EXPECT_EQ(map.tileObject->GetSprite(), nullptr);
  Physics* physics = map.tileObject->GetComponent<Physics>();
  ASSERT_NE(physics, nullptr);
  EXPECT_EQ(physics->motionType, MotionType::Static);
  EXPECT_EQ(physics->mass, 0.0f);
  // The component is looked up by its base type, so the cast relies on the map giving its object a
  // box collider.
  auto* box = static_cast<BoxCollider*>(map.tileObject->GetComponent<Collider>());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->collisionGroup, "Tile");
  EXPECT_EQ(box->width, 0.0f);
  EXPECT_EQ(box->height, 0.0f);
  EXPECT_EQ(box->halfDiagonal, 0.0f);
  // The grid is tested through the level's tile-map list, never as a zero-size box among the pairs.
  EXPECT_TRUE(manager.Collisions().Colliders().empty());
  map.Draw(glm::mat4(1.0f));
}

TEST_F(TileMapTest, FlipBitsAreSplitFromTheTileNumber)
{
  // The same 32 bits as the first cell, written as a signed number: both must read as tile 2 with
  // the horizontal flag.
  const Json::Int signedFlipped = static_cast<Json::Int>(static_cast<std::int32_t>(H | 2u));
  TileMap map(Layer(4, 1, {Json::UInt(H | 2u), signedFlipped, Json::UInt(D | V | 12u), 3}), manager, Tileset(1.0f));
  EXPECT_EQ(map.rows, (std::vector<std::vector<int>>{{2, 2, 12, 3}}));
  // The flags have the same shape as the rows, with 0 for a cell that is not flipped.
  EXPECT_EQ(map.flips, (std::vector<std::vector<std::uint32_t>>{{H, H, D | V, 0u}}));
}

TEST_F(TileMapTest, ShortOrMistypedDataLeavesEmptyCells)
{
  // Five entries for six cells. The string, the null and the fraction each become 0 but keep their
  // place, so the 4 at index 4 still lands in row 1, column 1; the absent sixth is 0 too.
  TileMap map(Layer(3, 2, {1, "2", Json::Value(), -0.5, 4}), manager, Tileset(1.0f));
  EXPECT_EQ(map.rows, (std::vector<std::vector<int>>{{1, 0, 0}, {0, 4, 0}}));
}

TEST_F(TileMapTest, IsSolidOnlyForFilledCellsInsideTheGrid)
{
  struct Case
  {
    int row;
    int column;
    bool solid;
  };
  TileMap map(Layer(3, 2, {1, 0, 2, 0, 0, 3}), manager, Tileset(1.0f));
  // The grid has rows 0 to 1 and columns 0 to 2, so row 2 and column 3 are the first ones past it.
  // Positions outside must answer false, not be read.
  for (const Case& c : {Case{0, 0, true}, Case{0, 1, false}, Case{0, 2, true}, Case{1, 2, true}, Case{1, 0, false},
                        Case{-1, 0, false}, Case{0, -1, false}, Case{2, 0, false}, Case{0, 3, false},
                        Case{1000000, 1000000, false}})
    EXPECT_EQ(map.IsSolid(c.row, c.column), c.solid) << "row " << c.row << ", column " << c.column;
}

TEST_F(TileMapTest, MissingTilesetPictureDrawsNothingAndKeepsTheGrid)
{
  // Capturing starts before the map is built and is read after the draw, so the report is found
  // whichever of the two prints it.
  CaptureStdout capture;
  TileMap map(Layer(1, 1, {1}), manager, Tileset(1.0f, "no/such/tiles.png"));
  EXPECT_EQ(map.sprite, nullptr);
  EXPECT_TRUE(map.IsSolid(0, 0));
  map.Draw(glm::mat4(1.0f));
  EXPECT_NE(capture.Text().find("no/such/tiles.png"), std::string::npos);
}

// The first use of a picture fixes how it is cut: a level whose tileset is a picture something else cut first
// (an animation of four of its cells) drew a tile past those cells by asking the sheet for it, which threw
// and lost the rest of every frame. Such a tile is not drawn, and is still land.
TEST_F(TileMapTest, ATilePastTheCellsOfAPictureCutOtherwiseBeforeIsNotDrawnAndStaysSolid)
{
  // Has to come before the map: it cuts the picture into 4 cells, which leaves tile 2 among them
  // and tile 10 past them.
  ASSERT_NE(GetTextureSheet(TilesPicture, 4, 1, 4), nullptr);
  // Started after the sheet is made, because the text is compared whole and must hold the map's
  // message alone.
  CaptureStdout capture;
  TileMap map(Layer(2, 1, {2, 10}), manager, Tileset(1.0f));
  EXPECT_EQ(capture.Text(), "Tile map: the picture " + TilesPicture + " is already cut into 4 cells of 4 columns, not "
                            "the tileset's 12 of 4; the tiles are drawn from its cells, and those past them not at all\n");
  ASSERT_NE(map.sprite, nullptr);
  SpriteBatch batch;
  EXPECT_NO_THROW(map.Draw(glm::mat4(1.0f)));
  EXPECT_NO_THROW(map.Draw(glm::mat4(1.0f), &batch));
  batch.Flush();
  EXPECT_TRUE(map.IsSolid(0, 1));
}

// Which colour shows in each quarter of one drawn tile: R red, B blue, G green, Y yellow.
struct FlipCase
{
  int tile;
  std::uint32_t flags;
  const char* quarters;  // top-left, top-right, bottom-left, bottom-right
};

// Takes the window and manager from TileMapTest; WithParamInterface adds the parameter to a
// fixture that is already a test class.
class TileMapFlipTest : public TileMapTest, public testing::WithParamInterface<FlipCase>
{
protected:
  // A channel counts as lit above 200. Mixtures other than red with green give '?', so a failure
  // still prints a readable string such as "R?RB".
  static char ColourOf(const Pixel& pixel)
  {
    const bool red = pixel[0] > 200;
    const bool green = pixel[1] > 200;
    const bool blue = pixel[2] > 200;
    if (red && green && !blue)
      return 'Y';
    if (red && !green && !blue)
      return 'R';
    if (green && !red && !blue)
      return 'G';
    if (blue && !red && !green)
      return 'B';
    return '?';
  }
};

TEST_P(TileMapFlipTest, DrawsTheTileTurnedAsTheEditorShowsIt)
{
  // Tile 1 is red on the left and blue on the right; tile 2 is green on top and yellow below.
  TileMap map(Layer(1, 1, {Json::UInt(static_cast<std::uint32_t>(GetParam().tile) | GetParam().flags)}), manager,
              Tileset(1.0f));
  ASSERT_NE(map.sprite, nullptr);
  ClearWindow();
  // The tile covers the middle half of the window; z is squeezed into the clip range.
  map.Draw(glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, 0.1f)));
  const int width = EngineGlobals::drawableWidth;
  const int height = EngineGlobals::drawableHeight;
  // The tile spans 1/4 to 3/4 of the window, so 3/8 and 5/8 are the middles of its halves: in a
  // window 800 wide, 300 and 500. Multiplying first keeps integer division from giving 0. The top
  // has the larger y, as rows count upwards.
  const int left = width * 3 / 8;
  const int right = width * 5 / 8;
  const int top = height * 5 / 8;
  const int bottom = height * 3 / 8;
  const std::string seen{ColourOf(ReadPixel(left, top)), ColourOf(ReadPixel(right, top)),
                         ColourOf(ReadPixel(left, bottom)), ColourOf(ReadPixel(right, bottom))};
  EXPECT_EQ(seen, GetParam().quarters);
}

// The diagonal mirror comes before the others: tile 2, GGYY, becomes GYGY under D, and H then
// makes it YGYG. Both tiles are needed, since tile 1 shows RRBB for D and for D | H alike.
INSTANTIATE_TEST_SUITE_P(
  Flags, TileMapFlipTest,
  testing::Values(FlipCase{1, 0, "RBRB"}, FlipCase{2, 0, "GGYY"}, FlipCase{1, H, "BRBR"}, FlipCase{2, H, "GGYY"},
                  FlipCase{1, V, "RBRB"}, FlipCase{2, V, "YYGG"}, FlipCase{1, H | V, "BRBR"},
                  FlipCase{2, H | V, "YYGG"},
                  // Diagonal alone mirrors across the top-left to bottom-right diagonal.
                  FlipCase{1, D, "RRBB"}, FlipCase{2, D, "GYGY"},
                  // The editor's quarter turn clockwise (diagonal + horizontal): the top goes right.
                  FlipCase{1, D | H, "RRBB"}, FlipCase{2, D | H, "YGYG"},
                  // Quarter turn anticlockwise (diagonal + vertical): the top goes left.
                  FlipCase{1, D | V, "BBRR"}, FlipCase{2, D | V, "GYGY"},
                  FlipCase{2, D | H | V, "YGYG"}),
  [](const testing::TestParamInfo<FlipCase>& info) { return "Tile" + std::to_string(info.param.tile) + FlagLetters(info.param.flags); });

struct FlipMatrixCase
{
  std::uint32_t flags;
  // In the quad's own space, centred on the origin with y upwards. The diagonal flip takes (x, y)
  // to (-y, -x), so (0.5, 0.25) goes to (-0.25, -0.5).
  glm::vec2 point;
  glm::vec2 expected;
};

class TileNumberTest : public testing::TestWithParam<FlipMatrixCase>
{
};

TEST_P(TileNumberTest, FlipMatrixMovesAQuadPointAsTheEditorDoes)
{
  // The 5 is there to show that the tile number has no effect on the matrix.
  const glm::vec4 moved = TileNumber(GetParam().flags | 5u).FlipMatrix() * glm::vec4(GetParam().point, 0.0f, 1.0f);
  EXPECT_EQ(glm::vec2(moved), GetParam().expected);
  EXPECT_EQ(moved.z, 0.0f);
}

// Under D | H the point (1, 0) on the right goes to (0, -1) at the bottom, a clockwise quarter
// turn. The hexagonal flag leaves the point where it was.
INSTANTIATE_TEST_SUITE_P(Flags, TileNumberTest,
                         testing::Values(FlipMatrixCase{0, {0.5f, 0.25f}, {0.5f, 0.25f}},
                                         FlipMatrixCase{H, {0.5f, 0.25f}, {-0.5f, 0.25f}},
                                         FlipMatrixCase{V, {0.5f, 0.25f}, {0.5f, -0.25f}},
                                         FlipMatrixCase{D, {0.5f, 0.25f}, {-0.25f, -0.5f}},
                                         FlipMatrixCase{D | H, {1.0f, 0.0f}, {0.0f, -1.0f}},
                                         FlipMatrixCase{D | V, {1.0f, 0.0f}, {0.0f, 1.0f}},
                                         FlipMatrixCase{H | V, {0.5f, 0.25f}, {-0.5f, -0.25f}},
                                         FlipMatrixCase{TileNumber::RotateHexagonal, {0.5f, 0.25f}, {0.5f, 0.25f}}),
  [](const testing::TestParamInfo<FlipMatrixCase>& info) { return FlagLetters(info.param.flags); });

TEST(TileNumberSplitTest, KeepsTheTileInTheLowBitsAndTheFlagsInTheTop)
{
  const TileNumber number(H | V | D | TileNumber::RotateHexagonal | 0x0ABCDEFu);
  EXPECT_EQ(number.tile, 0x0ABCDEF);
  // The four flags together must equal FlagBits exactly, with nothing of the tile number left
  // among them.
  EXPECT_EQ(number.flags, TileNumber::FlagBits);
  EXPECT_EQ(TileNumber(7u).tile, 7);
  EXPECT_EQ(TileNumber(7u).flags, 0u);
}

TEST_F(TileMapTest, TheMapFreesItsOwnSpriteWithItself)
{
  // The count covers all live sprites, so the test compares differences and not absolute numbers.
  const int before = Sprite::LiveCount();
  {
    TileMap map(Layer(1, 1, {1}), manager, Tileset(1.0f));
    ASSERT_NE(map.sprite, nullptr);
    EXPECT_EQ(Sprite::LiveCount(), before + 1);
  }
  // The manager is still alive here, so the drop comes from the map's own destruction.
  EXPECT_EQ(Sprite::LiveCount(), before);
}
