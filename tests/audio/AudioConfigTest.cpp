/*
 * Checks how AudioSystem reads its configuration (the bank list, the banks it names and the named
 * sounds) and what it prints when one of these, a sound file or a call is at fault. The tests put
 * their files in place first, then load them into an offline system and compare captured standard
 * output with what they expect. The two parameterised suites run one test body over a table of
 * cases, and judge each case both by the lines printed and by which events can still be played.
 */
#include "audio/OfflineMix.h"
#include "support/CaptureStdout.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// Gives a bank with one event of a single layer. The path goes into the JSON as it stands, so it
// must hold no quote or backslash. The bank has no "buses" list; the event alone names its bus.
std::string BankWith(const std::string& eventPath)
{
  return "{\"events\": {\"" + eventPath + "\": {\"bus\": \"bus:/SFX\", \"layers\": [{\"file\": \"both.wav\"}]}}}";
}

// Cuts the text at each newline and keeps the lines that begin with start, without their newline
// but with any '\r'. A last line with no newline still counts: "a\nb" is read as "a", then "b".
std::vector<std::string> LinesStartingWith(const std::string& text, const std::string& start)
{
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size())
  {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos)
      end = text.size();
    const std::string line = text.substr(from, end - from);
    if (line.rfind(start, 0) == 0)
      lines.push_back(line);
    from = end + 1;
  }
  return lines;
}
}

struct BankListCase
{
  // Becomes the end of the test's name, so GoogleTest needs it unique in the suite and made of
  // letters, digits and underscores.
  const char* name;
  std::string list;
  std::vector<std::string> loadingLines;
  std::vector<std::string> errorLines;
  std::vector<bool> eventKnown;  // events of banks A, B and C
};

class BankListTest : public AudioTest, public testing::WithParamInterface<BankListCase>
{
};

// Writes all three banks whatever the list says, so an event can be unknown only because the list
// did not bring its bank in. The list is what differs between the cases.
TEST_P(BankListTest, OnlyLinesThatANewlineEndsAreLoaded)
{
  const BankListCase& bankList = GetParam();
  for (const char* bank : {"A", "B", "C"})
    WriteText(std::string("Resources/audio/") + bank + ".bank", BankWith(std::string("event:/Test/") + bank));
  WriteText("Resources/audio/AudioConfig.txt", bankList.list);
  // An empty object is a valid named-sound file, so the error lines compared below come from the
  // list and its banks.
  WriteText("Resources/audio/LevelMusic.txt", "{}");
  AudioSystem audio(AudioSystem::Offline{});
  {
    CaptureStdout output;
    audio.LoadAudioConfig();
    EXPECT_EQ(LinesStartingWith(output.Text(), "Loading Bank: "), bankList.loadingLines);
    EXPECT_EQ(LinesStartingWith(output.Text(), "Audio error: "), bankList.errorLines);
  }
  const char* banks[] = {"A", "B", "C"};
  for (int i = 0; i < 3; ++i)
  {
    // A known event plays without printing and an unknown one prints an error, so silence stands
    // for a loaded bank. Each event has its own capture, so one bank's line cannot count for
    // another.
    CaptureStdout output;
    audio.PlayEvent(std::string("event:/Test/") + banks[i]);
    EXPECT_EQ(output.Text().empty(), bankList.eventKnown[i]) << banks[i] << ": " << output.Text();
  }
}

// In "NoFinalNewline" the C.bank line is dropped without an error, because no newline ends it. A
// "\r\n" ending leaves '\r' in the name, and no file is called that, so A.bank is not opened
// although it exists. "SameBankTwiceLoadsOnce" announces the bank twice, since the "Loading Bank"
// line is printed for each list line and not for each bank loaded.
INSTANTIATE_TEST_SUITE_P(
  Lists, BankListTest,
  testing::Values(
    BankListCase{"FinalNewline", "A.bank\nB.bank\nC.bank\n",
                 {"Loading Bank: Resources/audio/A.bank", "Loading Bank: Resources/audio/B.bank",
                  "Loading Bank: Resources/audio/C.bank"},
                 {},
                 {true, true, true}},
    BankListCase{"NoFinalNewline", "A.bank\nB.bank\nC.bank",
                 {"Loading Bank: Resources/audio/A.bank", "Loading Bank: Resources/audio/B.bank"},
                 {},
                 {true, true, false}},
    BankListCase{"CarriageReturnStaysInTheName", "A.bank\r\nC.bank\n",
                 {"Loading Bank: Resources/audio/A.bank\r", "Loading Bank: Resources/audio/C.bank"},
                 {"Audio error: cannot open bank Resources/audio/A.bank\r"},
                 {false, false, true}},
    BankListCase{"SameBankTwiceLoadsOnce", "A.bank\nA.bank\n",
                 {"Loading Bank: Resources/audio/A.bank", "Loading Bank: Resources/audio/A.bank"},
                 // Loaded twice, the bank would define its event a second time.
                 {},
                 {true, false, false}},
    BankListCase{"Empty", "", {}, {}, {false, false, false}}),
  [](const testing::TestParamInfo<BankListCase>& info) { return std::string(info.param.name); });

TEST_F(AudioTest, NamedSoundsAreReadAndUnknownNamesAreEnteredEmpty)
{
  WriteText("Resources/audio/AudioConfig.txt", "");
  WriteText("Resources/audio/LevelMusic.txt",
            R"({"LevelOne": "event:/Music/LevelOneBGM", "MenuStart": "event:/UISFX/MenuStart"})");
  AudioSystem audio(AudioSystem::Offline{});
  CaptureStdout output;
  audio.LoadAudioConfig();
  EXPECT_EQ(LinesStartingWith(output.Text(), "Assigning event: "),
            (std::vector<std::string>{"Assigning event: event:/Music/LevelOneBGM to level name: LevelOne",
                                      "Assigning event: event:/UISFX/MenuStart to level name: MenuStart"}));
  EXPECT_EQ(audio.GetLevelMusic("LevelOne"), "event:/Music/LevelOneBGM");
  // Must come before the lookup below, because GetLevelMusic itself enters a name it does not
  // know. The table goes from 2 entries to 3, the third with an empty path.
  EXPECT_EQ(audio.NamedSounds().count("PlayerLose"), 0u);
  EXPECT_EQ(audio.GetLevelMusic("PlayerLose"), "");
  ASSERT_EQ(audio.NamedSounds().count("PlayerLose"), 1u);
  EXPECT_EQ(audio.NamedSounds().at("PlayerLose"), "");
  EXPECT_EQ(audio.NamedSounds().size(), 3u);
}

TEST_F(AudioTest, EventFailuresFollowTheirRules)
{
  auto audio = StartOfflineAudio(BankWith("event:/Test/known"));
  struct Call
  {
    std::function<void()> action;
    std::string printed;
  };
  // The order of the calls is part of the test, as they share one system: setting "Pause" on the
  // known event prints nothing before its first PlayEvent and an error after it. Reports are kept
  // apart by exact name, so "pause" is reported although "Pause" was already. Asking for the
  // volume of an unknown bus reports it too and gives 1, unless a volume was set before.
  const std::vector<Call> calls{
    // Nothing is stored for an unknown event, so every attempt reports again.
    {[&] { audio->PlayEvent("event:/Test/missing"); }, "Audio error: unknown event \"event:/Test/missing\"\n"},
    {[&] { audio->PlayEvent("event:/Test/missing"); }, "Audio error: unknown event \"event:/Test/missing\"\n"},
    {[&] { audio->PlayEvent(""); }, "Audio error: unknown event \"\"\n"},
    // Never loaded: ignored without a word.
    {[&] { audio->SetEventParameter(1.0f, "event:/Test/known", "Pause"); }, ""},
    {[&] { audio->StopEvent("event:/Test/known", false); }, ""},
    {[&] { audio->PlayEvent("event:/Test/known"); }, ""},
    {[&] { audio->SetEventParameter(1.0f, "event:/Test/known", "Pause"); },
     "Audio error: unknown parameter \"Pause\" of event \"event:/Test/known\"\n"},
    // Said once: a caller setting it every frame would fill the log.
    {[&] { audio->SetEventParameter(0.5f, "event:/Test/known", "Pause"); }, ""},
    {[&] { audio->SetEventParameter(1.0f, "event:/Test/known", "pause"); },
     "Audio error: unknown parameter \"pause\" of event \"event:/Test/known\"\n"},
    // A bus no bank names keeps the volume given it (the player's, from the settings), said once.
    {[&] { audio->SetBusVolume("bus:/Nowhere", 0.5f); }, "Audio error: unknown bus \"bus:/Nowhere\"\n"},
    {[&] { audio->SetBusVolume("bus:/Nowhere", 0.25f); }, ""},
    {[&] { EXPECT_EQ(audio->GetBusVolume("bus:/Nowhere"), 0.25f); }, ""},
    {[&] { EXPECT_EQ(audio->GetBusVolume("bus:/Elsewhere"), 1.0f); }, "Audio error: unknown bus \"bus:/Elsewhere\"\n"},
  };
  for (std::size_t i = 0; i < calls.size(); ++i)
  {
    CaptureStdout output;
    calls[i].action();
    EXPECT_EQ(output.Text(), calls[i].printed) << "call " << i;
  }
}

// Describes one fault. The file it names is replaced whole while the others stay well formed, so
// only one error line can be due.
struct MalformedCase
{
  const char* name;
  const char* file;  // under Resources/audio/
  std::string content;
  std::string expected;  // the one line printed for the fault
};

class MalformedFileTest : public AudioTest, public testing::WithParamInterface<MalformedCase>
{
};

// Each case spoils one file of an otherwise sound configuration: the fault is printed on one line naming
// the file, and the well-formed event of "Good.bank" still plays.
TEST_P(MalformedFileTest, IsReportedWithItsFileNameAndTheRestStillPlays)
{
  const MalformedCase& malformed = GetParam();
  WriteText("Resources/audio/Good.bank", BankWith("event:/Test/good"));
  // Valid at first, so that the cases spoiling AudioConfig.txt or LevelMusic.txt have no second
  // fault. Its event differs from the one in Good.bank, as a path defined twice is an error of its
  // own.
  WriteText("Resources/audio/Bad.bank", BankWith("event:/Test/other"));
  // The order counts for the case that defines "event:/Test/good" again: the bank listed first
  // keeps the event, and the error names Bad.bank.
  WriteText("Resources/audio/AudioConfig.txt", "Good.bank\nBad.bank\n");
  WriteText("Resources/audio/LevelMusic.txt", R"({"LevelOne": "event:/Test/good"})");
  // Written last, over the well-formed file of the same name; any earlier and the good content
  // would replace the fault.
  WriteText(std::string("Resources/audio/") + malformed.file, malformed.content);

  AudioSystem audio(AudioSystem::Offline{});
  CaptureStdout output;
  audio.LoadAudioConfig();
  audio.PlayEvent("event:/Test/good");
  audio.Update();
  const std::vector<std::string> errors = LinesStartingWith(output.Text(), "Audio error: ");
  ASSERT_EQ(errors.size(), 1u) << output.Text();
  EXPECT_EQ(errors[0], malformed.expected);
  EXPECT_TRUE(audio.IsEventPlaying("event:/Test/good"));
}

// The wording of the syntax errors is the parser's own: JsonCpp puts its message on an indented
// second line, and the three spaces after the column are that line break turned into a space plus
// the two of the indent. Columns count from 1: the text {"events": { has 12 characters, so the
// missing brace is noticed at 13.
INSTANTIATE_TEST_SUITE_P(
  Files, MalformedFileTest,
  testing::Values(
    MalformedCase{"BankNotJson", "Bad.bank", "{\"events\": {",
                  "Audio error: malformed bank Resources/audio/Bad.bank: * Line 1, Column 13   Missing '}' or object "
                  "member name"},
    MalformedCase{"BankNotAnObject", "Bad.bank", "[1, 2]",
                  "Audio error: malformed bank Resources/audio/Bad.bank: the file is not a JSON object"},
    MalformedCase{"BankEventsNotAnObject", "Bad.bank", R"({"events": 4})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: \"events\" is not an object"},
    MalformedCase{"BankBusesNotStrings", "Bad.bank", R"({"buses": ["bus:/SFX", 3]})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: a bus name is not a string"},
    MalformedCase{"EventWithoutBus", "Bad.bank", R"({"events": {"event:/x": {"layers": [{"file": "both.wav"}]}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": \"bus\" is not a "
                  "non-empty string"},
    MalformedCase{"EventWithoutLayers", "Bad.bank", R"({"events": {"event:/x": {"bus": "bus:/SFX", "layers": []}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": \"layers\" is not a "
                  "non-empty array"},
    MalformedCase{"LayerFileNotText", "Bad.bank",
                  R"({"events": {"event:/x": {"bus": "bus:/SFX", "layers": [{"file": 7}]}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": \"file\" is not a "
                  "non-empty string"},
    MalformedCase{"GainNotNumber", "Bad.bank",
                  R"({"events": {"event:/x": {"bus": "b", "layers": [{"file": "a.wav", "gain": "loud"}]}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": \"gain\" is not a number"},
    MalformedCase{"NegativeFade", "Bad.bank",
                  R"({"events": {"event:/x": {"bus": "b", "fadeOut": -1, "layers": [{"file": "a.wav"}]}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": \"fadeOut\" is below 0"},
    MalformedCase{"LoopNotBool", "Bad.bank",
                  R"({"events": {"event:/x": {"bus": "b", "layers": [{"file": "a.wav", "loop": "yes"}]}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": \"loop\" is not true or "
                  "false"},
    MalformedCase{"CurveOfUndeclaredParameter", "Bad.bank",
                  R"({"events": {"event:/x": {"bus": "b", "layers": [{"file": "a.wav",
                      "curves": [{"parameter": "Speed", "points": [[0, 1]]}]}]}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": the curve parameter "
                  "\"Speed\" is not among the event's \"parameters\""},
    MalformedCase{"CurvePointsNotPairs", "Bad.bank",
                  R"({"events": {"event:/x": {"bus": "b", "parameters": {"Speed": 0}, "layers": [{"file": "a.wav",
                      "curves": [{"parameter": "Speed", "points": [[0, 1, 2]]}]}]}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": a curve point is not a "
                  "pair of numbers"},
    MalformedCase{"ParameterNotNumber", "Bad.bank",
                  R"({"events": {"event:/x": {"bus": "b", "parameters": {"Speed": "fast"}, "layers": [{"file": "a"}]}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": the parameter \"Speed\" "
                  "has no number as its initial value"},
    MalformedCase{"HoldsNotBool", "Bad.bank",
                  R"({"events": {"event:/x": {"bus": "b", "holds": 1, "layers": [{"file": "a.wav"}]}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": \"holds\" is not true or "
                  "false"},
    MalformedCase{"SeekSpeedsNotAnObject", "Bad.bank",
                  R"({"events": {"event:/x": {"bus": "b", "seekSpeeds": 2, "layers": [{"file": "a"}]}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": \"seekSpeeds\" is not an "
                  "object"},
    MalformedCase{"SeekSpeedOfNoParameter", "Bad.bank",
                  R"({"events": {"event:/x": {"bus": "b", "seekSpeeds": {"Speed": 2}, "layers": [{"file": "a"}]}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": the seek speed of "
                  "\"Speed\" is for no parameter of the event"},
    MalformedCase{"SeekSpeedNotAbove0", "Bad.bank",
                  R"({"events": {"event:/x": {"bus": "b", "parameters": {"Speed": 0}, "seekSpeeds": {"Speed": 0},
                      "layers": [{"file": "a"}]}}})",
                  "Audio error: malformed bank Resources/audio/Bad.bank: event \"event:/x\": the seek speed of "
                  "\"Speed\" is not a number above 0"},
    MalformedCase{"EventDefinedTwice", "Bad.bank", BankWith("event:/Test/good"),
                  "Audio error: event \"event:/Test/good\" of bank Resources/audio/Bad.bank is defined by an earlier "
                  "bank already"},
    MalformedCase{"BankListNamesAMissingBank", "AudioConfig.txt", "Good.bank\nGone.bank\n",
                  "Audio error: cannot open bank Resources/audio/Gone.bank"},
    MalformedCase{"NamedSoundsNotJson", "LevelMusic.txt", "{\"LevelOne\" \"event:/Test/good\"}",
                  "Audio error: malformed named-sound file Resources/audio/LevelMusic.txt: * Line 1, Column 13   "
                  "Missing ':' after object member name"},
    MalformedCase{"NamedSoundsNotAnObject", "LevelMusic.txt", "[\"event:/Test/good\"]",
                  "Audio error: malformed named-sound file Resources/audio/LevelMusic.txt: the file is not a JSON "
                  "object"},
    MalformedCase{"NamedSoundNotText", "LevelMusic.txt", R"({"LevelOne": "event:/Test/good", "Lose": {"a": 1}})",
                  "Audio error: malformed named-sound file Resources/audio/LevelMusic.txt: the sound \"Lose\" has no "
                  "event path string"}),
  [](const testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

TEST_F(AudioTest, AnUnreadableSoundFileIsReportedOnceAndItsLayerStaysSilent)
{
  WriteText("Resources/audio/garbled.ogg", "OggS this is not a Vorbis stream at all");
  // The first file exists but does not decode, the second is not there. Each gets a system of its
  // own, so what one has already reported cannot silence the other.
  for (const std::string file : {"garbled.ogg", "missing.ogg"})
  {
    // The bad file is the first of two layers and the good one the second, so a failure that gave
    // up the whole event would leave the left channel silent as well.
    auto audio = StartOfflineAudio(R"({"events": {"event:/Test/x": {"bus": "bus:/SFX", "layers": [{"file": ")" +
                                   file + R"(", "loop": true}, {"file": "left.wav", "loop": true}]}}})");
    std::string printed;
    {
      CaptureStdout output;
      audio->PlayEvent("event:/Test/x");
      audio->PlayEvent("event:/Test/x");
      printed = output.Text();
    }
    const auto errors = LinesStartingWith(printed, "Audio error: ");
    ASSERT_EQ(errors.size(), 1u) << printed;
    // Only the beginning is compared, up to the bracket; the reason given inside it is left open.
    EXPECT_EQ(errors[0].rfind("Audio error: cannot read sound file Resources/audio/" + file + " (", 0), 0u)
      << errors[0];
    audio->Update();
    OfflineMix mix(*audio);
    const auto mixed = mix.Record(4 * 1024);
    // Measured over the last 1024 of 4096 frames, past the start of the sound. The good layer must
    // have its level on the left there, while the right must be exactly 0, so the unreadable layer
    // adds nothing.
    EXPECT_NEAR(Mean(mixed.left, 3 * 1024, 4 * 1024), 0.5f, 1e-4f) << file;
    EXPECT_EQ(Peak(mixed.right), 0.0f) << file;
  }
}

TEST_F(AudioTest, AMissingBankListLoadsNoBanksAndSaysSo)
{
  WriteText("Resources/audio/LevelMusic.txt", "{}");
  AudioSystem audio(AudioSystem::Offline{});
  CaptureStdout output;
  audio.LoadAudioConfig();
  // The whole output is compared, not just the error lines, so a "Loading Bank" line or a second
  // message would fail too.
  EXPECT_EQ(output.Text(), "Audio error: cannot open bank list Resources/audio/AudioConfig.txt\n");
}
