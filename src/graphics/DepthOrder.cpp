#include "graphics/DepthOrder.h"

#include <glm/gtc/matrix_transform.hpp>

namespace
{
// A matrix that gives every point of the z = 0 plane one depth and w = 1: the quad drawn with it is level.
bool Level(const glm::mat4& matrix)
{
  return matrix[0][2] == 0.0f && matrix[1][2] == 0.0f && matrix[0][3] == 0.0f && matrix[1][3] == 0.0f &&
         matrix[3][3] == 1.0f;
}
}

DepthOrder::DepthOrder(const glm::mat4& projection)
  : projection(projection), backToFront(Level(projection) && projection[2][3] == 0.0f)
{
}

void DepthOrder::Add(const glm::mat4& model)
{
  if (!backToFront)
    return;
  // The same product the quad is drawn with, so the depth compared is the one the rasteriser gets.
  const glm::mat4 matrix = projection * model;
  const float depth = matrix[3][2];
  backToFront = Level(matrix) && depth <= last;
  last = depth;
}

void DepthOrder::AddAt(const glm::vec3& position)
{
  // Rotation about z and scale leave the translation column, and with it the depth, as they found it.
  Add(glm::translate(glm::mat4(1.0f), position));
}
