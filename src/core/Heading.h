#pragma once

// The angle (radians, counter-clockwise from +x) of the direction (x, y): sign(y) · acos(x / |(x, y)|).
// The cosine is clamped so that rounding never makes a NaN; a zero direction gives 0.
float HeadingOf(float x, float y);
