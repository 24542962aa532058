#pragma once

#include <glm/glm.hpp>
#include <utility>
#include <vector>

class DrawnBlocks;
class Emitter;
class Sprite;
class SpriteBatch;
class TileMap;
class Transform;

// A space's draw list: sprite / transform pairs, particle emitters and tile maps.
class Renderer
{
public:
  using SpritePair = std::pair<Sprite*, Transform*>;

  void Add(Sprite* sprite, Transform* transform);
  void Add(Emitter* emitter);
  void Add(TileMap* tileMap);
  void Remove(Sprite* sprite, Transform* transform);
  void Remove(Emitter* emitter);
  void Remove(TileMap* tileMap);
  bool Contains(Sprite* sprite, Transform* transform) const;

  // Draws emitters, then tile maps, then the sprites sorted back to front by world z, then by their own z
  // (stable). Given a batch, runs of sprites sharing a texture (and, given one for tiles, each tile map) are
  // drawn one draw each; null draws them one by one. Given blocks, marks every quad drawn on them.
  void Draw(const glm::mat4& projection, SpriteBatch* spriteBatch = nullptr, SpriteBatch* tileBatch = nullptr,
            DrawnBlocks* drawn = nullptr);
  // Whether the next Draw through this projection draws back to front: every quad level and no deeper than
  // any before it, so the depth test would pass every fragment (see DepthOrder). Sorts the sprites as Draw
  // does; a switched-off renderer draws nothing, which is in order.
  bool DrawsBackToFront(const glm::mat4& projection);

  bool active = true;
  std::vector<SpritePair> sprites;
  std::vector<Emitter*> emitters;
  std::vector<TileMap*> tileMaps;

private:
  void SortSprites();
};
