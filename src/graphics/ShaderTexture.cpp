/*
 * Builds a program for the textured quad, keeps its attribute and uniform locations for later
 * draws, and describes the quad's vertices to OpenGL. A failed build or a missing name raises
 * before the layout is touched.
 */
#include "graphics/ShaderTexture.h"

#include "core/Error.h"

namespace
{
// Five floats, 20 bytes a vertex: x, y, z, then u, v from byte 12.
constexpr int Stride = 5 * sizeof(float);
}

ShaderTexture::ShaderTexture(const std::string& vertexPath, const std::string& fragmentPath, Graphic* textureGraphic)
  : Shader(vertexPath, fragmentPath)
{
  Use();
  position = Attribute("position");
  in_texCoord = Attribute("in_texCoord");
  transformation = Uniform("transformation");
  in_color = Uniform("in_color");
  additive = Uniform("additive");
  texture = Uniform("texture");

  CheckAttribute(position, "The position attribute was not found.");
  CheckAttribute(in_texCoord, "The in_texCoord attribute was not found.");
  CheckUniform(transformation, "The transformation uniform was not found.");
  CheckUniform(in_color, "The in_color uniform was not found.");
  CheckUniform(additive, "The additive uniform was not found.");
  CheckUniform(texture, "The texture uniform was not found.");
  CheckOpenGL("ShaderTexture", "ShaderTexture()", "Thrown while finding attributes and uniforms in shader.");

  // This is stored in the graphic's own vertex array, so each program built on the same graphic
  // writes it again and must agree on the locations.
  SetLayout(textureGraphic, {{position, 3, Stride, 0}, {in_texCoord, 2, Stride, 3 * sizeof(float)}});
  CheckOpenGL("ShaderTexture", "ShaderTexture()", "Thrown while setting up position and texcoord attribute pointers.");
}
