#pragma once

class BoxCollider;
class CircleCollider;

// The three overlap tests. Each appends the first collider's contact, then the second's, and separates
// the bodies when the pair's table cell is Resolve. True when the shapes overlap.
namespace CollisionShapes
{
bool CircleCircle(CircleCollider& a, CircleCollider& b);
bool BoxBox(BoxCollider& a, BoxCollider& b);
bool BoxCircle(BoxCollider& box, CircleCollider& circle);
}
