/*
 * Turns the camera's size, rotation and position into a world-to-clip matrix and its inverse;
 * after SetHeight both stay stale until Update runs.
 */
#include "graphics/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

void Camera::Update()
{
  glm::mat4 view(1.0f);
  view = glm::scale(view, glm::vec3(2.0f / width, 2.0f / height, 1.0f));
  view = glm::rotate(view, -rotation, glm::vec3(0.0f, 0.0f, 1.0f));
  // Written last, so it acts on a point first.
  view = glm::translate(view, -position);
  const glm::mat4 projection = glm::ortho(-1.0f, 1.0f, -1.0f, 1.0f, -10.0f, 10.0f);
  matrix = projection * view;
  upToDate = true;
  inverse = glm::inverse(matrix);
}

void Camera::SetHeight(float newHeight)
{
  height = newHeight;
  width = widthFactor * newHeight;
  upToDate = false;
}
