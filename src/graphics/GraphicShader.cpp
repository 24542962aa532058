/*
 * Looks up the program's inputs, reports those not found, then lays out the untextured quad's
 * vertices for it. The quad must already have its vertex array when this is constructed.
 */
#include "graphics/GraphicShader.h"

#include "core/Error.h"

GraphicShader::GraphicShader(const std::string& vertexPath, const std::string& fragmentPath, Graphic* defaultGraphic)
  : Shader(vertexPath, fragmentPath)
{
  Use();
  position = Attribute("position");
  transformation = Uniform("transformation");
  in_color = Uniform("in_color");

  CheckAttribute(position, "The position attribute was not found.");
  CheckAttribute(transformation, "The transformation attribute was not found.");
  CheckUniform(in_color, "The in_color uniform was not found.");
  CheckOpenGL("GraphicShader", "GraphicShader()", "Encountered while finding attribute and uniform locations.");

  // Three floats per vertex, 12 bytes apart and starting at 0, matching DefaultGraphic's vertices.
  SetLayout(defaultGraphic, {{position, 3, 3 * sizeof(float), 0}});
  CheckOpenGL("GraphicShader", "GraphicShader()", "Encountered while setting up the postion attribute pointer.");
}
