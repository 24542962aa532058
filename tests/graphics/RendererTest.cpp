#include "graphics/Renderer.h"
#include "objects/Transform.h"
#include "support/RaisesError.h"
#include "support/TestSprite.h"

#include <gtest/gtest.h>

namespace
{
const std::string PairMissing = "The Sprite / Transform pair being removed was not in the renderer.";
}

// The draw list holds pairs, not sprites: a pair added twice is drawn twice, and each Remove takes out
// one of its entries, the first, leaving the order of the rest.
TEST(RendererList, RemoveTakesOutTheFirstEqualPairAndRaisesWhenNoneIsLeft)
{
  Renderer renderer;
  TestSprite boat;
  TestSprite buoy;
  Transform here;
  Transform there;
  renderer.Add(&boat, &here);
  renderer.Add(&buoy, &here);
  renderer.Add(&boat, &here);
  renderer.Draw(glm::mat4(1.0f));
  EXPECT_EQ(boat.draws, 2);

  renderer.Remove(&boat, &here);
  EXPECT_EQ(renderer.sprites, (std::vector<Renderer::SpritePair>{{&buoy, &here}, {&boat, &here}}));
  renderer.Draw(glm::mat4(1.0f));
  EXPECT_EQ(boat.draws, 3);

  // The same sprite with another transform is another pair.
  EXPECT_TRUE(RaisesError([&] { renderer.Remove(&boat, &there); }, "Renderer", "Remove", {PairMissing}));
  renderer.Remove(&boat, &here);
  EXPECT_FALSE(renderer.Contains(&boat, &here));
  EXPECT_TRUE(RaisesError([&] { renderer.Remove(&boat, &here); }, "Renderer", "Remove", {PairMissing}));
  EXPECT_EQ(renderer.sprites, (std::vector<Renderer::SpritePair>{{&buoy, &here}}));
}

TEST(RendererList, EmittersAndTileMapsNotInTheListRaiseTheirOwnMessage)
{
  Renderer renderer;
  Emitter* const emitter = nullptr;
  TileMap* const tileMap = nullptr;
  EXPECT_TRUE(RaisesError([&] { renderer.Remove(emitter); }, "Renderer", "Remove",
                          {"The emitter being removed is not in the Renderer."}));
  EXPECT_TRUE(RaisesError([&] { renderer.Remove(tileMap); }, "Renderer", "Remove",
                          {"The tile map being removed is not in the Renderer."}));
  renderer.Add(emitter);
  renderer.Add(tileMap);
  renderer.Remove(emitter);
  renderer.Remove(tileMap);
  EXPECT_TRUE(renderer.emitters.empty());
  EXPECT_TRUE(renderer.tileMaps.empty());
}
