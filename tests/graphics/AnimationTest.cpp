/*
 * Checks how the Animation reader validates its JSON block and how the component then plays a
 * texture sheet. The reader turns a block into a component or, for bad data, reports it and
 * returns null. Adding the component to an object and initialising that object creates the sprite,
 * and Update moves it from frame to frame by the global dt. Most of this goes through Block, which
 * writes the JSON, and Attach, which runs these steps in the order they need.
 */
#include "graphics/TestImage.h"
#include "support/CaptureStdout.h"
#include "support/GLContextFixture.h"

#include "core/EngineGlobals.h"
#include "graphics/Animation.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureSheet.h"
#include "graphics/TextureSheetSprite.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "support/TestSprite.h"

#include <vector>

namespace
{
// The grid is fixed at four columns and one row, matching the strip that SheetPath writes; cases
// that need another grid change the returned block.
Json::Value Block(const std::string& texture, unsigned frames, double totalTime)
{
  Json::Value block(Json::objectValue);
  block["texture"] = texture;
  block["columns"] = 4;
  block["rows"] = 1;
  block["frames"] = frames;
  block["totalTime"] = totalTime;
  return block;
}

class AnimationTest : public GLContextFixture
{
protected:
  void TearDown() override
  {
    // The tests write the global frame time directly, so it is put back to zero for whatever runs
    // next.
    EngineGlobals::dt = 0.0f;
    GLContextFixture::TearDown();
  }

  std::string SheetPath() { return WriteSolidPng("strip.png", 400, 100, Rgba{9, 9, 9, 255}); }

  // Runs the reader, adds the component to the object and initialises the object.
  Animation* Attach(Object& object, const Json::Value& block)
  {
    // A refused block gives null here, and the cast passes it on, so callers check the result
    // before using it. Otherwise the object takes over the component, which must be added before
    // Initialize so that it can give the object its sprite.
    Component* made = ComponentRegistry::GetReader("Animation")(block);
    auto* animation = dynamic_cast<Animation*>(made);
    if (!animation)
      return nullptr;
    object.AddComponent(made);
    object.Initialize();
    return animation;
  }
};
}

TEST_F(AnimationTest, InitializeGivesTheObjectASpriteOfTheSheet)
{
  Object object("flag");
  Animation* animation = Attach(object, Block(SheetPath(), 4, 1.0));
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->name, "Animation");
  EXPECT_FLOAT_EQ(animation->period, 1.0f);
  // One second shared by four frames.
  EXPECT_FLOAT_EQ(animation->frameTime, 0.25f);
  EXPECT_FLOAT_EQ(animation->elapsed, 0.0f);
  ASSERT_NE(animation->ShownSprite(), nullptr);
  // The object and the animation must refer to the same sprite, or frame changes would not be seen
  // on screen.
  EXPECT_EQ(object.GetSprite(), animation->ShownSprite());
  EXPECT_EQ(animation->ShownSprite()->currentFrame, 0u);
  const TextureSheet* sheet = animation->ShownSprite()->sheet;
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->columns, 4u);
  EXPECT_EQ(sheet->rows, 1u);
  EXPECT_EQ(sheet->totalFrames, 4u);
  EXPECT_FLOAT_EQ(sheet->frameAspectRatio, 1.0f) << "400 × 100 in four cells";
}

TEST_F(AnimationTest, StepsFramesOverThePeriodAndWraps)
{
  struct Case
  {
    const char* name;
    // The frame is the elapsed time divided by 0.25, rounded down, after whole periods are taken
    // off: 0.6 gives 2, 1.1 leaves 0.1 and gives 0. With 3.6, three periods must go in one step,
    // so subtracting a single one would not do.
    std::vector<float> steps;
    unsigned frame;
  };
  const Case cases[] = {
    {"start", {0.0f}, 0},
    {"0.6 s in small steps", {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, 2},
    {"0.6 s at once", {0.6f}, 2},
    {"just before a frame ends", {0.249f}, 0},
    {"1.1 s wraps", {0.5f, 0.6f}, 0},
    {"0.8 s", {0.3f, 0.5f}, 3},
    {"several periods in one step", {3.6f}, 2},
  };
  for (const Case& c : cases)
  {
    Object object("flag");
    Animation* animation = Attach(object, Block(SheetPath(), 4, 1.0));
    ASSERT_NE(animation, nullptr);
    for (float step : c.steps)
    {
      EngineGlobals::dt = step;
      // Update is called directly, so dt has to be set before every step.
      animation->Update();
    }
    EXPECT_EQ(animation->ShownSprite()->currentFrame, c.frame) << c.name;
    // The elapsed time stays within one period, the period itself excluded, which keeps the frame
    // number below the frame count.
    EXPECT_GE(animation->elapsed, 0.0f) << c.name;
    EXPECT_LT(animation->elapsed, animation->period) << c.name;
  }
}

TEST_F(AnimationTest, ReaderReportsDataThatCouldNotAnimateAndMakesNothing)
{
  // Each bad block is a valid one with a single fault, so the reported line can only come from
  // that fault.
  const std::string sheet = SheetPath();
  struct Case
  {
    const char* name;
    Json::Value block;
    std::string line;
  };
  Json::Value noTexture = Block(sheet, 4, 1.0);
  noTexture.removeMember("texture");
  Json::Value textTime = Block(sheet, 4, 1.0);
  textTime["totalTime"] = "slow";
  Json::Value negativeRows = Block(sheet, 4, 1.0);
  negativeRows["rows"] = -1;
  const Case cases[] = {
    {"not an object", Json::Value(5), "The Animation block must be a JSON object."},
    {"no texture", noTexture, "The \"texture\" value must be a string naming an image."},
    {"zero frames", Block(sheet, 0, 1.0), "The \"frames\" value must be a whole number greater than 0."},
    {"negative rows", negativeRows, "The \"rows\" value must be a whole number greater than 0."},
    {"zero period", Block(sheet, 4, 0.0), "The \"totalTime\" value must be a number of seconds greater than 0."},
    {"negative period", Block(sheet, 4, -1.0), "The \"totalTime\" value must be a number of seconds greater than 0."},
    {"text period", textTime, "The \"totalTime\" value must be a number of seconds greater than 0."},
    {"sheet does not load", Block("Resources/Visual/none.png", 4, 1.0),
     "The texture sheet Resources/Visual/none.png did not load."},
    {"more frames than cells", Block(TestFolder() + "strip_copy.png", 5, 1.0),
     "The texture sheet " + TestFolder() + "strip_copy.png did not load."},
    {"sheet cached without frames", Block(TestFolder() + "strip_empty.png", 4, 1.0),
     "The texture sheet " + TestFolder() + "strip_empty.png has no frames."},
  };
  // The file must exist before the loop runs. Without it, the case with five frames for four cells
  // would print the same "did not load" line merely because the picture was missing.
  WriteSolidPng("strip_copy.png", 400, 100, Rgba{9, 9, 9, 255});
  // Another user of the same picture asked for it first with no frames; that grid is the one cached.
  ASSERT_NE(GetTextureSheet(WriteSolidPng("strip_empty.png", 400, 100, Rgba{9, 9, 9, 255}), 0, 1, 4), nullptr);
  for (const Case& c : cases)
  {
    CaptureStdout capture;
    EXPECT_EQ(ComponentRegistry::GetReader("Animation")(c.block), nullptr) << c.name;
    const std::string log = "---- Error Log ----\nRuntime error in 'Animation' at function 'ReadAnimation'\n" + c.line +
                            "\n--- End of Log ---\n";
    const std::string printed = capture.Text();
    // The size is checked first because the subtraction below is unsigned and would wrap round on
    // shorter output.
    ASSERT_GE(printed.size(), log.size()) << c.name;
    // Only the end of the output is compared, so lines printed earlier, while a sheet is being
    // loaded, do not matter.
    EXPECT_EQ(printed.substr(printed.size() - log.size()), log) << c.name;
  }
}

TEST_F(AnimationTest, FramesBeyondTheSheetAreClampedToItsLastFrame)
{
  Object object("flag");
  Animation* animation = Attach(object, Block(SheetPath(), 4, 1.0));
  ASSERT_NE(animation, nullptr);
  // Content that shrinks the sheet's frame count under a running animation.
  animation->sheet->totalFrames = 2;
  // At 0.25 per frame, 0.6 seconds asks for frame 2, while the sheet now ends at frame 1.
  EngineGlobals::dt = 0.6f;
  EXPECT_NO_THROW(animation->Update()) << "frame 2 is clamped to the last frame, 1";
  EXPECT_EQ(animation->ShownSprite()->currentFrame, 1u);
}

TEST_F(AnimationTest, TheReaderMakesNoSpriteAndTheObjectOwnsTheOneInitializeMakes)
{
  // Sprites are counted against the number alive at the start, so any left from elsewhere do not
  // upset the result.
  const int before = Sprite::LiveCount();
  {
    Object object("flag");
    Component* made = ComponentRegistry::GetReader("Animation")(Block(SheetPath(), 4, 1.0));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(Sprite::LiveCount(), before) << "a component built only to check its values leaves nothing";
    object.AddComponent(made);
    // Only here does the count rise, by one; the closing brace then destroys the object, and its
    // sprite with it.
    object.Initialize();
    EXPECT_EQ(Sprite::LiveCount(), before + 1);
  }
  EXPECT_EQ(Sprite::LiveCount(), before) << "freed with its object";
}

TEST_F(AnimationTest, APictureAnotherComponentGivesTheObjectIsNotAnimated)
{
  Object object("wall");
  Animation* animation = Attach(object, Block(SheetPath(), 4, 1.0));
  ASSERT_NE(animation, nullptr);
  // The new picture replaces the animation's sprite on the object. ShownSprite must then be null,
  // so that Update does not reach for a sprite the object no longer holds.
  object.SetSprite(std::make_unique<TestSprite>());
  EXPECT_EQ(animation->ShownSprite(), nullptr);
  EngineGlobals::dt = 0.6f;
  EXPECT_NO_THROW(animation->Update());
  EXPECT_FLOAT_EQ(animation->elapsed, 0.6f) << "time still passes";
}
