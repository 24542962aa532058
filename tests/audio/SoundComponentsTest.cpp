/*
 * Checks the sound emitter and adaptive music components from the JSON they are read from to the
 * samples they put into the mix. The registry's readers build the components, an Object takes them
 * over, and Initialize, Play or destruction then asks the audio system to start or stop events.
 * The audio tests call audio->Update() after such requests, before they ask what plays or render
 * frames through OfflineMix. The components take their surroundings from globals: the audio
 * system, the flag that chooses the song and the count of engaged enemies. Tests that change the
 * flag or the count put them back at the end.
 */
#include "audio/AdaptiveMusic.h"
#include "audio/OfflineMix.h"
#include "audio/SoundEmitter.h"
#include "core/EngineGlobals.h"
#include "enemies/EngagedEnemies.h"
#include "gameplay/GameFlags.h"
#include "objects/ComponentRegistry.h"
#include "objects/Object.h"
#include "support/CaptureStdout.h"

#include <memory>

namespace
{
// The ambience sounds on the right channel and both songs on the left, so a test can measure one
// without the other. Each song's curve runs straight from (0, 0) to (1, 1), which makes its volume
// equal to Intensity.
const char* const MusicBank = R"({"buses": ["bus:/Music", "bus:/SFX"], "events": {
  "event:/Test/ambience": {"bus": "bus:/Music", "fadeOut": 0.3, "layers": [{"file": "right.wav", "loop": true}]},
  "event:/Test/songA": {"bus": "bus:/Music", "fadeOut": 0.3, "parameters": {"Intensity": 0},
    "layers": [{"file": "left.wav", "loop": true, "curves": [{"parameter": "Intensity", "points": [[0, 0], [1, 1]]}]}]},
  "event:/Test/songB": {"bus": "bus:/Music", "fadeOut": 0.3, "parameters": {"Intensity": 0},
    "layers": [{"file": "left.wav", "loop": true, "curves": [{"parameter": "Intensity", "points": [[0, 0], [1, 1]]}]}]},
  "event:/Test/shot": {"bus": "bus:/SFX", "layers": [{"file": "both.wav"}]}}})";

// The caller owns the returned component: it goes into a unique_ptr or to an Object through
// AddComponent. The name check backs the static_cast, which checks nothing itself.
SoundEmitter* ReadEmitter(const std::string& json)
{
  Json::Value value;
  Json::Reader().parse(json, value);
  Component* component = ComponentRegistry::GetReader("SoundEmitter")(value);
  EXPECT_EQ(component->name, "SoundEmitter");
  return static_cast<SoundEmitter*>(component);
}

// A music object as a level's archetype makes it: the emitter first, then the adaptive music.
std::unique_ptr<Object> MakeMusicObject()
{
  auto object = std::make_unique<Object>("music");
  object->AddComponent(ReadEmitter(R"({"Sounds": [["Ambience", "event:/Test/ambience"], ["Music", "event:/Test/songA"],
                                                  ["Music2", "event:/Test/songB"]]})"));
  Json::Value value;
  // "Music" is only the starting value of the song: with GameFlags::alternateSong false, the
  // initialized component ends up with "Music2".
  Json::Reader().parse(R"({"Song": "Music", "Parameter": "Intensity"})", value);
  Component* music = ComponentRegistry::GetReader("AdaptiveMusic")(value);
  EXPECT_EQ(music->name, "AdaptiveMusic");
  object->AddComponent(music);
  return object;
}
}

TEST(SoundEmitterReader, KeepsTheLastPathOfARepeatedKeyAndReportsBadEntries)
{
  CaptureStdout output;
  // Of six entries, "Hit" comes twice and "Gun" once, leaving two keys. The other three are
  // malformed in different ways (one element, a number as key, a bare string), hence three
  // reports.
  std::unique_ptr<SoundEmitter> emitter(ReadEmitter(R"({"Sounds": [["Hit", "event:/SFX/collision"], ["Gun", "event:/SFX/MachineGun"],
      ["Hit", "event:/SFX/ShieldImpact"], ["Broken"], [1, "event:/x"], "loose"], "FirstSound": "Gun"})"));
  ASSERT_EQ(emitter->sounds.size(), 2u);
  EXPECT_EQ(emitter->sounds.at("Hit").eventPath, "event:/SFX/ShieldImpact");
  EXPECT_EQ(emitter->sounds.at("Gun").eventPath, "event:/SFX/MachineGun");
  EXPECT_FALSE(emitter->sounds.at("Hit").playing);
  EXPECT_EQ(emitter->firstSound, "Gun");
  const std::string report =
    "Component SoundEmitter: an entry of \"Sounds\" is not a pair of strings [key, event path]; it is left out\n";
  EXPECT_EQ(output.Text(), report + report + report);
}

TEST(SoundEmitterReader, WrongTypesReadAsNothingWithAReport)
{
  struct Case
  {
    const char* json;
    std::string printed;
  };
  // A wrong type at the root gives one report and no further ones for the fields; an empty object
  // is valid and prints nothing.
  for (const Case& bad : {Case{R"({"Sounds": {"Hit": "event:/x"}})",
                               "Component SoundEmitter: \"Sounds\" is not an array; it is left out\n"},
                          Case{R"({"FirstSound": 3})",
                               "Component SoundEmitter: \"FirstSound\" is not a string; the default is used\n"},
                          Case{R"(["Hit"])", "Component SoundEmitter: the entry is not an object; the defaults are used\n"},
                          Case{R"({})", ""}})
  {
    // Captured anew for each case, so the text compared below holds that case's report alone.
    CaptureStdout output;
    std::unique_ptr<SoundEmitter> emitter(ReadEmitter(bad.json));
    EXPECT_TRUE(emitter->sounds.empty()) << bad.json;
    EXPECT_EQ(emitter->firstSound, "") << bad.json;
    EXPECT_EQ(output.Text(), bad.printed) << bad.json;
  }
}

TEST_F(AudioTest, AnEmitterPlaysItsFirstSoundOnlyWhenItHasOne)
{
  auto audio = StartOfflineAudio(MusicBank);
  // Emitters reach the audio system through this global, so it has to be set before one plays.
  EngineGlobals::audioSystem = audio.get();
  for (const std::string first : {"Music", ""})
  {
    // The first pass leaves songA stopping with its 0.3 s fade-out; it must be gone before the
    // pass without a first sound expects it not to play.
    audio->StopEvent("event:/Test/songA", true);
    audio->Update();
    Object object("speaker");
    auto* emitter = static_cast<SoundEmitter*>(object.AddComponent(
      ReadEmitter(R"({"Sounds": [["Music", "event:/Test/songA"]], "FirstSound": ")" + first + "\"}")));
    object.Initialize();
    audio->Update();
    EXPECT_EQ(audio->IsEventPlaying("event:/Test/songA"), !first.empty()) << first;
    EXPECT_EQ(emitter->sounds.at("Music").playing, !first.empty()) << first;
  }
}

TEST_F(AudioTest, PlayingAnUnknownKeyEntersItEmptyAndPlaysNothing)
{
  auto audio = StartOfflineAudio(MusicBank);
  EngineGlobals::audioSystem = audio.get();
  SoundEmitter emitter;
  CaptureStdout output;
  // The lookup adds the missing key with an empty path, and that path is still requested as an
  // event, which produces the message.
  emitter.Play("Nothing");
  EXPECT_EQ(output.Text(), "Audio error: unknown event \"\"\n");
  ASSERT_EQ(emitter.sounds.count("Nothing"), 1u);
  EXPECT_EQ(emitter.sounds.at("Nothing").eventPath, "");
}

TEST_F(AudioTest, DestroyingAnEmitterFadesOutWhatItPlayed)
{
  auto audio = StartOfflineAudio(MusicBank);
  EngineGlobals::audioSystem = audio.get();
  auto object = std::make_unique<Object>("speaker");
  auto* emitter = static_cast<SoundEmitter*>(
    object->AddComponent(ReadEmitter(R"({"Sounds": [["Sea", "event:/Test/ambience"], ["Shot", "event:/Test/shot"]]})")));
  emitter->Play("Sea");
  audio->Update();
  OfflineMix mix(*audio);
  mix.Record(4 * 1024);

  // The emitter goes while its sound is at full level, and the Update in the same change passes
  // the stop on before the next buffer is mixed.
  const auto after = mix.Record(20 * 1024, [&] {
    object.reset();
    audio->Update();
  });
  // The ambience holds 0.5, so the bounds 0.01 and 0.49 take in 96% of the fade: 0.96 * 0.3 s *
  // 44100 is about 12700 frames.
  std::size_t fading = 0;
  for (float value : after.right)
    if (value > 0.01f && value < 0.49f)
      ++fading;
  // 0.3 s of fade-out: about 12700 frames between full and silent, rather than a cut.
  EXPECT_GT(fading, 12000u);
  EXPECT_EQ(after.right.back(), 0.0f);
  EXPECT_FALSE(audio->IsEventPlaying("event:/Test/ambience"));
}

// One instance plays each event: an emitter going after another started the same event since (a sunk level
// deleted the frame after the level that replaced it began its sea) left the newcomer's sound alone.
TEST_F(AudioTest, AnEmitterGoingLeavesAnEventAnotherHasStartedSince)
{
  auto audio = StartOfflineAudio(MusicBank);
  EngineGlobals::audioSystem = audio.get();
  const char* const sea = R"({"Sounds": [["Sea", "event:/Test/ambience"]]})";
  auto leaving = std::make_unique<Object>("old sea");
  auto* first = static_cast<SoundEmitter*>(leaving->AddComponent(ReadEmitter(sea)));
  first->Play("Sea");
  auto arriving = std::make_unique<Object>("new sea");
  auto* second = static_cast<SoundEmitter*>(arriving->AddComponent(ReadEmitter(sea)));
  // From here the event's single instance counts as the second emitter's, so the first one's
  // destruction must not stop it.
  second->Play("Sea");
  audio->Update();
  OfflineMix mix(*audio);
  mix.Record(4 * 1024);
  const auto after = mix.Record(20 * 1024, [&] {
    leaving.reset();
    audio->Update();
  });
  // Had the first emitter stopped the event, the 20480 frames would have outlasted the fade of
  // 13230 and ended in silence.
  EXPECT_GT(after.right.back(), 0.4f) << "the newcomer's sea plays on";
  EXPECT_TRUE(audio->IsEventPlaying("event:/Test/ambience"));
  arriving.reset();
  audio->Update();
  mix.Record(20 * 1024);
  EXPECT_FALSE(audio->IsEventPlaying("event:/Test/ambience")) << "and goes with its own emitter";
}

TEST_F(AudioTest, AdaptiveMusicStartsTheAmbienceAndTheSongTheFlagChooses)
{
  auto audio = StartOfflineAudio(MusicBank);
  EngineGlobals::audioSystem = audio.get();
  struct Case
  {
    bool alternateSong;
    std::string song;
    std::string playing;
    std::string silent;
  };
  for (const Case& choice : {Case{false, "Music2", "event:/Test/songB", "event:/Test/songA"},
                             Case{true, "Music", "event:/Test/songA", "event:/Test/songB"}})
  {
    // Set before the object is made, since the song has been chosen by the time Initialize
    // returns.
    GameFlags::alternateSong = choice.alternateSong;
    auto object = MakeMusicObject();
    object->Initialize();
    audio->Update();
    EXPECT_EQ(object->GetComponent<AdaptiveMusic>()->song, choice.song);
    EXPECT_TRUE(audio->IsEventPlaying("event:/Test/ambience"));
    EXPECT_TRUE(audio->IsEventPlaying(choice.playing));
    EXPECT_FALSE(audio->IsEventPlaying(choice.silent));
    object.reset();
    // Stopped outright so that this case's song cannot still be heard when the next one expects it
    // silent.
    for (const char* path : {"event:/Test/ambience", "event:/Test/songA", "event:/Test/songB"})
      audio->StopEvent(path, true);
    audio->Update();
  }
  GameFlags::alternateSong = false;
}

TEST_F(AudioTest, AdaptiveMusicFollowsTheEngagedEnemies)
{
  auto audio = StartOfflineAudio(MusicBank);
  EngineGlobals::audioSystem = audio.get();
  struct Step
  {
    std::int32_t engaged;
    float level;
  };
  struct Song
  {
    bool alternateSong;
    std::vector<Step> steps;
  };
  // The order of steps matters, because some counts keep the level left by the step before. A
  // negative count does so for both songs: -4 after 2 stays at 0.26, and -1 after 5 stays at 1.
  // For "Music" a count of 1 gives 0 at the start but 1 after a count of 2.
  const std::vector<Song> songs{
    // "Music2": one or two chasers give 0.26, more give full intensity.
    {false, {{1, 0.26f}, {2, 0.26f}, {3, 1.0f}, {0, 0.0f}, {-1, 0.0f}, {2, 0.26f}, {-4, 0.26f}}},
    // "Music": a single chaser keeps the level, two or more give full intensity.
    {true, {{1, 0.0f}, {2, 1.0f}, {1, 1.0f}, {5, 1.0f}, {-1, 1.0f}, {0, 0.0f}, {1, 0.0f}}},
  };
  OfflineMix mix(*audio);
  for (const Song& song : songs)
  {
    GameFlags::alternateSong = song.alternateSong;
    // The first song's steps leave the count at -4, and the new object is expected to start at
    // level 0.
    EngagedEnemies::count = 0;
    auto object = MakeMusicObject();
    object->Initialize();
    auto* music = object->GetComponent<AdaptiveMusic>();
    EXPECT_EQ(music->level, 0.0f);
    for (const Step& step : song.steps)
    {
      EngagedEnemies::count = step.engaged;
      music->Update();
      EXPECT_FLOAT_EQ(music->level, step.level) << music->song << " with " << step.engaged;
    }
    // The song hears the parameter: its layer's curve follows the level.
    audio->Update();
    // Only the last 1024 of the 4096 frames are averaged, once the level has settled. The song's
    // samples are 0.5, so a final level of 0.26 gives a mean of 0.13, and the second song's final
    // 0 gives silence.
    const auto mixed = mix.Record(4 * 1024);
    EXPECT_NEAR(Mean(mixed.left, 3 * 1024, 4 * 1024), 0.5f * song.steps.back().level, 1e-4f);
    object.reset();
    for (const char* path : {"event:/Test/ambience", "event:/Test/songA", "event:/Test/songB"})
      audio->StopEvent(path, true);
    audio->Update();
  }
  EngagedEnemies::count = 0;
  GameFlags::alternateSong = false;
}

// Needs no audio system: without an emitter, Update has to return with the level untouched. The
// message is searched for rather than compared whole, as it is printed inside a longer error log.
TEST(AdaptiveMusicWithoutEmitter, ReportsTheMissingComponentAndStaysQuiet)
{
  Object object("music");
  auto* music = static_cast<AdaptiveMusic*>(object.AddComponent(new AdaptiveMusic));
  CaptureStdout output;
  object.Initialize();
  music->Update();
  EXPECT_NE(output.Text().find("AdaptiveMusic needs a SoundEmitter on the same object: music"), std::string::npos)
    << output.Text();
  EXPECT_NE(output.Text().find("---- Error Log ----"), std::string::npos);
  EXPECT_EQ(music->level, 0.0f);
}
