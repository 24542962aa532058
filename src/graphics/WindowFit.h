#pragma once

#include <glm/glm.hpp>

struct Camera;

// How a camera's view fills the window. Every view is laid out for a 16:9 window, its camera height
// spanning the window's height. A wider window shows more to either side. A narrower one (16:10, 4:3)
// still shows the whole 16:9 width, and more height, rather than cutting off the sides of the heads-up
// display, the menus and the pages.
namespace WindowFit
{
// The window's width and height in units of a camera's height, for a window of this aspect ratio.
glm::vec2 Span(float aspectRatio);

// The world width and height a camera shows in a window of this aspect ratio.
glm::vec2 Shown(const Camera& camera, float aspectRatio);

// A camera's space (±1 over its height) to clip space in a window of this aspect ratio. The extra height of
// a narrow window is shared above and below a view, or all above one laid out along the bottom.
glm::mat4 Correction(float aspectRatio, bool bottomAligned);

// World to clip space for a camera in a window of this aspect ratio: what its space is drawn with.
glm::mat4 Projection(const Camera& camera, float aspectRatio);
}
