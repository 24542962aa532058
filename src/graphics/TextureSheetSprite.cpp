/*
 * Shows one cell of a sheet, either drawn alone or handed to a batch. SetFrameNumber turns a frame
 * into a column and row, which Draw sends as uniforms and Batch copies into an instance. Both
 * widen the matrix alike, so a cell looks the same by either path. Without a sheet, drawing does
 * nothing and batching returns 0.
 */
#include "graphics/TextureSheetSprite.h"

#include "core/Error.h"
#include "graphics/Graphic.h"
#include "graphics/GraphicPool.h"
#include "graphics/ShaderPool.h"
#include "graphics/ShaderTextureSheet.h"
#include "graphics/SpriteInstance.h"
#include "graphics/TextureSheet.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

TextureSheetSprite::TextureSheetSprite(ShaderTextureSheet* sheetShader, TextureSheet* sheet) : sheet(sheet)
{
  shader = sheetShader;
}

void TextureSheetSprite::SetFrameNumber(unsigned frame)
{
  // A sheet that failed to load has no frames; its sprite draws nothing anyway.
  if (!sheet)
    return;
  // Checked before anything is stored, so a refused frame leaves the former cell selected.
  if (frame >= sheet->totalFrames)
  {
    Error error("TextureSheet", "SetFrameNumber");
    error.Add("The specified frame comes after the last frame on this TextureSheet");
    throw error;
  }
  // With 4 columns, frame 6 gives column 2 and row 1.
  column = frame % sheet->columns;
  row = frame / sheet->columns;
  currentFrame = frame;
}

void TextureSheetSprite::Draw(const glm::mat4& matrix)
{
  auto* program = static_cast<ShaderTextureSheet*>(shader);
  if (!program || !sheet)
    return;
  // Scaling on the right acts on the quad before the matrix does, so the widening follows the
  // sprite's own x axis even when it is turned.
  const glm::mat4 widened = glm::scale(matrix, glm::vec3(Widening(), 1.0f, 1.0f));
  program->Use();
  glUniformMatrix4fv(program->transformation, 1, GL_FALSE, glm::value_ptr(widened));
  glUniform4f(program->in_color, color.r, color.g, color.b, color.a);
  glUniform2ui(program->totalFrames, sheet->columns, sheet->rows);
  glUniform2ui(program->currentFrame, column, row);
  glUniform1i(program->additive, additive ? 1 : 0);
  CheckOpenGL("TextureSheetSprite", "Draw", "Encountered while setting the ShaderTextureSheet's uniforms.");
  glBindTexture(GL_TEXTURE_2D, sheet->id);
  GraphicPool::textureGraphic->Draw();
}

float TextureSheetSprite::Widening() const
{
  return sheet ? sheet->frameAspectRatio : 1.0f;
}

GLuint TextureSheetSprite::Batch(const glm::mat4& matrix, SpriteInstance& instance) const
{
  // The batch draws with its own program, so a sprite given any shader but the pool's must draw
  // alone.
  if (!sheet || shader != ShaderPool::textureSheetShader)
    return 0;
  instance.transformation = glm::scale(matrix, glm::vec3(Widening(), 1.0f, 1.0f));
  instance.color = color;
  instance.totalFrames = glm::uvec2(sheet->columns, sheet->rows);
  instance.currentFrame = glm::uvec2(column, row);
  instance.additive = additive;
  return sheet->id;
}
