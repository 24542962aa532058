#pragma once

class Graphic;

// Owns the three shared quads from start-up to shutdown; everything else keeps plain pointers.
class GraphicPool
{
public:
  static void Initialize();
  static void Purge();
  static bool IsInitialized();

  static Graphic* defaultGraphic;
  static Graphic* textureGraphic;
  static Graphic* screenGraphic;

private:
  static bool initialized;
};
