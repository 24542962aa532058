/*
 * Walks the command list, turning inputs into synthetic events and frame counts into fixed-step
 * frames of the game. Inputs run no frame themselves, so those written back to back are all sent
 * before the next frame starts.
 */
#include "core/ScriptPlayer.h"

#include "core/EngineGlobals.h"
#include "core/Game.h"
#include "core/SyntheticInput.h"

#include <cmath>

SDL_Point ScriptPlayer::Scaled(int x, int y) const
{
  if (recordedWidth <= 0 || recordedHeight <= 0)
    return {x, y};
  // Pixel centre to pixel centre, so a point keeps its place in the picture at any size.
  const auto scale = [](int point, int recorded, int now) {
    // From a width of 800 to 1600, 100 becomes floor(100.5 * 2) = 201; going back, 201 gives
    // floor(100.75) = 100.
    return static_cast<int>(std::floor((point + 0.5) * now / recorded));
  };
  return {scale(x, recordedWidth, EngineGlobals::windowWidth), scale(y, recordedHeight, EngineGlobals::windowHeight)};
}

bool ScriptPlayer::Play(Game& game, const std::vector<ScriptCommand>& commands)
{
  for (const ScriptCommand& command : commands)
  {
    int frames = 0;
    switch (command.kind)
    {
    case ScriptCommand::Frames: frames = command.frames; break;
    case ScriptCommand::Press: SyntheticInput::Key(command.key, true); break;
    case ScriptCommand::Release: SyntheticInput::Key(command.key, false); break;
    case ScriptCommand::MouseMove:
    {
      const SDL_Point point = Scaled(command.x, command.y);
      SyntheticInput::MouseMove(point.x, point.y);
      break;
    }
    case ScriptCommand::Window:
      // Only remembered for scaling later points; the game's own window is not resized.
      recordedWidth = command.x;
      recordedHeight = command.y;
      break;
    case ScriptCommand::MouseDown: SyntheticInput::MouseButton(command.button, true); break;
    case ScriptCommand::MouseUp: SyntheticInput::MouseButton(command.button, false); break;
    case ScriptCommand::Shot:
      // The picture is taken while the next frame is drawn.
      game.CaptureNextFrame(command.path);
      frames = 1;
      break;
    }
    for (int frame = 0; frame < frames; ++frame)
    {
      // Stopping here leaves the remaining commands unplayed, including releases of held keys.
      if (!game.RunFrame(InputScript::FrameTime))
        return false;
    }
  }
  return true;
}
