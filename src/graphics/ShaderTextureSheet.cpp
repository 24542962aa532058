/*
 * Adds two frame uniforms to the textured quad program. The base constructor has already checked
 * the shared locations and set the layout, so only the new names are looked up.
 */
#include "graphics/ShaderTextureSheet.h"

#include "core/Error.h"

ShaderTextureSheet::ShaderTextureSheet(Graphic* textureGraphic)
  : ShaderTexture("Shader/TextureSheet.vert", "Shader/TextureGraphic.frag", textureGraphic)
{
  totalFrames = Uniform("totalFrames");
  currentFrame = Uniform("currentFrame");
  CheckUniform(totalFrames, "The totalFrames uniform was not found.");
  CheckUniform(currentFrame, "The currentFrame uniform was not found.");
  CheckOpenGL("ShaderTexture", "ShaderTexture()", "Thrown while finding attributes and uniforms in shader.");
}
