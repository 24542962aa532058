#include "graphics/SceneFixture.h"
#include "graphics/TestImage.h"

#include "graphics/SpriteBatch.h"
#include "graphics/TextureCache.h"
#include "graphics/TextureSprite.h"

#include <string>
#include <vector>

namespace
{
// What each sprite of a draw list is: a picture of texture 'a' or 'b', one of 'a' that glows, one of 'b'
// that is hidden, or an untextured square.
struct Runs
{
  const char* name;
  const char* sprites;
  int draws;
};

void PrintTo(const Runs& runs, std::ostream* out)
{
  *out << runs.sprites;
}

const Runs Cases[] = {
  {"OneTexture", "aaa", 1},
  {"Interleaved", "aba", 3},
  {"PairsOfEach", "aabba", 3},
  {"SquareBetween", "aa#a", 2},
  {"HiddenBetween", "ahaa", 1},
  {"GlowBetween", "aga", 3},
  {"GlowingRun", "gg", 1},
  {"SquaresOnly", "##", 0},
};
}

// Consecutive pictures of one texture that glow alike are one draw, whatever comes between them ends the
// run: that is the saving, which the pixel comparisons cannot see.
class SpriteBatchTest : public SceneFixture, public testing::WithParamInterface<Runs>
{
};

TEST_P(SpriteBatchTest, DrawsEachRunOfOneTextureOnce)
{
  ASSERT_NE(RenderPool::spriteBatch, nullptr);
  Texture* a = GetTexture(WriteSolidPng("a.png", 2, 2, {255, 0, 0, 255}));
  Texture* b = GetTexture(WriteSolidPng("b.png", 2, 2, {0, 255, 0, 255}));
  Space& space = AddSpace(20.0f);
  for (const char kind : std::string(GetParam().sprites))
  {
    Transform& transform = AddTransform(0.0f, 0.0f, 0.0f, 2.0f);
    if (kind == '#')
    {
      space.renderer.Add(Square({0, 0, 255, 255}), &transform);
      continue;
    }
    TextureSprite* picture = Keep(CreateTextureSprite(ShaderPool::textureShader, kind == 'a' || kind == 'g' ? a : b));
    picture->visible = kind != 'h';
    picture->additive = kind == 'g';
    space.renderer.Add(picture, &transform);
  }
  const int before = RenderPool::spriteBatch->draws;
  space.renderer.Draw(glm::mat4(1.0f), RenderPool::spriteBatch, nullptr);
  EXPECT_EQ(RenderPool::spriteBatch->draws - before, GetParam().draws);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Lists, SpriteBatchTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<Runs>& info) { return std::string(info.param.name); });
