#include "graphics/Renderer.h"

#include "core/Error.h"
#include "graphics/DepthOrder.h"
#include "graphics/DrawnBlocks.h"
#include "graphics/Emitter.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteBatch.h"
#include "graphics/TileMap.h"
#include "objects/Transform.h"

#include <algorithm>

namespace
{
// Erases the first match alone, so an entry added twice needs two removals. A missing entry raises
// an Error and leaves the list as it was.
template <typename List, typename Entry>
void RemoveFirst(List& list, const Entry& entry, const char* message)
{
  auto found = std::find(list.begin(), list.end(), entry);
  if (found == list.end())
  {
    Error error("Renderer", "Remove");
    error.Add(message);
    throw error;
  }
  list.erase(found);
}
}

void Renderer::Add(Sprite* sprite, Transform* transform)
{
  sprites.emplace_back(sprite, transform);
}

void Renderer::Add(Emitter* emitter)
{
  emitters.push_back(emitter);
}

void Renderer::Add(TileMap* tileMap)
{
  tileMaps.push_back(tileMap);
}

void Renderer::Remove(Sprite* sprite, Transform* transform)
{
  RemoveFirst(sprites, SpritePair(sprite, transform), "The Sprite / Transform pair being removed was not in the renderer.");
}

void Renderer::Remove(Emitter* emitter)
{
  RemoveFirst(emitters, emitter, "The emitter being removed is not in the Renderer.");
}

void Renderer::Remove(TileMap* tileMap)
{
  RemoveFirst(tileMaps, tileMap, "The tile map being removed is not in the Renderer.");
}

bool Renderer::Contains(Sprite* sprite, Transform* transform) const
{
  return std::find(sprites.begin(), sprites.end(), SpritePair(sprite, transform)) != sprites.end();
}

void Renderer::SortSprites()
{
  // The depth test compares world depths, and an object's children lie at its own (an archetype's z scale
  // is 0), whatever their own z. Sorted by their own z alone, a child could come after a nearer picture,
  // and the depth test would cut it out under the whole of that picture's quad, transparent parts and all.
  // By world depth first, each picture is drawn over those it lies in front of, and its own z then orders
  // it among the pictures at its depth: a child over its parent, a gun over the hull.
  std::stable_sort(sprites.begin(), sprites.end(), [](const SpritePair& a, const SpritePair& b) {
    const float aDepth = a.second->GetMatrix()[3][2];
    const float bDepth = b.second->GetMatrix()[3][2];
    if (aDepth != bDepth)
      return aDepth < bDepth;
    return a.second->position.z < b.second->position.z;
  });
}

bool Renderer::DrawsBackToFront(const glm::mat4& projection)
{
  if (!active)
    return true;
  DepthOrder order(projection);
  for (Emitter* emitter : emitters)
    emitter->AddDepths(order);
  for (const TileMap* tileMap : tileMaps)
    tileMap->AddDepths(order);
  SortSprites();
  // Once out of order the answer stands: a level's hundreds of pictures need not be gone through each frame.
  for (auto pair = sprites.begin(); pair != sprites.end() && order.BackToFront(); ++pair)
    if (pair->first->visible)
      order.Add(pair->second->GetMatrix());
  return order.BackToFront();
}

void Renderer::Draw(const glm::mat4& projection, SpriteBatch* spriteBatch, SpriteBatch* tileBatch, DrawnBlocks* drawn)
{
  if (!active)
    return;
  for (Emitter* emitter : emitters)
    emitter->Draw(projection, drawn);
  for (TileMap* tileMap : tileMaps)
    tileMap->Draw(projection, tileBatch, drawn);
  SortSprites();
  SpriteInstance instance;
  for (const SpritePair& pair : sprites)
  {
    if (!pair.first->visible)
      continue;
    const glm::mat4 matrix = projection * pair.second->GetMatrix();
    if (drawn)
      drawn->AddQuad(matrix, pair.first->Widening());
    const GLuint texture = spriteBatch ? pair.first->Batch(matrix, instance) : 0;
    if (texture)
      spriteBatch->Add(texture, instance);
    else
    {
      // What the batch holds lies beneath this sprite, so it is drawn first.
      if (spriteBatch)
        spriteBatch->Flush();
      pair.first->Draw(matrix);
    }
  }
  if (spriteBatch)
    spriteBatch->Flush();
}
