/*
 * Builds the sea's program and keeps the locations of its inputs. The constructor looks up each
 * input, checks them all, then lays out the quad's attributes with the two it found. The colour
 * setters write straight into the program and keep copies for the getters; the other uniforms get
 * no value here, only a location.
 */
#include "graphics/ShaderWater.h"

#include "core/Error.h"

ShaderWater::ShaderWater() : Shader("Shader/screen.vert", "Shader/water.frag")
{
  Use();
  in_position = Attribute("in_position");
  in_texCoord = Attribute("in_texCoord");
  time = Uniform("time");
  cameraPosition = Uniform("cameraPosition");
  frequency = Uniform("frequency");
  speedMultiple = Uniform("speedMultiple");
  worldSize = Uniform("worldSize");
  viewSize = Uniform("viewSize");
  layers = Uniform("layers");
  peakColor = Uniform("peakColor");
  troughColor = Uniform("troughColor");

  CheckAttribute(in_position, "The in_position attribute was not found.");
  CheckAttribute(in_texCoord, "The in_texCoord attribute was not found.");
  CheckUniform(time, "The time uniform was not found.");
  CheckUniform(cameraPosition, "The cameraPosition uniform was not found.");
  CheckUniform(frequency, "The frequency uniform was not found.");
  CheckUniform(speedMultiple, "The speedMultiple uniform was not found.");
  CheckUniform(worldSize, "The worldSize uniform was not found.");
  CheckUniform(viewSize, "The viewSize uniform was not found.");
  CheckUniform(layers, "The layers uniform was not found.");
  CheckUniform(peakColor, "The peakColor uniform was not found.");
  CheckUniform(troughColor, "The troughColor uniform was not found.");
  CheckOpenGL("ShaderWater", "ShaderWater()", "Thrown while finding attributes and uniforms in shader.");

  SetScreenLayout(in_position, in_texCoord);
  CheckOpenGL("ShaderWater", "ShaderWater()", "Thrown while preparing the attributes.");
}

void ShaderWater::SetColours(const glm::vec4& crest, const glm::vec4& hollow)
{
  // The copies let Peak() and Trough() answer without reading back from OpenGL.
  peak = crest;
  trough = hollow;
  // glUniform4f writes to the program in use, so it must be this one. The values then stay in the
  // program until set again, so one call serves all later frames.
  Use();
  glUniform4f(peakColor, peak.r, peak.g, peak.b, peak.a);
  glUniform4f(troughColor, trough.r, trough.g, trough.b, trough.a);
}

void ShaderWater::SetNightSea()
{
  SetColours(glm::vec4(0.03f, 0.13f, 0.24f, 1.0f), glm::vec4(0.0f, 0.04f, 0.09f, 1.0f));
}
