#pragma once

class GraphicShader;
class ShaderTexture;
class ShaderTextureSheet;
class ShaderScreen;
class ShaderWater;

// Owns the six programs from start-up to shutdown; sprites and renderers keep plain pointers.
class ShaderPool
{
public:
  // Needs the graphic pool. A program that fails is printed and it and the later slots stay null.
  static void Initialize();
  static void Purge();
  static bool IsInitialized();

  static GraphicShader* graphicShader;
  static ShaderTexture* textureShader;
  static ShaderTextureSheet* textureSheetShader;
  static ShaderScreen* screenShader;
  static ShaderScreen* screenInvertShader;
  static ShaderWater* waterShader;

private:
  static bool initialized;
};
