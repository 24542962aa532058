#include "graphics/Renderer.h"

#include "core/Error.h"
#include "graphics/Emitter.h"
#include "graphics/Sprite.h"
#include "graphics/TileMap.h"
#include "objects/Transform.h"

#include <algorithm>

namespace
{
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

void Renderer::Draw(const glm::mat4& projection)
{
  if (!active)
    return;
  for (Emitter* emitter : emitters)
    emitter->Draw(projection);
  for (TileMap* tileMap : tileMaps)
    tileMap->Draw(projection);
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpritePair& a, const SpritePair& b) { return a.second->position.z < b.second->position.z; });
  for (const SpritePair& pair : sprites)
    if (pair.first->visible)
      pair.first->Draw(projection * pair.second->GetMatrix());
}
