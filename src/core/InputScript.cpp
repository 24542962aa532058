/*
 * Translates a text script into a flat list of commands for a player to run in order. Parse strips
 * comments and blank lines and hands each remaining line to a LineReader, which splits off the
 * verb and appends one or more commands. Compound verbs are expanded here into presses, frame
 * counts and releases, so the player needs no knowledge of them. The first fault throws, so a
 * caller gets the whole list or none of it.
 */
#include "core/InputScript.h"

#include "core/Error.h"
#include "objects/JsonFile.h"

#include <cmath>
#include <filesystem>
#include <sstream>

namespace
{
// Reads a single line and appends to the caller's list. It holds the path and the list by
// reference, so both must outlive it.
class LineReader
{
public:
  LineReader(const std::string& path, int number, std::vector<ScriptCommand>& commands)
    : path(path), number(number), commands(commands)
  {
  }

  void Read(const std::string& line)
  {
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    std::string rest;
    // Takes everything after the verb as one piece, so names with spaces such as "Left Ctrl" stay
    // whole.
    std::getline(words >> std::ws, rest);
    // Also drops the carriage return of Windows line ends. When nothing but blanks is left, npos +
    // 1 wraps to 0 and the text is emptied.
    rest.erase(rest.find_last_not_of(" \t\r") + 1);
    if (verb == "wait")
      Add(Frames(SecondsToFrames(Number(rest))));
    else if (verb == "frames")
      Add(Frames(static_cast<int>(Number(rest))));
    else if (verb == "press" || verb == "release")
      Add(KeyCommand(verb == "press" ? ScriptCommand::Press : ScriptCommand::Release, rest));
    else if (verb == "tap")
      Quick(KeyCommand(ScriptCommand::Press, rest), KeyCommand(ScriptCommand::Release, rest));
    else if (verb == "hold")
      Hold(rest);
    else if (verb == "mouse")
      Add(Mouse(rest));
    else if (verb == "mousedown" || verb == "mouseup")
      Add(Button(verb == "mousedown" ? ScriptCommand::MouseDown : ScriptCommand::MouseUp, rest));
    else if (verb == "click")
      Quick(Button(ScriptCommand::MouseDown, rest), Button(ScriptCommand::MouseUp, rest));
    else if (verb == "shot")
      Add(Shot(rest));
    else if (verb == "window")
      Add(Window(rest));
    else
      Fail("unknown command \"" + verb + "\"");
  }

private:
  // A press and release handled in one event pump would leave the key up before any query saw it
  // down, so frames must run between them.
  static constexpr int QuickPressFrames = 2;

  void Add(const ScriptCommand& command) { commands.push_back(command); }

  void Quick(const ScriptCommand& down, const ScriptCommand& up)
  {
    Add(down);
    Add(Frames(QuickPressFrames));
    Add(up);
    Add(Frames(1));
  }

  // The time comes first because the key's name may contain spaces: "hold 0.5 Left Ctrl" becomes a
  // press, 30 frames and a release.
  void Hold(const std::string& rest)
  {
    std::istringstream words(rest);
    std::string seconds;
    words >> seconds;
    std::string key;
    std::getline(words >> std::ws, key);
    Add(KeyCommand(ScriptCommand::Press, key));
    Add(Frames(SecondsToFrames(Number(seconds))));
    Add(KeyCommand(ScriptCommand::Release, key));
  }

  static ScriptCommand Frames(int frames)
  {
    ScriptCommand command;
    command.frames = frames;
    return command;
  }

  int SecondsToFrames(double seconds) const
  {
    // Rounding matters: FrameTime as a float is slightly above 1/60, so 1 second divides to just
    // under 60 and truncation would give 59 frames.
    return static_cast<int>(std::lround(seconds / InputScript::FrameTime));
  }

  double Number(const std::string& text) const
  {
    std::istringstream words(text);
    double value = 0.0;
    std::string extra;
    // A leftover word fails too, so "3x" is refused rather than read as 3. The upper bound keeps
    // the frame count, at most 5184000, well inside an int.
    if (!(words >> value) || (words >> extra) || !std::isfinite(value) || value < 0.0 || value > 86400.0)
      Fail("\"" + text + "\" is not a count of seconds or frames from 0 to 86400");
    return value;
  }

  ScriptCommand KeyCommand(ScriptCommand::Kind kind, const std::string& name) const
  {
    ScriptCommand command;
    command.kind = kind;
    command.key = SDL_GetScancodeFromName(name.c_str());
    if (name.empty() || command.key == SDL_SCANCODE_UNKNOWN)
      Fail("\"" + name + "\" is not a key name");
    return command;
  }

  ScriptCommand Mouse(const std::string& rest) const
  {
    std::istringstream words(rest);
    ScriptCommand command;
    command.kind = ScriptCommand::MouseMove;
    std::string extra;
    // Fractions are refused: "3.5 7" reads 3, then fails on ".5". Negative points are accepted.
    if (!(words >> command.x >> command.y) || (words >> extra))
      Fail("\"mouse\" takes a window point: two whole numbers");
    return command;
  }

  ScriptCommand Window(const std::string& rest) const
  {
    std::istringstream words(rest);
    ScriptCommand command;
    command.kind = ScriptCommand::Window;
    std::string extra;
    // Sizes must be positive because the player divides by them.
    if (!(words >> command.x >> command.y) || (words >> extra) || command.x <= 0 || command.y <= 0)
      Fail("\"window\" takes a window size: two whole numbers above 0");
    return command;
  }

  ScriptCommand Button(ScriptCommand::Kind kind, const std::string& rest) const
  {
    ScriptCommand command;
    command.kind = kind;
    // With no word, the command keeps its default, the left button.
    if (rest == "right")
      command.button = SDL_BUTTON_RIGHT;
    else if (!rest.empty())
      Fail("a mouse button is left (no word) or \"right\", not \"" + rest + "\"");
    return command;
  }

  ScriptCommand Shot(const std::string& file) const
  {
    if (file.empty())
      Fail("\"shot\" needs a file name");
    ScriptCommand command;
    command.kind = ScriptCommand::Shot;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(file, error);
    // If the path can not be made absolute, it is kept as written instead of raising an error.
    command.path = error ? file : absolute.string();
    return command;
  }

  [[noreturn]] void Fail(const std::string& fault) const
  {
    Error error("InputScript", "Read");
    error.Add(path + ":" + std::to_string(number) + ": " + fault);
    throw error;
  }

  const std::string& path;
  int number;
  std::vector<ScriptCommand>& commands;
};
}

namespace InputScript
{
std::vector<ScriptCommand> Read(const std::string& path)
{
  std::string text;
  if (!ReadTextFile(path, text))
  {
    Error error("InputScript", "Read");
    error.Add("Could not open the script: " + path);
    throw error;
  }
  return Parse(text, path);
}

std::vector<ScriptCommand> Parse(const std::string& text, const std::string& path)
{
  std::vector<ScriptCommand> commands;
  std::istringstream lines(text);
  std::string line;
  // Blank and comment lines are counted too, so an error names the line as an editor shows it.
  for (int number = 1; std::getline(lines, line); ++number)
  {
    // The cut comes before any parsing, so a "#" can not be part of a file name or key.
    const std::size_t comment = line.find('#');
    if (comment != std::string::npos)
      line.erase(comment);
    if (line.find_first_not_of(" \t\r") == std::string::npos)
      continue;
    LineReader(path, number, commands).Read(line);
  }
  return commands;
}
}
