/*
 * Computes world matrices for a tree of transforms on demand. The setters store a value and flag
 * this node and its descendants; GetMatrix rebuilds a flagged matrix, fetching the parent's first.
 * Links between nodes are plain pointers that own nothing, so the destructor unhooks both parent
 * and children.
 */
#include "objects/Transform.h"

#include "core/Error.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

Transform::~Transform()
{
  if (parent)
  {
    std::vector<Transform*>& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  // Children become roots. Their cached matrices still include this parent, so whole subtrees are
  // flagged for rebuilding.
  for (Transform* child : children)
  {
    child->parent = nullptr;
    child->matrixValid = false;
    child->changed = true;
    child->MarkChildrenDirty();
  }
}

Transform::Transform(const Transform& other)
  : changed(other.changed), matrixValid(other.matrixValid), scale(other.scale), rotation(other.rotation),
    position(other.position), matrix(other.matrix)
{
  // The cached matrix of a child includes its parent, which the copy does not have.
  if (other.parent)
  {
    changed = true;
    matrixValid = false;
  }
}

Transform& Transform::operator=(const Transform& other)
{
  // Only values and cache are copied; this node keeps its own parent and children.
  changed = other.changed;
  matrixValid = other.matrixValid;
  scale = other.scale;
  rotation = other.rotation;
  position = other.position;
  matrix = other.matrix;
  // Either cached matrix was built against a parent the other side does not share.
  if (parent || other.parent || !children.empty())
    Touch();
  return *this;
}

glm::mat4& Transform::GetMatrix()
{
  if (!matrixValid)
    Rebuild();
  return matrix;
}

glm::vec3 Transform::WorldPosition()
{
  if (!parent)
    return position;
  // The 1 in w lets the parent's translation apply: under an unrotated parent at (10, 0, 0) with
  // scale 2, position (3, 0, 0) gives (16, 0, 0).
  return glm::vec3(parent->GetMatrix() * glm::vec4(position, 1.0f));
}

void Transform::Rebuild()
{
  glm::mat4 result = parent ? parent->GetMatrix() : glm::mat4(1.0f);
  // Points are scaled first, then rotated, then moved. With scale 2, a quarter turn (in radians)
  // and position (5, 0, 0), the point (1, 0, 0) ends at (5, 2, 0).
  result = glm::translate(result, position);
  result = glm::rotate(result, rotation, glm::vec3(0.0f, 0.0f, 1.0f));
  result = glm::scale(result, scale);
  matrix = result;
  changed = false;
  matrixValid = true;
}

void Transform::ChangeParent(Transform* newParent)
{
  // Meeting this node on the way up means it would become its own ancestor. The check precedes
  // every link change, so a throw leaves the tree as it was.
  for (Transform* walk = newParent; walk; walk = walk->parent)
  {
    if (walk == this)
    {
      Error error("Transform", "ChangeParent");
      error.Add("Infinite parent loop created by this relationship.");
      throw error;
    }
  }
  if (parent)
    parent->RemoveChild(this);
  parent = newParent;
  if (parent)
    parent->children.push_back(this);
  changed = true;
  matrixValid = false;
}

void Transform::RemoveChild(Transform* child)
{
  auto found = std::find(children.begin(), children.end(), child);
  if (found == children.end())
  {
    Error error("Transform", "RemoveChild");
    error.Add("Child Transform pointer not found in this Transform's children.");
    throw error;
  }
  child->parent = nullptr;
  child->matrixValid = false;
  child->changed = true;
  children.erase(found);
}

void Transform::MarkChildrenDirty()
{
  for (Transform* child : children)
  {
    child->matrixValid = false;
    child->changed = true;
    child->MarkChildrenDirty();
  }
}

void Transform::Touch()
{
  changed = true;
  matrixValid = false;
  MarkChildrenDirty();
}

void Transform::SetPosition(const glm::vec3& newPosition)
{
  position = newPosition;
  Touch();
}

void Transform::SetRotation(float newRotation)
{
  rotation = newRotation;
  Touch();
}

void Transform::SetScale(const glm::vec3& newScale)
{
  scale = newScale;
  Touch();
}
