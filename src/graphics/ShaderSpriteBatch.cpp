/*
 * Builds the sprite batch program, plain or with GLOW defined in its fragment source, and raises
 * if an attribute or uniform it needs is missing.
 */
#include "graphics/ShaderSpriteBatch.h"

#include "core/Error.h"

ShaderSpriteBatch::ShaderSpriteBatch(bool glow)
  : Shader("Shader/spriteBatch.vert", "Shader/spriteBatch.frag", glow ? "#define GLOW\n" : "")
{
  // The locations are looked up only to be checked and are not kept. After a failed build each
  // lookup gives -1, so this first check raises.
  CheckAttribute(Attribute("position"), "The position attribute was not found.");
  CheckAttribute(Attribute("in_texCoord"), "The in_texCoord attribute was not found.");
  CheckAttribute(Attribute("transformation"), "The transformation attribute was not found.");
  CheckAttribute(Attribute("in_color"), "The in_color attribute was not found.");
  CheckAttribute(Attribute("totalFrames"), "The totalFrames attribute was not found.");
  CheckAttribute(Attribute("currentFrame"), "The currentFrame attribute was not found.");
  CheckUniform(Uniform("texture"), "The texture uniform was not found.");
  CheckOpenGL("ShaderSpriteBatch", "ShaderSpriteBatch()", "Thrown while finding attributes and uniforms in shader.");
}
