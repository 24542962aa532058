// Frame cost of the render pool: the water pass, one space's sprites and its composite, with the sprites
// batched and drawn one by one, for a few scenes of sprites, beside SDL2's own batched 2D renderer drawing
// the same scene (an opaque picture over the whole window for the sea, then the same moving sprites) in a
// window of its own, in the same run. The peer samples the sprites linearly, as the engine does, and also
// by nearest texel, its default, which draws a different, blockier picture.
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
#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int WarmUpFrames = 30;
constexpr int TimedFrames = 300;
// The scenes: how many sprites, and how many pixels wide. Many small ones scattered over the window are
// what a space trimmed to what it drew finds hardest: many areas, each small.
struct Scene
{
  int count;
  float pixels;
};
constexpr Scene Scenes[] = {{0, 32.0f}, {1000, 32.0f}, {10000, 32.0f}, {300, 4.0f}};

constexpr int DiscSize = 64;

// A 64 × 64 soft white disc whose edge fades out, so every sprite blends.
std::vector<unsigned char> Disc()
{
  const int size = DiscSize;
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
  return pixels;
}

std::string WriteDisc(const std::vector<unsigned char>& pixels)
{
  const int size = DiscSize;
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

// Where sprite i is at this time, one world unit per pixel with the origin at the window's centre; both
// renderers draw the same positions.
glm::vec2 SpritePosition(int i, float time, float width, float height)
{
  const float phase = static_cast<float>(i) * 0.618f;
  const float x = std::fmod(static_cast<float>(i * 37 % 1280) + time * 40.0f, width) - width / 2.0f;
  const float y = static_cast<float>(i * 53 % 720) - height / 2.0f + 20.0f * std::sin(time * 2.0f + phase);
  return {x, y};
}

double Run(Space& space, Texture* texture, const Scene& scene)
{
  const int count = scene.count;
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
    transform.SetScale(glm::vec3(scene.pixels, scene.pixels, 1.0f));
    space.renderer.Add(sprites.back().get(), &transform);
  }

  std::vector<double> milliseconds;
  for (int frame = 0; frame < WarmUpFrames + TimedFrames; ++frame)
  {
    const float time = static_cast<float>(frame) / 60.0f;
    EngineGlobals::totalTime = time;
    for (int i = 0; i < count; ++i)
      transforms[static_cast<std::size_t>(i)].SetPosition(glm::vec3(SpritePosition(i, time, width, height), 0.0f));

    const auto start = std::chrono::steady_clock::now();
    RenderPool::Render();
    glFinish();
    const auto end = std::chrono::steady_clock::now();
    if (frame >= WarmUpFrames)
      milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  space.renderer.sprites.clear();
  return Percentile(milliseconds, 0.5);
}

// SDL2's renderer in a window of its own: the sea as one opaque picture, then the sprites, finished by
// reading a pixel back as the engine's frame is finished by glFinish. Median milliseconds per frame.
class SdlPeer
{
public:
  explicit SdlPeer(std::vector<unsigned char>& disc)
  {
    window = SDL_CreateWindow("sprite_bench: SDL2 renderer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              EngineGlobals::drawableWidth, EngineGlobals::drawableHeight, 0);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer)
      return;
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    driver = info.name;
    SDL_Surface* discSurface = SDL_CreateRGBSurfaceWithFormatFrom(disc.data(), DiscSize, DiscSize, 32, DiscSize * 4,
                                                                  SDL_PIXELFORMAT_RGBA32);
    sprite = SDL_CreateTextureFromSurface(renderer, discSurface);
    SDL_FreeSurface(discSurface);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
    sea = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, EngineGlobals::drawableWidth,
                            EngineGlobals::drawableHeight);
    std::vector<unsigned char> seaPixels(static_cast<std::size_t>(EngineGlobals::drawableWidth) *
                                         static_cast<std::size_t>(EngineGlobals::drawableHeight) * 4);
    for (std::size_t i = 0; i < seaPixels.size(); i += 4)
    {
      seaPixels[i + 1] = static_cast<unsigned char>(80 + i / 4 % 97);
      seaPixels[i + 2] = 160;
      seaPixels[i + 3] = 255;
    }
    SDL_UpdateTexture(sea, nullptr, seaPixels.data(), EngineGlobals::drawableWidth * 4);
    SDL_SetTextureBlendMode(sea, SDL_BLENDMODE_NONE);
  }

  ~SdlPeer()
  {
    if (sprite)
      SDL_DestroyTexture(sprite);
    if (sea)
      SDL_DestroyTexture(sea);
    if (renderer)
      SDL_DestroyRenderer(renderer);
    if (window)
      SDL_DestroyWindow(window);
    // The engine's context is current again for whatever comes next.
    SDL_GL_MakeCurrent(EngineGlobals::window, EngineGlobals::context);
  }

  bool Ready() const { return renderer && sprite && sea; }
  const std::string& Driver() const { return driver; }

  double Run(const Scene& scene, SDL_ScaleMode sampling)
  {
    const float pixels = scene.pixels;
    SDL_SetTextureScaleMode(sprite, sampling);
    const float width = static_cast<float>(EngineGlobals::drawableWidth);
    const float height = static_cast<float>(EngineGlobals::drawableHeight);
    std::vector<double> milliseconds;
    for (int frame = 0; frame < WarmUpFrames + TimedFrames; ++frame)
    {
      const float time = static_cast<float>(frame) / 60.0f;
      const auto start = std::chrono::steady_clock::now();
      SDL_RenderCopy(renderer, sea, nullptr, nullptr);
      for (int i = 0; i < scene.count; ++i)
      {
        const glm::vec2 at = SpritePosition(i, time, width, height);
        const SDL_FRect rect{width / 2.0f + at.x - pixels / 2.0f, height / 2.0f - at.y - pixels / 2.0f, pixels,
                             pixels};
        SDL_RenderCopyF(renderer, sprite, nullptr, &rect);
      }
      unsigned char pixel[4];
      const SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
      const auto end = std::chrono::steady_clock::now();
      if (frame >= WarmUpFrames)
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    return Percentile(milliseconds, 0.5);
  }

private:
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* sprite = nullptr;
  SDL_Texture* sea = nullptr;
  std::string driver;
};
}

int main(int, char**)
{
  // The shaders are read relative to the executable, as the game reads them.
  ChangeToExecutableDirectory();
  try
  {
    Context::Init();
    // The frame's own cost, not the wait for the display that the game asks for.
    SDL_GL_SetSwapInterval(0);
    Game::StartGraphics();

    std::vector<unsigned char> disc = Disc();
    Texture* texture = GetTexture(WriteDisc(disc));
    if (!texture)
      return 1;
    std::vector<double> engine;
    std::vector<double> unbatched;
    {
      Space space(1, new State);
      space.camera.SetHeight(static_cast<float>(EngineGlobals::drawableHeight));
      for (const Scene& scene : Scenes)
      {
        engine.push_back(Run(space, texture, scene));
        RenderPool::savings.batchSprites = false;
        unbatched.push_back(Run(space, texture, scene));
        RenderPool::savings.batchSprites = true;
      }
    }
    std::vector<double> peer;
    std::vector<double> peerNearest;
    std::string driver;
    {
      SdlPeer sdl(disc);
      driver = sdl.Driver();
      if (sdl.Ready())
        for (const Scene& scene : Scenes)
        {
          peer.push_back(sdl.Run(scene, SDL_ScaleModeLinear));
          peerNearest.push_back(sdl.Run(scene, SDL_ScaleModeNearest));
        }
      else
        std::printf("SDL2's renderer could not start: %s\n", SDL_GetError());
    }
    std::printf("median ms per frame, %dx%d, %d frames after %d warm-up frames\n", EngineGlobals::drawableWidth,
                EngineGlobals::drawableHeight, TimedFrames, WarmUpFrames);
    for (std::size_t i = 0; i < engine.size(); ++i)
    {
      std::printf("sprites=%-6d %2.0f px  engine %7.2f ms (%7.2f ms not batched)", Scenes[i].count, Scenes[i].pixels,
                  engine[i], unbatched[i]);
      if (!peer.empty())
        std::printf("  SDL2 renderer (%s) %7.2f ms  ratio %.2f (%.2f not batched)  nearest texel %7.2f ms  ratio %.2f",
                    driver.c_str(), peer[i], engine[i] / peer[i], unbatched[i] / peer[i], peerNearest[i],
                    engine[i] / peerNearest[i]);
      std::printf("\n");
    }
    std::fflush(stdout);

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
