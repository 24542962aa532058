#pragma once

#include "support/GLContextFixture.h"

#include "core/EngineGlobals.h"
#include "graphics/RenderPool.h"
#include "graphics/ShaderPool.h"
#include "graphics/SpriteRegistry.h"
#include "objects/Transform.h"
#include "spaces/Space.h"
#include "spaces/State.h"

#include <cmath>
#include <deque>
#include <memory>
#include <vector>

// Spaces drawn straight through the render pool, without the space manager, and pixel helpers.
class SceneFixture : public GLContextFixture
{
protected:
  void TearDown() override
  {
    spaces.clear();
    GLContextFixture::TearDown();
  }

  // A space with an empty state whose camera shows cameraHeight world units top to bottom and the
  // same width before the window's aspect correction.
  Space& AddSpace(float cameraHeight)
  {
    static SpaceID nextId = 1000000;
    spaces.push_back(std::make_unique<Space>(++nextId, new State));
    spaces.back()->camera.SetHeight(cameraHeight);
    return *spaces.back();
  }

  Transform& AddTransform(float x, float y, float z, float scale)
  {
    transforms.emplace_back();
    Transform& transform = transforms.back();
    transform.SetPosition(glm::vec3(x, y, z));
    transform.SetScale(glm::vec3(scale, scale, 1.0f));
    return transform;
  }

  // Keeps a sprite until the end of the test; renderers only point at their sprites.
  template <typename Kind>
  Kind* Keep(std::unique_ptr<Kind> sprite)
  {
    Kind* kept = sprite.get();
    sprites.push_back(std::move(sprite));
    return kept;
  }

  // An untextured square in one colour, kept until the end of the test.
  GraphicSprite* Square(const Pixel& color)
  {
    GraphicSprite* sprite = Keep(CreateGraphicSprite(ShaderPool::graphicShader));
    sprite->color = glm::vec4(color[0] / 255.0f, color[1] / 255.0f, color[2] / 255.0f, 1.0f);
    return sprite;
  }

  static void RenderFrame()
  {
    ClearWindow();
    RenderPool::Render();
  }

  // The window pixel (bottom-left origin) at a world point, for a camera at the origin.
  static std::array<int, 2> WorldToPixel(float x, float y, float cameraHeight)
  {
    const float unit = static_cast<float>(EngineGlobals::drawableHeight) / cameraHeight;
    return {static_cast<int>(std::floor(EngineGlobals::drawableWidth / 2.0f + x * unit)),
            static_cast<int>(std::floor(EngineGlobals::drawableHeight / 2.0f + y * unit))};
  }

  static Pixel PixelAt(float x, float y, float cameraHeight)
  {
    const auto pixel = WorldToPixel(x, y, cameraHeight);
    return ReadPixel(pixel[0], pixel[1]);
  }

  static bool Near(const Pixel& actual, const Pixel& expected, int tolerance = 3)
  {
    for (int i = 0; i < 3; ++i)
      if (std::abs(actual[i] - expected[i]) > tolerance)
        return false;
    return true;
  }

  // Declared before the spaces, whose renderers point at them, so they go last.
  std::vector<std::unique_ptr<Sprite>> sprites;
  std::vector<std::unique_ptr<Space>> spaces;
  std::deque<Transform> transforms;
};
