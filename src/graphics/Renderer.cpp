#include "graphics/Renderer.h"

#include "core/Error.h"
#include "graphics/Emitter.h"
#include "graphics/QuadClipBox.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteBatch.h"
#include "graphics/TileMap.h"
#include "objects/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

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

// The window pixels a unit quad drawn through this matrix covers, widened by a pixel on each side for
// rounding; the whole window when a corner lies behind the eye.
PixelRect QuadArea(const glm::mat4& matrix, int width, int height)
{
  glm::vec2 clipLow;
  glm::vec2 clipHigh;
  if (!QuadClipBox(matrix, clipLow, clipHigh))
    return {0, 0, width, height};
  const glm::vec2 size(width, height);
  const glm::vec2 low = (clipLow * 0.5f + 0.5f) * size;
  const glm::vec2 high = (clipHigh * 0.5f + 0.5f) * size;
  const int left = std::max(0, static_cast<int>(std::floor(low.x)) - 1);
  const int bottom = std::max(0, static_cast<int>(std::floor(low.y)) - 1);
  const int right = std::min(width, static_cast<int>(std::ceil(high.x)) + 1);
  const int top = std::min(height, static_cast<int>(std::ceil(high.y)) + 1);
  return {left, bottom, right - left, top - bottom};
}

// Adds a rectangle to rectangles that do not overlap, merging it with every one it overlaps (and the
// merged rectangle with every one that then overlaps), so they still do not.
void AddDisjoint(std::vector<PixelRect>& areas, PixelRect added)
{
  if (added.Empty())
    return;
  for (std::size_t i = 0; i < areas.size();)
    if (areas[i].Overlaps(added))
    {
      added = added.United(areas[i]);
      areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    }
    else
      ++i;
  areas.push_back(added);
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

void Renderer::Draw(const glm::mat4& projection, SpriteBatch* spriteBatch, SpriteBatch* tileBatch)
{
  if (!active)
    return;
  for (Emitter* emitter : emitters)
    emitter->Draw(projection);
  for (TileMap* tileMap : tileMaps)
    tileMap->Draw(projection, tileBatch);
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](const SpritePair& a, const SpritePair& b) { return a.second->position.z < b.second->position.z; });
  SpriteInstance instance;
  for (const SpritePair& pair : sprites)
  {
    if (!pair.first->visible)
      continue;
    const glm::mat4 matrix = projection * pair.second->GetMatrix();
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

std::vector<PixelRect> Renderer::DrawnAreas(const glm::mat4& projection, int width, int height) const
{
  if (!active)
    return {};
  if (!emitters.empty() || !tileMaps.empty())
    return {{0, 0, width, height}};
  std::vector<PixelRect> areas;
  for (const SpritePair& pair : sprites)
    if (pair.first->visible)
    {
      const glm::mat4 widened = glm::scale(pair.second->GetMatrix(), glm::vec3(pair.first->Widening(), 1.0f, 1.0f));
      AddDisjoint(areas, QuadArea(projection * widened, width, height));
    }
  return areas;
}
