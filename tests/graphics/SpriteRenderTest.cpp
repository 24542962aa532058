/*
 * Draws sprites through real spaces and checks the result by reading pixels back from the window.
 * A test writes small images, wraps them in sprites, adds sprite and transform pairs to a space's
 * renderer, renders a frame and samples world points. The renderer holds plain pointers, so
 * sprites go through the fixture's Keep and transforms come from AddTransform, which keep both
 * alive until the test ends. Changes to a sprite or renderer have to come before RenderFrame, and
 * samples after it, because the pixels show the last frame drawn.
 */
#include "graphics/SceneFixture.h"
#include "graphics/TestImage.h"
#include "support/CaptureStdout.h"

#include "graphics/GraphicSprite.h"
#include "graphics/ShaderPool.h"
#include "graphics/SpriteRegistry.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureSheet.h"
#include "graphics/TextureSheetSprite.h"
#include "graphics/TextureSprite.h"

namespace
{
// World units from the top to the bottom of the window. AddSpace and PixelAt have to be given the
// same value, or a sample lands on a different world point than the one named.
constexpr float Height = 20.0f;
const GLContextFixture::Pixel Red{255, 0, 0, 255};
const GLContextFixture::Pixel Green{0, 255, 0, 255};
const GLContextFixture::Pixel Blue{0, 0, 255, 255};
const GLContextFixture::Pixel White{255, 255, 255, 255};
const GLContextFixture::Pixel Yellow{255, 255, 0, 255};
const GLContextFixture::Pixel Black{0, 0, 0, 255};

// Channels must lie in 0..255, since the cast to unsigned char wraps anything else.
Rgba ToRgba(const GLContextFixture::Pixel& pixel)
{
  return {static_cast<unsigned char>(pixel[0]), static_cast<unsigned char>(pixel[1]),
          static_cast<unsigned char>(pixel[2]), static_cast<unsigned char>(pixel[3])};
}
}

using SpriteRenderTest = SceneFixture;

// Quadrants of a 4 × 4 image: red top left, green top right, blue bottom left, white bottom right.
TEST_F(SpriteRenderTest, TexturedSpriteAppearsAtItsWorldPositionRightWayUp)
{
  // Filled row by row with y on the outside, because WriteTestPng takes the top row first: y 0 and
  // 1 are the upper half. An image flipped on its way to the screen would swap red with blue and
  // green with white.
  std::vector<Rgba> pixels;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      pixels.push_back(ToRgba(y < 2 ? (x < 2 ? Red : Green) : (x < 2 ? Blue : White)));
  Texture* texture = GetTexture(WriteTestPng("quadrants.png", 4, 4, pixels));
  ASSERT_NE(texture, nullptr);

  Space& space = AddSpace(Height);
  // The address of the transform stays valid as more are added, because the fixture keeps them in
  // a deque, whose emplace_back does not move existing elements.
  space.renderer.Add(Keep(CreateTextureSprite(ShaderPool::textureShader, texture)),
                     &AddTransform(5.0f, 3.0f, 0.0f, 4.0f));
  RenderFrame();

  // The sprite spans x 3..7 and y 1..5; sample the middle of each quadrant.
  EXPECT_TRUE(Near(PixelAt(4.0f, 4.0f, Height), Red)) << "top left";
  EXPECT_TRUE(Near(PixelAt(6.0f, 4.0f, Height), Green)) << "top right";
  EXPECT_TRUE(Near(PixelAt(4.0f, 2.0f, Height), Blue)) << "bottom left";
  EXPECT_TRUE(Near(PixelAt(6.0f, 2.0f, Height), White)) << "bottom right";
  // Each point lies half a unit beyond one side, such as x 2.5 against the left edge at 3. The
  // tolerance of 40 makes the check stricter here: even a faint resemblance to one of the sprite's
  // colours fails.
  for (const auto& outside : {std::array<float, 2>{2.5f, 3.0f}, {7.5f, 3.0f}, {5.0f, 0.5f}, {5.0f, 5.5f}})
    for (const auto& color : {Red, Green, Blue, White})
      EXPECT_FALSE(Near(PixelAt(outside[0], outside[1], Height), color, 40)) << outside[0] << ", " << outside[1];
}

TEST_F(SpriteRenderTest, WideTextureKeepsItsProportions)
{
  // Twice as wide as high, so a sprite stretched to a square would fail one of the samples taken
  // 0.3 units inside and outside the edges.
  Texture* texture = GetTexture(WriteSolidPng("wide.png", 200, 100, ToRgba(Green)));
  ASSERT_NE(texture, nullptr);
  Space& space = AddSpace(Height);
  space.renderer.Add(Keep(CreateTextureSprite(ShaderPool::textureShader, texture)),
                     &AddTransform(0.0f, 0.0f, 0.0f, 4.0f));
  RenderFrame();

  // A unit transform shows 2 × 1 units, so scale 4 covers x -4..4 and y -2..2.
  EXPECT_TRUE(Near(PixelAt(3.7f, 0.0f, Height), Green));
  EXPECT_FALSE(Near(PixelAt(4.3f, 0.0f, Height), Green, 40));
  EXPECT_TRUE(Near(PixelAt(0.0f, 1.7f, Height), Green));
  EXPECT_FALSE(Near(PixelAt(0.0f, 2.3f, Height), Green, 40));
}

TEST_F(SpriteRenderTest, ColourTintsTheTextureAndAlphaBlendsOverWhatLiesBelow)
{
  // White leaves the sprite's colour unchanged when the two are multiplied, so the pixel shows the
  // tint itself.
  Texture* texture = GetTexture(WriteSolidPng("white.png", 4, 4, ToRgba(White)));
  ASSERT_NE(texture, nullptr);
  Space& space = AddSpace(Height);
  // The blue square covers x -3..3. The two sprites at z 1 cover -2.5..-0.5 and 0.5..2.5, so both
  // lie wholly over it without touching each other.
  GraphicSprite* below = Square(Blue);
  space.renderer.Add(below, &AddTransform(0.0f, 0.0f, 0.0f, 6.0f));
  TextureSprite* tinted = Keep(CreateTextureSprite(ShaderPool::textureShader, texture));
  tinted->color = glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
  space.renderer.Add(tinted, &AddTransform(-1.5f, 0.0f, 1.0f, 2.0f));
  TextureSprite* glass = Keep(CreateTextureSprite(ShaderPool::textureShader, texture));
  glass->color = glm::vec4(1.0f, 1.0f, 1.0f, 0.5f);
  space.renderer.Add(glass, &AddTransform(1.5f, 0.0f, 1.0f, 2.0f));
  RenderFrame();

  EXPECT_TRUE(Near(PixelAt(-1.5f, 0.0f, Height), Red));
  // Blending at alpha 0.5 gives a red channel of about 128 (half of 255 plus half of 0), while
  // blue stays at 255 because both layers have it in full. The bounds are wide since the later
  // compositing shifts these values.
  const Pixel half = PixelAt(1.5f, 0.0f, Height);
  // Half white over blue inside the space's frame, then composited with the frame's own alpha.
  EXPECT_GT(half[0], 60);
  EXPECT_LT(half[0], 200);
  EXPECT_GT(half[2], 200);
}

TEST_F(SpriteRenderTest, AdditiveSpritesLetBlackVanishAndLightUpWhatLiesBelow)
{
  // The left half of the picture is black and the right half red. At scale 4 the black part covers
  // x -2..0, which is why it is sampled at -1.
  std::vector<Rgba> pixels;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      pixels.push_back(ToRgba(x < 2 ? Black : Red));
  Texture* texture = GetTexture(WriteTestPng("black_red.png", 4, 4, pixels));
  ASSERT_NE(texture, nullptr);

  // Drawn over blue: normally the black half hides the blue; additively black adds nothing.
  struct Case
  {
    bool additive;
    Pixel blackHalf;
  };
  for (const Case& c : {Case{false, Black}, Case{true, Blue}})
  {
    Space& space = AddSpace(Height);
    space.renderer.Add(Square(Blue), &AddTransform(0.0f, 0.0f, 0.0f, 8.0f));
    TextureSprite* sprite = Keep(CreateTextureSprite(ShaderPool::textureShader, texture));
    sprite->additive = c.additive;
    space.renderer.Add(sprite, &AddTransform(0.0f, 0.0f, 1.0f, 4.0f));
    RenderFrame();
    EXPECT_TRUE(Near(PixelAt(-1.0f, 0.0f, Height), c.blackHalf)) << "additive " << c.additive;
    EXPECT_TRUE(Near(PixelAt(1.0f, 0.0f, Height), Red)) << "additive " << c.additive;
    // Destroys this case's space before the next one is added. Its sprites and transforms stay
    // until the end of the test, which is harmless as no renderer of a live space points at them.
    spaces.clear();
  }
}

struct OrderCase
{
  // Also becomes the suffix of the generated test's name, so it must be unique in the list and
  // hold just letters and digits, as GoogleTest demands.
  const char* name;
  float redZ;
  float blueZ;
  GLContextFixture::Pixel expected;
};

// Test names and failure messages show the case by name.
inline void PrintTo(const OrderCase& c, std::ostream* os)
{
  *os << c.name;
}

class SpriteOrderTest : public SceneFixture, public ::testing::WithParamInterface<OrderCase>
{
};

// Red is always added first and blue second, over the same spot.
TEST_P(SpriteOrderTest, LargerZDrawsOverAndEqualZKeepsInsertionOrder)
{
  // Both squares have the same size and centre, so the middle pixel belongs to whichever was drawn
  // last. With equal z that is blue, the second one added.
  const OrderCase& c = GetParam();
  Space& space = AddSpace(Height);
  space.renderer.Add(Square(Red), &AddTransform(0.0f, 0.0f, c.redZ, 4.0f));
  space.renderer.Add(Square(Blue), &AddTransform(0.0f, 0.0f, c.blueZ, 4.0f));
  // Several frames are checked because the order must also hold when an unchanged list is drawn
  // again; a sort that shuffled equal depths could pass on the first frame alone.
  for (int frame = 0; frame < 3; ++frame)
  {
    RenderFrame();
    EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f, Height), c.expected)) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, SpriteOrderTest,
                         ::testing::Values(OrderCase{"RedNearer", 1.0f, 0.0f, Red},
                                           OrderCase{"BlueNearer", -3.0f, 2.0f, Blue},
                                           OrderCase{"EqualZero", 0.0f, 0.0f, Blue},
                                           OrderCase{"EqualNegative", -5.0f, -5.0f, Blue}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChildOrderCase
{
  const char* name;
  // Red is the child of a parent at this z whose z scale is 0, as every archetype's is, so red lies at the
  // parent's depth whatever its own z.
  float parentZ;
  // Red's own z, which decides between siblings whose depths are equal.
  float redZ;
  // Blue is added after red: red's sibling with this own z, or a picture of its own at this z.
  bool blueSibling;
  float blueZ;
  // Red is half transparent: drawn over blue, both show; blue drawn over it covers it. Red drawn first but
  // nearer would cut blue out beneath it, leaving red over the empty frame.
  bool redOverBlue;
};

inline void PrintTo(const ChildOrderCase& c, std::ostream* os)
{
  *os << c.name;
}

class ChildOrderTest : public SceneFixture, public ::testing::WithParamInterface<ChildOrderCase>
{
};

TEST_P(ChildOrderTest, AChildDrawsAtItsParentsDepthThenByItsOwnZ)
{
  // In the first case red's own z 0 is below blue's 1, but its parent puts it at depth 3, so it
  // draws over blue. In the other two, both children lie at depth 0 and their own z decides: 1
  // over 0 puts red on top, 1 under 2 puts blue there.
  const ChildOrderCase& c = GetParam();
  Space& space = AddSpace(Height);
  Transform& parent = AddTransform(0.0f, 0.0f, c.parentZ, 1.0f);
  // AddTransform sets a z scale of 1, which would let a child's own z add to its depth. Zero
  // flattens the children onto the parent's depth.
  parent.SetScale(glm::vec3(1.0f, 1.0f, 0.0f));
  Transform& red = AddTransform(0.0f, 0.0f, c.redZ, 4.0f);
  red.ChangeParent(&parent);
  GraphicSprite* glass = Square(Red);
  // Half red over blue leaves about 128 in both channels, well above the 60 tested below. An
  // opaque square would hide whether blue had been drawn beneath it.
  glass->color.a = 0.5f;
  space.renderer.Add(glass, &red);
  Transform& blue = AddTransform(0.0f, 0.0f, c.blueZ, 4.0f);
  if (c.blueSibling)
    blue.ChangeParent(&parent);
  space.renderer.Add(Square(Blue), &blue);
  RenderFrame();

  const Pixel pixel = PixelAt(0.0f, 0.0f, Height);
  if (c.redOverBlue)
  {
    EXPECT_GT(pixel[0], 60) << "red shows";
    EXPECT_GT(pixel[2], 60) << "blue shows through red";
  }
  else
    EXPECT_TRUE(Near(pixel, Blue));
}

INSTANTIATE_TEST_SUITE_P(
  Children, ChildOrderTest,
  ::testing::Values(ChildOrderCase{"OverAPictureNearerThanItsOwnZ", 3.0f, 0.0f, false, 1.0f, true},
                    ChildOrderCase{"OverASiblingOfLowerZAddedAfterIt", 0.0f, 1.0f, true, 0.0f, true},
                    ChildOrderCase{"UnderASiblingOfGreaterZ", 0.0f, 1.0f, true, 2.0f, false}),
  [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteRenderTest, SpacesCompositeBottomFirstWhateverTheirDepths)
{
  // The depths contradict the order of the spaces: red has z 5 in the first space and blue -5 in
  // the second. Blue must still win, as z ranks sprites just within their own space.
  Space& bottom = AddSpace(Height);
  Space& top = AddSpace(Height);
  bottom.renderer.Add(Square(Red), &AddTransform(0.0f, 0.0f, 5.0f, 4.0f));
  bottom.renderer.Add(Square(Green), &AddTransform(6.0f, 0.0f, 0.0f, 4.0f));
  top.renderer.Add(Square(Blue), &AddTransform(0.0f, 0.0f, -5.0f, 4.0f));
  RenderFrame();

  EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f, Height), Blue)) << "the top space covers the bottom one";
  EXPECT_TRUE(Near(PixelAt(6.0f, 0.0f, Height), Green)) << "the top space's empty parts are transparent";
}

TEST_F(SpriteRenderTest, InactiveRendererAndInvisibleSpritesDrawNothing)
{
  // A frame with an empty space supplies the background to compare with, so the test does not
  // depend on a fixed background colour.
  Space& empty = AddSpace(Height);
  (void)empty;
  RenderFrame();
  const Pixel water = PixelAt(0.0f, 0.0f, Height);
  spaces.clear();

  Space& inactive = AddSpace(Height);
  inactive.renderer.Add(Square(Red), &AddTransform(0.0f, 0.0f, 0.0f, 4.0f));
  inactive.renderer.active = false;
  Space& hidden = AddSpace(Height);
  GraphicSprite* invisible = Square(Green);
  invisible->visible = false;
  hidden.renderer.Add(invisible, &AddTransform(0.0f, 0.0f, 0.0f, 4.0f));
  RenderFrame();
  // The tolerance is 1 instead of the usual 3, because neither square may leave even a faint trace
  // on the background.
  EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f, Height), water, 1));

  // Switching the renderer off must not cost it its list: red appears again without being added a
  // second time.
  inactive.renderer.active = true;
  RenderFrame();
  EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f, Height), Red));
  EXPECT_EQ(hidden.renderer.sprites.size(), 1u) << "an invisible sprite keeps its place";
}

// A 2 × 2 sheet of 4 × 8 pixel cells; each cell's upper half and lower half have their own colour. Which
// column and row a frame picks is TextureTest's; this is what the picked cell looks like on the screen.
TEST_F(SpriteRenderTest, ASheetSpriteShowsItsCellRightWayUp)
{
  // Indexed by frame number, with cells counted row by row from the top left. The eight colours
  // all differ, so a wrong cell or a flipped one cannot pass for the right one.
  const std::vector<Rgba> tops{ToRgba(Red), ToRgba(Green), ToRgba(Blue), ToRgba(Yellow)};
  const std::vector<Rgba> bottoms{ToRgba(White), ToRgba(Black), ToRgba(Pixel{0, 255, 255, 255}),
                                  ToRgba(Pixel{255, 0, 255, 255})};
  TextureSheet* sheet = GetTextureSheet(WriteCellPng("cells.png", 2, 2, 4, 8, tops, bottoms), 4, 2, 2);
  ASSERT_NE(sheet, nullptr);
  TextureSheetSprite* sprite = Keep(CreateTextureSheetSprite(ShaderPool::textureSheetShader, sheet));
  Space& space = AddSpace(Height);
  space.renderer.Add(sprite, &AddTransform(0.0f, 0.0f, 0.0f, 8.0f));
  const auto toPixel = [](const Rgba& rgba) { return Pixel{rgba[0], rgba[1], rgba[2], rgba[3]}; };
  for (unsigned frame = 0; frame < 4; ++frame)
  {
    SCOPED_TRACE(frame);
    sprite->SetFrameNumber(frame);
    RenderFrame();
    // The cell is 4 units wide (frame aspect 0.5) and 8 high: its upper half is y 0..4.
    EXPECT_TRUE(Near(PixelAt(0.0f, 2.0f, Height), toPixel(tops[frame]))) << "upper half";
    EXPECT_TRUE(Near(PixelAt(0.0f, -2.0f, Height), toPixel(bottoms[frame]))) << "lower half";
    // The cell reaches x 2, so 2.4 lies just outside it; a neighbouring cell or an unscaled width
    // would show up here.
    EXPECT_FALSE(Near(PixelAt(2.4f, 2.0f, Height), toPixel(tops[frame]), 40)) << "only one cell wide";
  }
}

TEST_F(SpriteRenderTest, SpritesOfImagesThatFailedToLoadDrawNothingAndTheFrameGoesOn)
{
  // Failed loads print an error log, which this keeps out of the test's output.
  CaptureStdout quiet;
  Texture* missing = GetTexture(std::string(HULLRUN_FIXTURES) + "/png/truncated_data.png");
  ASSERT_EQ(missing, nullptr);
  TextureSheet* missingSheet = GetTextureSheet(std::string(HULLRUN_FIXTURES) + "/png/corrupt_zlib.png", 4, 2, 2);
  ASSERT_EQ(missingSheet, nullptr);

  Space& space = AddSpace(Height);
  // The two sprites without an image lie at z 1 and 2, above the green square at 0. Anything they
  // drew would cover the green being sampled.
  space.renderer.Add(Keep(CreateTextureSprite(ShaderPool::textureShader, missing)),
                     &AddTransform(0.0f, 0.0f, 1.0f, 4.0f));
  TextureSheetSprite* sheetSprite = Keep(CreateTextureSheetSprite(ShaderPool::textureSheetShader, missingSheet));
  // Without a sheet there is no last frame to compare with, so setting a frame has to be accepted
  // quietly.
  EXPECT_NO_THROW(sheetSprite->SetFrameNumber(3));
  space.renderer.Add(sheetSprite, &AddTransform(0.0f, 0.0f, 2.0f, 4.0f));
  space.renderer.Add(Square(Green), &AddTransform(0.0f, 0.0f, 0.0f, 4.0f));
  // The second frame shows that the first left the renderer in working order.
  for (int frame = 0; frame < 2; ++frame)
  {
    EXPECT_NO_THROW(RenderFrame());
    EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f, Height), Green)) << "frame " << frame;
  }
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SpriteRenderTest, AFramePastTheSheetIsRefusedWithItsLogAndTheSpriteKeepsItsLastFrame)
{
  TextureSheet* sheet = GetTextureSheet(WriteSolidPng("two.png", 8, 4, ToRgba(Red)), 2, 1, 2);
  ASSERT_NE(sheet, nullptr);
  TextureSheetSprite* sprite = Keep(CreateTextureSheetSprite(ShaderPool::textureSheetShader, sheet));
  try
  {
    // Frames count from 0, so a sheet of two ends at frame 1 and 2 is the first number refused.
    sprite->SetFrameNumber(2);
    ADD_FAILURE() << "frame 2 of 2 accepted";
  }
  catch (const Error& error)
  {
    // Capturing starts before the error is printed, and the comparison covers the whole log, line
    // breaks included.
    CaptureStdout capture;
    std::cout << error;
    EXPECT_EQ(capture.Text(), "---- Error Log ----\n"
                              "Runtime error in 'TextureSheet' at function 'SetFrameNumber'\n"
                              "The specified frame comes after the last frame on this TextureSheet\n"
                              "--- End of Log ---\n");
  }
  // No SetFrameNumber call has succeeded by now, so the frame drawn is the one the sprite has had
  // since its creation.
  Space& space = AddSpace(Height);
  space.renderer.Add(sprite, &AddTransform(0.0f, 0.0f, 0.0f, 4.0f));
  RenderFrame();
  EXPECT_TRUE(Near(PixelAt(0.0f, 0.0f, Height), Red)) << "the sprite keeps its last good frame";
}
