#pragma once

#include <glm/glm.hpp>
#include <vector>

// An object's 2D placement with a lazily rebuilt world matrix.
class Transform
{
public:
  Transform() = default;
  // Leaves no pointer to this transform behind: its parent forgets it and its children become roots.
  ~Transform();
  // A copy takes the placement only; the links of the tree belong to the original.
  Transform(const Transform& other);
  Transform& operator=(const Transform& other);

  // The world matrix: parent × translate × rotate × scale, rebuilt only when out of date.
  glm::mat4& GetMatrix();
  glm::vec3 WorldPosition();

  void ChangeParent(Transform* newParent);
  void RemoveChild(Transform* child);
  // Marks every descendant out of date (depth first); this transform is left as it is.
  void MarkChildrenDirty();

  // Setters for the common writes: they mark this transform changed and its subtree dirty.
  void SetPosition(const glm::vec3& newPosition);
  void SetRotation(float newRotation);
  void SetScale(const glm::vec3& newScale);

  Transform* Parent() const { return parent; }
  const std::vector<Transform*>& Children() const { return children; }

  bool changed = false;
  bool matrixValid = true;
  glm::vec3 scale{1.0f, 1.0f, 1.0f};
  float rotation = 0.0f;
  glm::vec3 position{0.0f, 0.0f, 0.0f};
  glm::mat4 matrix{1.0f};

private:
  void Rebuild();
  void Touch();

  Transform* parent = nullptr;
  std::vector<Transform*> children;
};
