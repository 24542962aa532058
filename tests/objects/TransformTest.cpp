/*
 * Checks how a transform builds and caches its matrix and how parent links stay consistent.
 * GetMatrix rebuilds when matrixValid is false and then clears changed; setters and link changes
 * mark the matrices that depend on them as stale. Code that writes the fields directly must set
 * the flags itself, and several tests use this to separate the cache from the values. The
 * remaining tests follow the links through loops, moves, removal, destruction and copying.
 */
#include "objects/Transform.h"
#include "core/Error.h"
#include "support/RaisesError.h"

#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

namespace
{
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected)
{
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

glm::vec3 Apply(Transform& transform, const glm::vec3& point)
{
  // The fourth component is 1 so that the translation applies to the point.
  return glm::vec3(transform.GetMatrix() * glm::vec4(point, 1.0f));
}

}

TEST(TransformMatrix, NewTransformIsIdentityAndValid)
{
  Transform transform;
  EXPECT_TRUE(transform.matrixValid);
  EXPECT_FALSE(transform.changed);
  EXPECT_EQ(transform.GetMatrix(), glm::mat4(1.0f));
  EXPECT_FALSE(transform.changed);
}

TEST(TransformMatrix, TranslateRotateScaleOrder)
{
  Transform transform;
  transform.position = {2.0f, 3.0f, 0.0f};
  transform.rotation = glm::half_pi<float>();
  transform.scale = {4.0f, 1.0f, 1.0f};
  // The fields above were written without setters, so the cached identity has to be marked stale
  // by hand.
  transform.matrixValid = false;
  transform.changed = true;
  // Scale comes first, then rotation, then translation: (1, 0) becomes (4, 0), a quarter turn
  // makes it (0, 4), and the move gives (2, 7).
  ExpectNear(Apply(transform, {1.0f, 0.0f, 0.0f}), {2.0f, 7.0f, 0.0f});
  EXPECT_TRUE(transform.matrixValid);
  EXPECT_FALSE(transform.changed);
}

TEST(TransformMatrix, ChildWorldMatrixIsParentTimesLocal)
{
  Transform parent;
  parent.SetPosition({10.0f, 0.0f, 0.0f});
  parent.SetRotation(glm::half_pi<float>());
  Transform child;
  child.position = {1.0f, 0.0f, 0.0f};
  child.ChangeParent(&parent);
  EXPECT_TRUE(child.changed);
  EXPECT_FALSE(child.matrixValid);

  // Has the child's placement but no parent, so its matrix is the local part alone.
  Transform local;
  local.SetPosition(child.position);
  const glm::mat4 expected = parent.GetMatrix() * local.GetMatrix();
  const glm::mat4& actual = child.GetMatrix();
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      EXPECT_NEAR(actual[column][row], expected[column][row], 1e-5f);
  // The parent's quarter turn takes (1, 0) to (0, 1), and its position adds 10 to x.
  ExpectNear(child.WorldPosition(), {10.0f, 1.0f, 0.0f});
}

TEST(TransformMatrix, MovingParentWithoutMarkingKeepsChildCache)
{
  Transform parent;
  Transform child;
  child.ChangeParent(&parent);
  child.GetMatrix();

  parent.position = {5.0f, 0.0f, 0.0f};
  parent.matrixValid = false;
  // A child does not ask whether its parent is stale; it returns its own cached matrix until it is
  // marked.
  ExpectNear(Apply(child, {0.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 0.0f});

  parent.MarkChildrenDirty();
  ExpectNear(Apply(child, {0.0f, 0.0f, 0.0f}), {5.0f, 0.0f, 0.0f});
}

TEST(TransformMatrix, MarkChildrenDirtyReachesGrandchildrenButNotItself)
{
  Transform root, child, grandchild;
  child.ChangeParent(&root);
  grandchild.ChangeParent(&child);
  // The matrices are built first so that the flags start clean and show what the marking alone
  // does.
  root.GetMatrix();
  child.GetMatrix();
  grandchild.GetMatrix();
  root.MarkChildrenDirty();
  EXPECT_TRUE(root.matrixValid);
  EXPECT_FALSE(child.matrixValid);
  EXPECT_FALSE(grandchild.matrixValid);
  EXPECT_TRUE(grandchild.changed);
}

TEST(TransformParent, LoopsAreRejected)
{
  Transform a, b, c;
  b.ChangeParent(&a);
  c.ChangeParent(&b);
  const std::string message = "Infinite parent loop created by this relationship.";
  EXPECT_TRUE(RaisesError([&] { a.ChangeParent(&a); }, "Transform", "ChangeParent", {message}));
  EXPECT_TRUE(RaisesError([&] { a.ChangeParent(&c); }, "Transform", "ChangeParent", {message}));
  // The failed calls leave the links as they were.
  EXPECT_EQ(a.Parent(), nullptr);
}

TEST(TransformParent, ReparentingMovesTheChild)
{
  Transform first, second, child;
  child.ChangeParent(&first);
  child.ChangeParent(&second);
  EXPECT_TRUE(first.Children().empty());
  ASSERT_EQ(second.Children().size(), 1u);
  EXPECT_EQ(child.Parent(), &second);
}

TEST(TransformParent, RemovingAChildThatIsNotThereThrows)
{
  Transform parent, stranger;
  EXPECT_TRUE(RaisesError([&] { parent.RemoveChild(&stranger); }, "Transform", "RemoveChild",
                          {"Child Transform pointer not found in this Transform's children."}));
}

TEST(TransformParent, RemoveChildKeepsOrderAndDirtiesTheChild)
{
  Transform parent, a, b, c;
  a.ChangeParent(&parent);
  b.ChangeParent(&parent);
  c.ChangeParent(&parent);
  // Makes b's cache valid, so the stale flag below can come only from the removal.
  b.GetMatrix();
  parent.RemoveChild(&b);
  EXPECT_EQ(parent.Children(), (std::vector<Transform*>{&a, &c}));
  EXPECT_EQ(b.Parent(), nullptr);
  EXPECT_FALSE(b.matrixValid);
  EXPECT_TRUE(b.changed);
}

TEST(TransformLifetime, DestroyedChildLeavesItsParentsList)
{
  Transform parent, survivor;
  survivor.ChangeParent(&parent);
  {
    Transform child;
    child.ChangeParent(&parent);
  }
  EXPECT_EQ(parent.Children(), std::vector<Transform*>{&survivor});
  survivor.GetMatrix();
  // Moving the parent walks its list of children, so an entry for the destroyed child would be
  // followed here.
  parent.SetPosition({1.0f, 0.0f, 0.0f});
  EXPECT_FALSE(survivor.matrixValid);
}

TEST(TransformLifetime, DestroyedParentLeavesItsSubtreeAsDirtyRoots)
{
  // On the heap so that it can be destroyed before its descendants.
  auto* parent = new Transform;
  parent->SetPosition({5.0f, 0.0f, 0.0f});
  Transform child, grandchild;
  child.ChangeParent(parent);
  grandchild.ChangeParent(&child);
  grandchild.position = {0.0f, 2.0f, 0.0f};
  // Caches a matrix that still contains the parent's 5 along x; after the delete it must be marked
  // stale two levels down.
  grandchild.GetMatrix();
  delete parent;

  EXPECT_EQ(child.Parent(), nullptr);
  EXPECT_FALSE(child.matrixValid);
  EXPECT_TRUE(child.changed);
  EXPECT_FALSE(grandchild.matrixValid);
  // The grandchild keeps its link to the child, which now sits at the origin, so (5, 2) becomes
  // (0, 2).
  ExpectNear(Apply(grandchild, {0.0f, 0.0f, 0.0f}), {0.0f, 2.0f, 0.0f});
}

TEST(TransformLifetime, CopiesTakeThePlacementButNotTheLinks)
{
  Transform parent, child;
  parent.SetPosition({5.0f, 0.0f, 0.0f});
  child.SetPosition({1.0f, 0.0f, 0.0f});
  child.ChangeParent(&parent);
  child.GetMatrix();

  Transform copy(child);
  EXPECT_EQ(copy.Parent(), nullptr);
  EXPECT_TRUE(copy.Children().empty());
  // The child's cached matrix holds x = 6, its own 1 plus the parent's 5. The copy has no parent,
  // so it must give 1 and not reuse that matrix.
  ExpectNear(Apply(copy, {0.0f, 0.0f, 0.0f}), {1.0f, 0.0f, 0.0f});

  Transform assigned;
  assigned = parent;
  EXPECT_TRUE(assigned.Children().empty());
  EXPECT_EQ(parent.Children(), std::vector<Transform*>{&child});

  child = Transform();
  EXPECT_EQ(child.Parent(), &parent) << "assignment keeps the target's own links";
  // The default placement puts the child right on its parent, at x = 5.
  ExpectNear(Apply(child, {0.0f, 0.0f, 0.0f}), {5.0f, 0.0f, 0.0f});
}
