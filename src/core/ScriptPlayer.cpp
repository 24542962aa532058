#include "core/ScriptPlayer.h"

#include "core/Game.h"
#include "core/SyntheticInput.h"

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands) : commands(std::move(commands)) {}

bool ScriptPlayer::Play(Game& game)
{
  for (const ScriptCommand& command : commands)
  {
    int frames = 0;
    switch (command.kind)
    {
    case ScriptCommand::Frames: frames = command.frames; break;
    case ScriptCommand::Press: SyntheticInput::Key(command.key, true); break;
    case ScriptCommand::Release: SyntheticInput::Key(command.key, false); break;
    case ScriptCommand::MouseMove: SyntheticInput::MouseMove(command.x, command.y); break;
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
      if (!game.RunFrame(InputScript::FrameTime))
        return false;
    }
  }
  return true;
}
