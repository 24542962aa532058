#include "graphics/GraphicSprite.h"

#include "core/Error.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicPool.h"
#include "graphics/GraphicShader.h"

#include <glm/gtc/type_ptr.hpp>

GraphicSprite::GraphicSprite(GraphicShader* graphicShader)
{
  shader = graphicShader;
}

void GraphicSprite::Draw(const glm::mat4& matrix)
{
  auto* program = static_cast<GraphicShader*>(shader);
  // A program that failed to build is reported at start-up; the sprite then simply does not show.
  if (!program)
    return;
  program->Use();
  glUniformMatrix4fv(program->transformation, 1, GL_FALSE, glm::value_ptr(matrix));
  glUniform4fv(program->in_color, 1, glm::value_ptr(color));
  CheckOpenGL("GraphicSprite", "Draw", "Encountered while setting the GraphicShader's color uniform.");
  GraphicPool::defaultGraphic->Draw();
}
