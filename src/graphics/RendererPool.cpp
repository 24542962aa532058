/*
 * Holds the pairs in draw order: Add appends, so the newest pair is drawn on top, and Remove
 * erases the first match or raises.
 */
#include "graphics/RendererPool.h"

#include "core/Error.h"

#include <algorithm>

namespace RendererPool
{
std::vector<Pair>& Pairs()
{
  // Built on the first call, so it is ready whenever a caller needs it.
  static std::vector<Pair> pairs;
  return pairs;
}

void Add(Renderer* renderer, Camera* camera)
{
  Pairs().emplace_back(renderer, camera);
}

void Remove(Renderer* renderer, Camera* camera)
{
  auto& pairs = Pairs();
  auto found = std::find(pairs.begin(), pairs.end(), Pair(renderer, camera));
  if (found == pairs.end())
  {
    Error error("RendererPool", "Remove");
    error.Add("The Renderer Camera pair was not found in the Pool");
    throw error;
  }
  pairs.erase(found);
}
}
