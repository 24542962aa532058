#pragma once

class Collider;

// Changes velocities after an overlap found by `first`'s test, using the normal of the contact that test
// appended last to `first`. Only a dynamic first body reacts: it is reflected off a non-dynamic second
// body, or exchanges momentum along the normal with a dynamic one.
void ApplyVelocityResponse(Collider& first, Collider& second);
