#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

class Shader;
struct SpriteInstance;

// The drawable half of an object; the renderer draws it with the full projection × view × model matrix.
// Every sprite has one owner (an object, a tile map, a state) that frees it with itself; renderers only
// point at sprites.
class Sprite
{
public:
  Sprite() { ++live; }
  virtual ~Sprite() { --live; }
  Sprite(const Sprite&) = delete;
  Sprite& operator=(const Sprite&) = delete;

  virtual void Draw(const glm::mat4& matrix) = 0;
  // How much wider than tall the sprite's unit quad is drawn (a picture keeps its proportions); the
  // renderer bounds what a space draws with it.
  virtual float Widening() const { return 1.0f; }
  // For a sprite that a batch can draw with others of its texture: fills what Draw would set for this
  // matrix and returns the texture. 0 means the sprite draws alone (another kind, another program, no image).
  virtual GLuint Batch(const glm::mat4&, SpriteInstance&) const { return 0; }

  // How many sprites exist right now: flat over a stretch of play when every owner frees its own.
  static int LiveCount() { return live; }

  bool visible = true;
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
  // Textured kinds draw glowing when set; the untextured square ignores it.
  bool additive = false;
  Shader* shader = nullptr;

private:
  inline static int live = 0;
};
