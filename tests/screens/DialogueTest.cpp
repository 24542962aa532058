/*
 * Plays the dialogue overlay on its own and checks its timeline: a silent wait, a fade-in, four
 * spoken lines, a fade-out and its removal. Setup shows the overlay and keeps a pointer to its
 * Dialogue component; the tests then step to chosen times and look at the sprites, the step
 * counter and the playing voices. Game time comes from the stepped frames, while the voices run in
 * real time.
 */
#include "screens/ScreenFixture.h"

#include "audio/AudioSystem.h"
#include "graphics/Texture.h"
#include "graphics/TextureCache.h"
#include "screens/Dialogue.h"

namespace
{
const Texture* DialoguePicture(const std::string& name)
{
  // The tests compare textures by address, so this has to go through the same cache as the
  // overlay's sprites.
  return GetTexture("Resources/Visual/Dialogue/" + name);
}

bool Speaking(int line)
{
  return EngineGlobals::audioSystem->IsEventPlaying("event:/Dialogue/Line" + std::to_string(line));
}

// The objects that share one fade. The line text is left out because it follows other times and is
// checked by itself.
const char* const Fading[] = {"dialogue", "picture1", "picture2"};
}

class DialogueTest : public ScreenFixture
{
protected:
  void SetUp() override
  {
    // A skip in the base setup returns only from that function, so it must be asked for here
    // before anything touches a game that was not started.
    ScreenFixture::SetUp();
    if (IsSkipped())
      return;
    Show(DialogueOverlayState);
    Object* box = Find("dialogue");
    ASSERT_NE(box, nullptr);
    script = box->GetComponent<Dialogue>();
    ASSERT_NE(script, nullptr);
  }

  // Points into the overlay's space, so it must not be read once the overlay has removed itself.
  Dialogue* script = nullptr;
};

TEST_F(DialogueTest, NothingShowsForFiveSecondsThenTheBoxAndThePortraitsFadeInBesideIt)
{
  // 99 frames of 0.05 s reach 4.95 s, the last frame short of five seconds.
  for (int frame = 0; frame < 99; ++frame)
  {
    Step(1, 0.05f);
    for (const char* name : Fading)
      ASSERT_LE(Alpha(name), 0.0f) << name << " at frame " << frame;
    ASSERT_EQ(Find("text")->GetSprite(), nullptr);
  }
  // Eleven more frames make 5.5 s, where an alpha of 0.5 is half of a fade that runs from 5 s to 6
  // s.
  StepFor(0.55f, 0.05f);
  for (const char* name : Fading)
    EXPECT_NEAR(Alpha(name), 0.5f, 0.01f) << name;

  EXPECT_EQ(Picture("picture1"), DialoguePicture("CadetLowlight.png"));
  EXPECT_EQ(Picture("picture2"), DialoguePicture("CaptainLowlight.png"));
  EXPECT_EQ(Find("picture1")->transform.position, glm::vec3(-16.25f, -11.5f, 2.0f));
  EXPECT_EQ(Find("picture2")->transform.position, glm::vec3(16.25f, -11.5f, 2.0f));
  EXPECT_EQ(Find("text")->transform.position, glm::vec3(0.0f, -10.0f, 2.0f));
  EXPECT_EQ(Find("picture1")->transform.scale, glm::vec3(6.0f));
  EXPECT_EQ(Find("text")->transform.scale, glm::vec3(10.0f));
}

// The lines' pictures decode in the background from the start, and the first line takes its text from there.
TEST_F(DialogueTest, TheLinesPicturesDecodeInTheBackgroundBeforeTheirLines)
{
  // The game's first frame queues the pictures it decodes in the background for every run.
  Step(1, 0.05f);
  WaitForBackgroundDecoding();
  const std::size_t held = BackgroundHeldBytes();
  StepFor(6.0f, 0.05f);
  const auto bytes = [](const Texture* picture) {
    return static_cast<std::size_t>(picture->width) * static_cast<std::size_t>(picture->height) * 4u;
  };
  ASSERT_EQ(Picture("text"), DialoguePicture("Line1.png"));
  ASSERT_EQ(Picture("picture2"), DialoguePicture("CaptainHighlight.png"));
  EXPECT_EQ(held - BackgroundHeldBytes(), bytes(Picture("text")) + bytes(Picture("picture2")));
}

TEST_F(DialogueTest, EachLineShowsItsTextLightsItsSpeakerAndPlaysItsVoice)
{
  struct Row
  {
    float at;
    int line;
    const char* cadet;
    const char* captain;
  };
  // The captain speaks lines 1 and 4, the cadet lines 2 and 3. Each line is looked at just before and
  // just after it starts (the voices play in real time, so they are heard only right after the start).
  const Row rows[] = {
    {5.9f, 0, "CadetLowlight.png", "CaptainLowlight.png"},   {6.1f, 1, "CadetLowlight.png", "CaptainHighlight.png"},
    {10.9f, 1, "CadetLowlight.png", "CaptainHighlight.png"}, {11.1f, 2, "CadetHighlight.png", "CaptainLowlight.png"},
    {12.9f, 2, "CadetHighlight.png", "CaptainLowlight.png"}, {13.1f, 3, "CadetHighlight.png", "CaptainLowlight.png"},
    {15.9f, 3, "CadetHighlight.png", "CaptainLowlight.png"}, {16.1f, 4, "CadetLowlight.png", "CaptainHighlight.png"},
  };
  float elapsed = 0.0f;
  int started = 0;
  for (const Row& row : rows)
  {
    SCOPED_TRACE(row.at);
    // The times in the table count from the start, so only the difference is stepped: from 5.9 to
    // 6.1 that is two frames of 0.1 s.
    StepFor(row.at - elapsed, 0.1f);
    elapsed = row.at;
    EXPECT_EQ(script->step, row.line);
    EXPECT_EQ(Picture("picture1"), DialoguePicture(row.cadet));
    EXPECT_EQ(Picture("picture2"), DialoguePicture(row.captain));
    if (row.line == 0)
      continue;
    EXPECT_EQ(Picture("text"), DialoguePicture("Line" + std::to_string(row.line) + ".png"));
    EXPECT_EQ(Alpha("text"), 1.0f);
    if (row.line > started)
    {
      EXPECT_TRUE(Speaking(row.line));
    }
    started = row.line;
  }
}

TEST_F(DialogueTest, AFrameFromFiveNineToElevenFiveStartsTheFirstTwoLinesTogether)
{
  StepFor(5.9f, 0.1f);
  ASSERT_EQ(script->step, 0);
  EXPECT_FALSE(Speaking(1));
  Step(1, 5.6f);
  EXPECT_EQ(script->step, 2);
  EXPECT_EQ(Picture("text"), DialoguePicture("Line2.png"));
  EXPECT_EQ(Picture("picture1"), DialoguePicture("CadetHighlight.png"));
  EXPECT_EQ(Picture("picture2"), DialoguePicture("CaptainLowlight.png"));
  EXPECT_TRUE(Speaking(1));
  EXPECT_TRUE(Speaking(2));
}

TEST_F(DialogueTest, TheOverlayFadesOutAfterSeventeenSecondsAndRemovesItselfAfterEighteen)
{
  // Quarter-second frames land exactly on 17.5 and 18.
  StepFor(17.5f, 0.25f);
  EXPECT_EQ(Alpha("text"), 0.0f);
  for (const char* name : Fading)
    EXPECT_NEAR(Alpha(name), 0.5f, 0.01f) << name;
  Step(2, 0.25f);
  ASSERT_NE(LevelSpace(), nullptr) << "still there at 18 s";
  EXPECT_EQ(Find("dialogue")->GetComponent<Dialogue>(), script);
  // The overlay is still there at exactly 18 s and must be gone two frames later, at 18.5 s.
  Step(2, 0.25f);
  EXPECT_EQ(LevelSpace(), nullptr);
  EXPECT_FALSE(StateFactory::StateExists(DialogueOverlayState));
}
