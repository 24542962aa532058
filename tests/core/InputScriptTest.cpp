/*
 * Checks how InputScript::Parse turns the text of a script into a list of commands, and which
 * error it raises for a line it cannot read. Each command is written back as a short string, so a
 * whole script is compared as one list. The failing lines go through RaisesError together with the
 * place and the message expected.
 */
#include "core/InputScript.h"

#include "support/RaisesError.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace
{
// Writes out just the fields that the kind uses, so a failed comparison shows readable text. Keys
// go by SDL's scancode names, as they do in the scripts.
std::string Describe(const ScriptCommand& c)
{
  switch (c.kind)
  {
  case ScriptCommand::Frames: return "frames " + std::to_string(c.frames);
  case ScriptCommand::Press: return std::string("press ") + SDL_GetScancodeName(c.key);
  case ScriptCommand::Release: return std::string("release ") + SDL_GetScancodeName(c.key);
  case ScriptCommand::MouseMove: return "mouse " + std::to_string(c.x) + " " + std::to_string(c.y);
  case ScriptCommand::MouseDown: return "down " + std::to_string(c.button);
  case ScriptCommand::MouseUp: return "up " + std::to_string(c.button);
  case ScriptCommand::Shot: return "shot " + c.path;
  case ScriptCommand::Window: return "window " + std::to_string(c.x) + " " + std::to_string(c.y);
  }
  return "?";
}

std::vector<std::string> Described(const std::string& text)
{
  std::vector<std::string> described;
  for (const ScriptCommand& command : InputScript::Parse(text, "play.script"))
    described.push_back(Describe(command));
  return described;
}
}

// Seconds become frames at 60 a second: wait 0.5 gives 30 and hold 0.25 gives 15. A tap or click
// expands to a press, 2 frames, a release and 1 more frame, while hold adds no frame after its
// release. Comments, blank lines, trailing spaces and the carriage return leave no trace in the
// result.
TEST(InputScriptTest, EveryCommandBecomesItsInputsAndFrames)
{
  // A relative shot path is resolved against the working directory, so the expected text has to be
  // built at run time.
  const std::string shot = (std::filesystem::current_path() / "pictures/a.png").string();
  EXPECT_EQ(Described("# a comment line\n"
                      "wait 0.5   # half a second\n"
                      "frames 3\n"
                      "\n"
                      "press Left Ctrl\r\n"
                      "release Keypad 4  \n"
                      "tap Return\n"
                      "hold 0.25 W\n"
                      "window 1280 720\n"
                      "mouse 640 -2\n"
                      "click right\n"
                      "mousedown\n"
                      "shot pictures/a.png\n"),
            (std::vector<std::string>{"frames 30", "frames 3", "press Left Ctrl", "release Keypad 4",
                                      "press Return", "frames 2", "release Return", "frames 1", "press W",
                                      "frames 15", "release W", "window 1280 720", "mouse 640 -2", "down 3", "frames 2", "up 3",
                                      "frames 1", "down 1", "shot " + shot}));
}

TEST(InputScriptTest, ALineThatCanNotBeReadNamesTheFileTheLineAndTheFault)
{
  struct Case
  {
    const char* text;
    const char* fault;
  };
  const Case cases[] = {
    {"fly 3", "play.script:2: unknown command \"fly\""},
    {"tap Bogus Key", "play.script:2: \"Bogus Key\" is not a key name"},
    {"press", "play.script:2: \"\" is not a key name"},
    {"wait -1", "play.script:2: \"-1\" is not a count of seconds or frames from 0 to 86400"},
    {"wait 2 3", "play.script:2: \"2 3\" is not a count of seconds or frames from 0 to 86400"},
    {"frames nan", "play.script:2: \"nan\" is not a count of seconds or frames from 0 to 86400"},
    {"mouse 3", "play.script:2: \"mouse\" takes a window point: two whole numbers"},
    {"window 1280", "play.script:2: \"window\" takes a window size: two whole numbers above 0"},
    {"window 0 720", "play.script:2: \"window\" takes a window size: two whole numbers above 0"},
    {"window 1280 720 3", "play.script:2: \"window\" takes a window size: two whole numbers above 0"},
    {"click middle", "play.script:2: a mouse button is left (no word) or \"right\", not \"middle\""},
    {"shot", "play.script:2: \"shot\" needs a file name"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(RaisesError([&] { InputScript::Parse(std::string("wait 1\n") + c.text, "play.script"); },
                            "InputScript", "Read", {c.fault}));
  }
  EXPECT_TRUE(RaisesError([] { InputScript::Read("no/such.script"); }, "InputScript", "Read",
                          {"Could not open the script: no/such.script"}));
}
