#pragma once

#include <glm/glm.hpp>
#include <limits>

// Follows the quads a space is about to draw, in their draw order, through its projection: whether each
// lies level (one depth at every corner) and no deeper than any quad before it. While that holds, the
// depth test would pass every fragment, and a space can be drawn without it to the same pixels.
class DepthOrder
{
public:
  explicit DepthOrder(const glm::mat4& projection);

  // A quad drawn with this model matrix.
  void Add(const glm::mat4& model);
  // A quad whose model matrix is translate(position) × rotate about z × scale: only the position moves
  // its depth.
  void AddAt(const glm::vec3& position);

  bool BackToFront() const { return backToFront; }

private:
  const glm::mat4 projection;
  bool backToFront;
  // The depth of the last quad added; a later quad must not lie deeper (clip-space depth falls toward the
  // viewer).
  float last = std::numeric_limits<float>::infinity();
};
