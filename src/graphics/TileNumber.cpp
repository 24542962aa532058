#include "graphics/TileNumber.h"

#include <glm/gtc/matrix_transform.hpp>

glm::mat4 TileNumber::FlipMatrix() const
{
  glm::mat4 result(1.0f);
  // Image space has y downwards, so the editor's diagonal mirror (x and y swapped in the image) is,
  // in world space, the mirror across the line y = −x.
  if (flags & FlipDiagonal)
  {
    result[0] = glm::vec4(0.0f, -1.0f, 0.0f, 0.0f);
    result[1] = glm::vec4(-1.0f, 0.0f, 0.0f, 0.0f);
  }
  if (flags & FlipHorizontal)
    result = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f)) * result;
  if (flags & FlipVertical)
    result = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, -1.0f, 1.0f)) * result;
  return result;
}
