#include "graphics/SceneFixture.h"
#include "graphics/TestImage.h"

#include "core/Error.h"
#include "graphics/DrawnBlocks.h"
#include "graphics/Emitter.h"
#include "graphics/GraphicPool.h"
#include "graphics/GraphicSprite.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderScreen.h"
#include "graphics/ShaderTexture.h"
#include "graphics/SpriteBatch.h"
#include "graphics/SpriteRegistry.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureSheet.h"
#include "graphics/TextureSheetSprite.h"
#include "graphics/TextureSprite.h"
#include "graphics/TileMap.h"
#include "graphics/TileNumber.h"
#include "graphics/WindowFit.h"
#include "objects/ObjectManager.h"
#include "support/CaptureStdout.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr float Height = 20.0f;

std::vector<unsigned char> Window()
{
  const int width = EngineGlobals::drawableWidth;
  const int height = EngineGlobals::drawableHeight;
  std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

// How many pixels differ, and the first that does, for the failure message.
std::string Difference(const std::vector<unsigned char>& expected, const std::vector<unsigned char>& actual)
{
  std::size_t differing = 0;
  std::string first;
  for (std::size_t i = 0; i < expected.size(); i += 4)
    if (expected[i] != actual[i] || expected[i + 1] != actual[i + 1] || expected[i + 2] != actual[i + 2])
    {
      if (differing++ == 0)
      {
        const std::size_t pixel = i / 4;
        first = " first at (" + std::to_string(pixel % static_cast<std::size_t>(EngineGlobals::drawableWidth)) +
                ", " + std::to_string(pixel / static_cast<std::size_t>(EngineGlobals::drawableWidth)) + ")";
      }
    }
  return std::to_string(differing) + " pixels differ" + first;
}

struct Case
{
  const char* name;
  RenderPool::Savings savings;
};

void PrintTo(const Case& savings, std::ostream* out)
{
  *out << savings.name;
}

RenderPool::Savings Only(bool RenderPool::Savings::*saving)
{
  RenderPool::Savings savings = RenderPool::Savings::None();
  savings.*saving = true;
  return savings;
}

const Case Cases[] = {
  {"WaterInWindow", Only(&RenderPool::Savings::waterInWindow)},
  {"SpacesTrimmed", Only(&RenderPool::Savings::trimSpaces)},
  {"SpritesBatched", Only(&RenderPool::Savings::batchSprites)},
  {"TilesBatched", Only(&RenderPool::Savings::batchTiles)},
  {"CompositeUnfiltered", Only(&RenderPool::Savings::compositeUnfiltered)},
  {"DepthTestOutOfOrderOnly", Only(&RenderPool::Savings::depthTestOutOfOrderOnly)},
  {"All", RenderPool::Savings{}},
};

// A 3 × 2 tile layer of a 2 × 2 tileset: every tile, some mirrored, and one empty cell.
Json::Value TileLayer()
{
  Json::Value layer;
  layer["x"] = -9.0f;
  layer["y"] = -4.0f;
  layer["width"] = 3;
  layer["height"] = 2;
  for (const Json::UInt number :
       {1u, 2u | TileNumber::FlipHorizontal, 4u, 0u, 3u | TileNumber::FlipDiagonal | TileNumber::FlipVertical, 2u})
    layer["data"].append(number);
  return layer;
}

// A ring of tiles round the window's edges, 22 × 12 cells of 2 units from (-21, 11): the outer cells lie
// beside the window, the next ones touch or cross its edges, where only part of a tile shows.
Json::Value BorderLayer()
{
  const int width = 22;
  const int height = 12;
  Json::Value layer;
  layer["x"] = -21.0f;
  layer["y"] = 11.0f;
  layer["width"] = width;
  layer["height"] = height;
  for (int row = 0; row < height; ++row)
    for (int column = 0; column < width; ++column)
    {
      const bool ring = row < 2 || row >= height - 2 || column < 3 || column >= width - 3;
      const Json::UInt tile = 1u + static_cast<Json::UInt>(row + column) % 4u;
      layer["data"].append(ring ? tile | (column % 3 == 0 ? TileNumber::FlipHorizontal : 0u) : 0u);
    }
  return layer;
}

// A 2 × 2 tileset of 2-unit tiles, one of them part-transparent.
TilesetInfo Tileset()
{
  TilesetInfo tileset;
  tileset.rows = 2;
  tileset.columns = 2;
  tileset.tileCount = 4;
  tileset.tileSize = 2.0f;
  tileset.imagePath = WriteCellPng("tiles.png", 2, 2, 4, 4,
                                   {{250, 20, 20, 255}, {20, 250, 20, 255}, {20, 20, 250, 255}, {250, 250, 20, 160}},
                                   {{120, 0, 0, 255}, {0, 120, 0, 255}, {0, 0, 120, 255}, {20, 250, 250, 90}});
  return tileset;
}
}

// The frame's savings must not change a pixel: the same scene is drawn with every saving off and then with
// some on. The scene has what each saving has to get right: tile layers (one round the window's edges,
// partly beside it) and sprites over the sea in a full-window space, among them overlapping,
// part-transparent pictures of two textures interleaved with a square and at several depths; a space of
// small pictures in the corners over it (one wide, one a sheet cell, one turned, one half outside the
// window, one faint and glowing under one of its texture that does not glow), a space with nothing to
// draw, a switched-off space and a hidden sprite; particles over it.
class SavingsScene : public SceneFixture
{
protected:
  void TearDown() override
  {
    RenderPool::savings = RenderPool::Savings{};
    tiles.reset();
    border.reset();
    spray.reset();
    SceneFixture::TearDown();
  }

  void BuildScene()
  {
    Texture* wide = GetTexture(WriteTestPng("wide.png", 4, 2,
                                            {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255},
                                             {255, 255, 255, 255}, {0, 0, 0, 255}, {255, 0, 255, 128}, {0, 255, 255, 64}}));
    TextureSheet* sheet = GetTextureSheet(WriteCellPng("cells.png", 2, 1, 4, 4, {{255, 128, 0, 255}, {0, 128, 255, 255}},
                                                       {{40, 200, 40, 255}, {200, 40, 200, 200}}),
                                          2, 2, 1);

    Space& sea = AddSpace(Height);
    sea.renderer.Add(Square({200, 30, 30, 255}), &AddTransform(-3.0f, 1.0f, 1.0f, 4.0f));
    sea.renderer.Add(Square({30, 200, 30, 255}), &AddTransform(-1.5f, 0.0f, 0.5f, 4.0f));
    TextureSprite* glass = Keep(CreateTextureSprite(ShaderPool::textureShader, wide));
    glass->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.5f);
    sea.renderer.Add(glass, &AddTransform(2.0f, -2.0f, 2.0f, 6.0f));
    // Drawn in this order at depth 1 after the deeper cell: a cell, a picture, a square over it, then two
    // more pictures over the square; each run of one texture must stay where it was in the order.
    TextureSheetSprite* deeper = Keep(CreateTextureSheetSprite(ShaderPool::textureSheetShader, sheet));
    deeper->SetFrameNumber(1);
    sea.renderer.Add(Keep(CreateTextureSheetSprite(ShaderPool::textureSheetShader, sheet)),
                     &AddTransform(6.0f, 3.0f, 1.0f, 3.0f));
    sea.renderer.Add(Keep(CreateTextureSprite(ShaderPool::textureShader, wide)), &AddTransform(7.0f, 3.5f, 1.0f, 3.0f));
    sea.renderer.Add(Square({240, 240, 240, 255}), &AddTransform(7.0f, 3.0f, 1.0f, 1.0f));
    TextureSprite* tinted = Keep(CreateTextureSprite(ShaderPool::textureShader, wide));
    tinted->color = glm::vec4(0.2f, 1.0f, 0.6f, 0.7f);
    sea.renderer.Add(tinted, &AddTransform(7.5f, 2.5f, 1.0f, 2.0f));
    sea.renderer.Add(Keep(CreateTextureSprite(ShaderPool::textureShader, wide)), &AddTransform(6.5f, 3.5f, 1.0f, 1.0f));
    sea.renderer.Add(deeper, &AddTransform(6.5f, 2.0f, 0.7f, 2.5f));

    const TilesetInfo tileset = Tileset();
    tiles = std::make_unique<TileMap>(TileLayer(), objects, tileset);
    sea.renderer.Add(tiles.get());
    border = std::make_unique<TileMap>(BorderLayer(), objects, tileset);
    sea.renderer.Add(border.get());

    Space& hud = AddSpace(Height);
    hud.renderer.Add(Keep(CreateTextureSprite(ShaderPool::textureShader, wide)), &AddTransform(-14.0f, 8.0f, 0.0f, 2.0f));
    TextureSheetSprite* cell = Keep(CreateTextureSheetSprite(ShaderPool::textureSheetShader, sheet));
    cell->SetFrameNumber(1);
    hud.renderer.Add(cell, &AddTransform(15.0f, 8.5f, 0.0f, 1.5f));
    Transform& turned = AddTransform(14.0f, -8.0f, 0.0f, 2.5f);
    turned.SetRotation(0.7f);
    hud.renderer.Add(Square({250, 250, 40, 255}), &turned);
    hud.renderer.Add(Square({40, 40, 250, 255}), &AddTransform(-17.8f, -9.9f, 0.0f, 1.3f));
    TextureSprite* faint = Keep(CreateTextureSprite(ShaderPool::textureShader, wide));
    faint->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.1f);
    faint->additive = true;
    hud.renderer.Add(faint, &AddTransform(0.0f, 9.0f, 0.0f, 1.0f));
    // Next in the order, of the same texture, over the glowing one: it must not glow with it.
    hud.renderer.Add(Keep(CreateTextureSprite(ShaderPool::textureShader, wide)), &AddTransform(0.4f, 9.2f, 0.0f, 1.0f));
    GraphicSprite* hidden = Square({255, 255, 255, 255});
    hidden->visible = false;
    hud.renderer.Add(hidden, &AddTransform(0.0f, 0.0f, 0.0f, 8.0f));
    // A spray of particles, born in one frame and then held still (no time passes in a drawn frame), so
    // every frame of the comparison shows the same particles.
    Transform* source = new Transform;
    source->SetPosition(glm::vec3(-12.0f, -6.0f, 0.0f));
    spray = std::make_unique<Emitter>(ShaderPool::textureShader, GraphicPool::textureGraphic, source, 200.0f, 0.6f,
                                      30.0f, 10.0f, 360);
    spray->texture = wide;
    spray->Initialize();
    hud.renderer.Add(spray.get());
    EngineGlobals::dt = 0.05f;
    Draw(RenderPool::Savings::None());
    EngineGlobals::dt = 0.0f;

    AddSpace(Height);

    Space& off = AddSpace(Height);
    off.renderer.Add(Square({255, 255, 255, 255}), &AddTransform(0.0f, -5.0f, 0.0f, 3.0f));
    off.renderer.active = false;
  }

  static std::vector<unsigned char> Draw(const RenderPool::Savings& savings)
  {
    RenderPool::savings = savings;
    // A window holding something else beforehand: the water must cover it either way.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.3f, 0.6f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EngineGlobals::totalTime = 12.5f;
    RenderPool::Render();
    return Window();
  }

  ObjectManager objects;
  std::unique_ptr<TileMap> tiles;
  std::unique_ptr<TileMap> border;
  std::unique_ptr<Emitter> spray;
  CaptureStdout quiet;
};

class RenderSavingsTest : public SavingsScene, public testing::WithParamInterface<Case>
{
};

TEST_P(RenderSavingsTest, TheFrameIsTheSamePixelForPixel)
{
  BuildScene();
  const std::vector<unsigned char> plain = Draw(RenderPool::Savings::None());
  const std::vector<unsigned char> saved = Draw(GetParam().savings);
  EXPECT_TRUE(plain == saved) << Difference(plain, saved);
}

INSTANTIATE_TEST_SUITE_P(Savings, RenderSavingsTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

using KeptTileCellsTest = SavingsScene;

// The batched tile layer keeps its cells between frames: a tile that changes (a wall broken, a tile
// turned) must show changed in the very next frame.
TEST_F(KeptTileCellsTest, ATileChangedBetweenFramesShowsChanged)
{
  BuildScene();
  Draw(RenderPool::Savings{});
  tiles->rows[0][0] = 0;
  tiles->flips[1][2] = TileNumber::FlipVertical;
  const std::vector<unsigned char> plain = Draw(RenderPool::Savings::None());
  const std::vector<unsigned char> saved = Draw(RenderPool::Savings{});
  EXPECT_TRUE(plain == saved) << Difference(plain, saved);
}

// A trimmed space leaves what it drew to be cleared when the frame is next drawn into: a picture
// moved a little, within the blocks it drew into before, must leave nothing of where it was.
TEST_F(KeptTileCellsTest, APictureMovedBetweenFramesLeavesNothingBehind)
{
  BuildScene();
  Draw(RenderPool::Savings{});
  Transform& moved = *spaces[1]->renderer.sprites[0].second;
  moved.SetPosition(moved.position + glm::vec3(0.3f, -0.2f, 0.0f));
  const std::vector<unsigned char> saved = Draw(RenderPool::Savings{});
  const std::vector<unsigned char> plain = Draw(RenderPool::Savings::None());
  EXPECT_TRUE(plain == saved) << Difference(plain, saved);
}

// The screen program failing as it is put to use: a fault halfway through a space's composite.
class FailingScreenProgram : public ShaderScreen
{
public:
  FailingScreenProgram() : ShaderScreen("Shader/screen.vert", "Shader/screen.frag") {}

  void Use() override
  {
    Error error("FailingScreenProgram", "Use");
    error.Add("The composite fails here.");
    throw error;
  }
};

// A space whose composite faults has drawn into the frame all the same: the next frame must not draw over
// what it left, where the part-transparent pictures would blend over their own last picture.
TEST_F(KeptTileCellsTest, AFaultInACompositeLeavesNothingInTheNextFrame)
{
  BuildScene();
  ShaderScreen* const screen = RenderPool::screenShader;
  FailingScreenProgram failing;
  RenderPool::screenShader = &failing;
  EXPECT_THROW(Draw(RenderPool::Savings{}), Error);
  RenderPool::screenShader = screen;
  const std::vector<unsigned char> saved = Draw(RenderPool::Savings{});
  const std::vector<unsigned char> plain = Draw(RenderPool::Savings::None());
  EXPECT_TRUE(plain == saved) << Difference(plain, saved);
}

using DrawnAreaTest = SavingsScene;

// The saving is only as good as the blocks: every pixel a space drew must lie in them, and a space of a few
// small pictures must mark a small part of the window, a space with nothing to draw (or switched off) none.
TEST_F(DrawnAreaTest, TheBlocksHoldEveryPixelASpaceDrewAndNoMore)
{
  BuildScene();
  const int width = EngineGlobals::drawableWidth;
  const int height = EngineGlobals::drawableHeight;
  std::vector<int> marked;
  for (const std::unique_ptr<Space>& space : spaces)
  {
    glBindFramebuffer(GL_FRAMEBUFFER, RenderPool::frameBuffer);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    space->camera.Update();
    DrawnBlocks blocks;
    blocks.Reset(width, height);
    space->renderer.Draw(WindowFit::Projection(space->camera, EngineGlobals::aspectRatio), RenderPool::spriteBatch,
                         RenderPool::spriteBatch, &blocks);
    std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    std::vector<bool> inside(rgba.size() / 4, false);
    int area = 0;
    for (const PixelRect& rect : blocks.Rects())
    {
      area += rect.width * rect.height;
      for (int y = rect.y; y < rect.y + rect.height; ++y)
        for (int x = rect.x; x < rect.x + rect.width; ++x)
          inside[static_cast<std::size_t>(y * width + x)] = true;
    }
    int outside = 0;
    for (std::size_t i = 0; i < inside.size(); ++i)
      outside += !inside[i] && (rgba[i * 4] || rgba[i * 4 + 1] || rgba[i * 4 + 2] || rgba[i * 4 + 3]);
    EXPECT_EQ(outside, 0) << "pixels drawn outside the blocks of space " << marked.size();
    marked.push_back(area);
  }
  ASSERT_EQ(marked.size(), 4u);
  EXPECT_LT(marked[1], width * height / 2) << "the corner pictures and the spray";
  EXPECT_EQ(marked[2], 0) << "a space with nothing to draw";
  EXPECT_EQ(marked[3], 0) << "a switched-off space";
}

// What decides whether a space may go without the depth test: the depths of its quads in the order they are
// drawn (particles, then tiles, then pictures sorted by their own z), whatever the order they were added in.
struct DepthOrderCase
{
  const char* name;
  // The z of an emitter's source, whose particles are drawn first; none when NaN.
  float particles;
  // Particles already alive there, with the source moved far below and spawning stopped.
  bool onlyLiveParticles;
  bool tiles;
  // A picture at its parent's z (its own is 0); none when NaN.
  float lifted;
  float picture;
  bool pictureHidden;
  bool active;
  bool backToFront;
};

void PrintTo(const DepthOrderCase& order, std::ostream* out)
{
  *out << order.name;
}

constexpr float None = std::numeric_limits<float>::quiet_NaN();

const DepthOrderCase DepthOrderCases[] = {
  {"PicturesOverTiles", None, false, true, None, 0.0f, false, true, true},
  {"ParticlesUnderTilesAsTheWakeIs", -10.0f, false, true, None, 0.0f, false, true, true},
  {"ParticlesToComeOverTheTilesDrawnAfterThem", 0.0f, false, true, None, 1.0f, false, true, false},
  {"LiveParticlesOverTheTilesDrawnAfterThem", 0.0f, true, true, None, 1.0f, false, true, false},
  {"APictureUnderTheTiles", None, false, true, None, -9.0f, false, true, false},
  {"ThePictureUnderTheTilesHidden", None, false, true, None, -9.0f, true, true, true},
  {"AChildItsParentLiftsSortedByItsDepth", None, false, false, 5.0f, 1.0f, false, true, true},
  {"SwitchedOff", 0.0f, false, true, None, -9.0f, false, false, true},
};

class DepthOrderTest : public SavingsScene, public testing::WithParamInterface<DepthOrderCase>
{
protected:
  void TearDown() override
  {
    wake.reset();
    SavingsScene::TearDown();
  }

  std::unique_ptr<Emitter> wake;
};

TEST_P(DepthOrderTest, ASpaceGoesWithoutTheDepthTestOnlyWhenItDrawsBackToFront)
{
  const DepthOrderCase& order = GetParam();
  Space& space = AddSpace(Height);
  if (!std::isnan(order.particles))
  {
    auto* source = new Transform;
    source->SetPosition(glm::vec3(0.0f, 0.0f, order.particles));
    wake = std::make_unique<Emitter>(ShaderPool::textureShader, GraphicPool::textureGraphic, source, 200.0f, 0.6f,
                                     30.0f, 10.0f, 360);
    wake->Initialize();
    if (order.onlyLiveParticles)
    {
      EngineGlobals::dt = 0.05f;
      wake->Draw(glm::mat4(1.0f));
      EngineGlobals::dt = 0.0f;
      ASSERT_GT(wake->liveCount, 0);
      wake->rate = 0.0f;
      source->SetPosition(glm::vec3(0.0f, 0.0f, -20.0f));
    }
    space.renderer.Add(wake.get());
  }
  if (order.tiles)
  {
    tiles = std::make_unique<TileMap>(TileLayer(), objects, Tileset());
    space.renderer.Add(tiles.get());
  }
  GraphicSprite* picture = Square({30, 200, 30, 255});
  picture->visible = !order.pictureHidden;
  space.renderer.Add(picture, &AddTransform(1.0f, 0.0f, order.picture, 4.0f));
  if (!std::isnan(order.lifted))
  {
    Transform& parent = AddTransform(0.0f, 0.0f, order.lifted, 1.0f);
    Transform& child = AddTransform(0.0f, 0.0f, 0.0f, 4.0f);
    child.ChangeParent(&parent);
    space.renderer.Add(Square({200, 30, 30, 255}), &child);
  }
  space.renderer.active = order.active;
  space.camera.Update();
  EXPECT_EQ(space.renderer.DrawsBackToFront(WindowFit::Projection(space.camera, EngineGlobals::aspectRatio)),
            order.backToFront);
}

INSTANTIATE_TEST_SUITE_P(Spaces, DepthOrderTest, testing::ValuesIn(DepthOrderCases),
                         [](const testing::TestParamInfo<DepthOrderCase>& info) { return std::string(info.param.name); });

using DepthTestKeptTest = SavingsScene;

// A picture beneath the tiles is drawn after them, as every picture is: the depth test hides it where they
// lie, and the saving must keep the test for that space.
TEST_F(DepthTestKeptTest, APictureDrawnAfterNearerTilesStaysBehindThem)
{
  Space& space = AddSpace(Height);
  tiles = std::make_unique<TileMap>(TileLayer(), objects, Tileset());
  space.renderer.Add(tiles.get());
  space.renderer.Add(Square({230, 230, 230, 255}), &AddTransform(-7.0f, -3.0f, -9.0f, 8.0f));
  const std::vector<unsigned char> plain = Draw(RenderPool::Savings::None());
  const std::vector<unsigned char> saved = Draw(Only(&RenderPool::Savings::depthTestOutOfOrderOnly));
  EXPECT_TRUE(plain == saved) << Difference(plain, saved);
  EXPECT_FALSE(Near(PixelAt(-9.0f, -4.0f, Height), {230, 230, 230, 255})) << "an opaque tile, where both lie";
  EXPECT_TRUE(Near(PixelAt(-9.0f, -6.0f, Height), {230, 230, 230, 255})) << "the picture, in the empty cell";
}

// A space drawn with the depth test leaves depth in the frame, which must be gone before the next frame:
// where a tile was taken away, the picture behind it must show, not stay hidden behind the old tile.
TEST_F(DepthTestKeptTest, ATileTakenAwayBetweenFramesUncoversThePictureBehindIt)
{
  Space& space = AddSpace(Height);
  tiles = std::make_unique<TileMap>(TileLayer(), objects, Tileset());
  space.renderer.Add(tiles.get());
  space.renderer.Add(Square({230, 230, 230, 255}), &AddTransform(-7.0f, -3.0f, -9.0f, 8.0f));
  Draw(RenderPool::Savings{});
  tiles->rows[0][0] = 0;
  const std::vector<unsigned char> saved = Draw(RenderPool::Savings{});
  EXPECT_TRUE(Near(PixelAt(-9.0f, -4.0f, Height), {230, 230, 230, 255})) << "the picture, where the tile was";
  const std::vector<unsigned char> plain = Draw(RenderPool::Savings::None());
  EXPECT_TRUE(plain == saved) << Difference(plain, saved);
}
