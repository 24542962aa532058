/*
 * Looks up the screen program's attributes and uniform once, raising if one is missing, then
 * records the screen quad's layout. The locations are kept so that SetLayoutOf can lay out other
 * meshes later.
 */
#include "graphics/ShaderScreen.h"

#include "core/Error.h"

ShaderScreen::ShaderScreen(const std::string& vertexPath, const std::string& fragmentPath)
  : Shader(vertexPath, fragmentPath)
{
  Use();
  in_position = Attribute("in_position");
  in_texCoord = Attribute("in_texCoord");
  screen = Uniform("screen");

  CheckAttribute(in_position, "The in_position attribute was not found.");
  CheckAttribute(in_texCoord, "The in_texCoord attribute was not found.");
  CheckUniform(screen, "The screen uniform was not found.");
  CheckOpenGL("ShaderScreen", "ShaderScreen()", "Thrown while finding attributes and uniforms in shader.");

  // Comes after the checks, since -1 is no valid attribute index.
  SetScreenLayout(in_position, in_texCoord);
  CheckOpenGL("ShaderScreen", "ShaderScreen()", "Thrown while preparing the attributes.");
}

void ShaderScreen::SetLayoutOf(GLuint vertexArray, GLuint vertexBuffer) const
{
  SetScreenLayout(vertexArray, vertexBuffer, in_position, in_texCoord);
}
