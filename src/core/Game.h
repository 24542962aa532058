#pragma once

// The program's life: start every service in order, run frames until asked to stop, shut down in order.
class Game
{
public:
  void StartUp();
  // The drawing services in their start-up order (blending, quads, programs, frame buffer), once a
  // context exists; StopGraphics releases them in the reverse order.
  static void StartGraphics();
  static void StopGraphics();
  // One frame; false when a space asked the game to stop.
  bool RunFrame();
  void Shutdown();
  // StartUp, frames while neither the quit flag nor a space says stop, Shutdown.
  int Run();
};
