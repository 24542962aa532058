#pragma once

#include <utility>
#include <vector>

class Renderer;
struct Camera;

// The ordered (renderer, camera) pairs of the live spaces, bottom space first.
namespace RendererPool
{
using Pair = std::pair<Renderer*, Camera*>;

void Add(Renderer* renderer, Camera* camera);
void Remove(Renderer* renderer, Camera* camera);
std::vector<Pair>& Pairs();
}
