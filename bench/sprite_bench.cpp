// Frame cost of the render pool: the water pass, one space's sprites and its composite.
// Run under a virtual display: xvfb-run -a -s "-screen 0 1280x720x24" build/sprite_bench
#include "core/Context.h"
#include "core/EngineGlobals.h"
#include "core/Error.h"
#include "core/ExecutableDirectory.h"
#include "core/Game.h"
#include "graphics/RenderPool.h"
#include "graphics/ShaderPool.h"
#include "graphics/SpriteRegistry.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureSprite.h"
#include "objects/Transform.h"
#include "spaces/Space.h"
#include "spaces/State.h"

#include <stb_image_write.h>

#include <GL/glew.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
constexpr int WarmUpFrames = 30;
constexpr int TimedFrames = 300;
constexpr float SpritePixels = 32.0f;

// A 64 × 64 soft white disc whose edge fades out, so every sprite blends.
std::string WriteDisc()
{
  const int size = 64;
  std::vector<unsigned char> pixels(size * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
    {
      const float dx = (x + 0.5f) / size - 0.5f;
      const float dy = (y + 0.5f) / size - 0.5f;
      const float edge = std::clamp((0.5f - std::sqrt(dx * dx + dy * dy)) * 8.0f, 0.0f, 1.0f);
      unsigned char* pixel = &pixels[static_cast<std::size_t>((y * size + x) * 4)];
      pixel[0] = 250;
      pixel[1] = 240;
      pixel[2] = 220;
      pixel[3] = static_cast<unsigned char>(edge * 255.0f);
    }
  const std::string path = (std::filesystem::temp_directory_path() / "hullrun_sprite_bench.png").string();
  stbi_write_png(path.c_str(), size, size, 4, pixels.data(), size * 4);
  return path;
}

double Percentile(std::vector<double> samples, double fraction)
{
  std::sort(samples.begin(), samples.end());
  const std::size_t index = static_cast<std::size_t>(fraction * static_cast<double>(samples.size() - 1) + 0.5);
  return samples[index];
}

void Run(Space& space, Texture* texture, int count)
{
  // The camera shows the window one world unit per pixel.
  const float width = static_cast<float>(EngineGlobals::drawableWidth);
  const float height = static_cast<float>(EngineGlobals::drawableHeight);
  std::vector<Transform> transforms(static_cast<std::size_t>(count));
  std::vector<std::unique_ptr<TextureSprite>> sprites;
  space.renderer.sprites.clear();
  for (int i = 0; i < count; ++i)
  {
    sprites.push_back(CreateTextureSprite(ShaderPool::textureShader, texture));
    Transform& transform = transforms[static_cast<std::size_t>(i)];
    transform.SetScale(glm::vec3(SpritePixels, SpritePixels, 1.0f));
    space.renderer.Add(sprites.back().get(), &transform);
  }

  std::vector<double> milliseconds;
  for (int frame = 0; frame < WarmUpFrames + TimedFrames; ++frame)
  {
    const float time = static_cast<float>(frame) / 60.0f;
    EngineGlobals::totalTime = time;
    for (int i = 0; i < count; ++i)
    {
      const float phase = static_cast<float>(i) * 0.618f;
      const float x = std::fmod(static_cast<float>(i * 37 % 1280) + time * 40.0f, width) - width / 2.0f;
      const float y = static_cast<float>(i * 53 % 720) - height / 2.0f + 20.0f * std::sin(time * 2.0f + phase);
      transforms[static_cast<std::size_t>(i)].SetPosition(glm::vec3(x, y, 0.0f));
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const auto start = std::chrono::steady_clock::now();
    RenderPool::Render();
    glFinish();
    const auto end = std::chrono::steady_clock::now();
    if (frame >= WarmUpFrames)
      milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  space.renderer.sprites.clear();
  std::printf("sprites=%d median_ms=%.3f p95_ms=%.3f\n", count, Percentile(milliseconds, 0.5),
              Percentile(milliseconds, 0.95));
  std::fflush(stdout);
}
}

int main(int, char**)
{
  // The shaders are read relative to the executable, as the game reads them.
  ChangeToExecutableDirectory();
  try
  {
    Context::Init();
    Game::StartGraphics();

    Texture* texture = GetTexture(WriteDisc());
    if (!texture)
      return 1;
    {
      Space space(1, new State);
      space.camera.SetHeight(static_cast<float>(EngineGlobals::drawableHeight));
      for (int count : {0, 1000, 10000})
        Run(space, texture, count);
    }

    Game::StopGraphics();
    Context::Shutdown();
  }
  catch (const Error& error)
  {
    std::cout << error;
    return 1;
  }
  return 0;
}
