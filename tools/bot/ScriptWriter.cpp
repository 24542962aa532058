#include "ScriptWriter.h"

#include "core/EngineGlobals.h"
#include "core/SyntheticInput.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// A mouse this close to where it is already (in window pixels) is not moved: the guns barely notice,
// and the script stays short.
constexpr int MouseSlack = 2;
}

void ScriptWriter::Line(const std::string& line)
{
  if (frames > 0)
    text << "frames " << frames << "\n";
  frames = 0;
  text << line << "\n";
}

void ScriptWriter::Apply(const Inputs& inputs)
{
  for (auto key = held.begin(); key != held.end();)
  {
    if (inputs.keys.count(*key))
    {
      ++key;
      continue;
    }
    Line(std::string("release ") + SDL_GetScancodeName(*key));
    SyntheticInput::Key(*key, false);
    key = held.erase(key);
  }
  for (const SDL_Scancode key : inputs.keys)
  {
    if (!held.insert(key).second)
      continue;
    Line(std::string("press ") + SDL_GetScancodeName(key));
    SyntheticInput::Key(key, true);
  }
  if (inputs.mouse && (!mouse || std::abs(inputs.mouse->x - mouse->x) > MouseSlack ||
                       std::abs(inputs.mouse->y - mouse->y) > MouseSlack))
  {
    // The points are this window's: a replay into a window of another size scales them.
    if (!mouse)
      Line("window " + std::to_string(EngineGlobals::windowWidth) + " " + std::to_string(EngineGlobals::windowHeight));
    mouse = inputs.mouse;
    Line("mouse " + std::to_string(mouse->x) + " " + std::to_string(mouse->y));
    SyntheticInput::MouseMove(mouse->x, mouse->y);
  }
  if (inputs.fire != firing)
  {
    firing = inputs.fire;
    Line(firing ? "mousedown" : "mouseup");
    SyntheticInput::MouseButton(SDL_BUTTON_LEFT, firing);
  }
}

std::string ScriptWriter::Text()
{
  std::string script = text.str();
  if (frames > 0)
    script += "frames " + std::to_string(frames) + "\n";
  return script;
}
