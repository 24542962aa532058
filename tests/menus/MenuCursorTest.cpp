/*
 * Checks that the MenuCursor component hides the system pointer only once an object carrying it is
 * created, and that this object then follows the mouse. Each test opens a blank space and creates
 * the pointer in it from JSON.
 */
#include "menus/MenuFixture.h"

#include "menus/MenuCursor.h"
#include "objects/ComponentRegistry.h"

class MenuCursorTest : public MenuFixture
{
protected:
  static Json::Value PointerDescription()
  {
    Json::Value body;
    body["MenuCursor"] = Json::Value(Json::objectValue);
    return body;
  }
};

TEST_F(MenuCursorTest, TheSystemPointerIsHiddenWhenThePointerStartsNotWhenItsDescriptionIsChecked)
{
  MakeBlank(MenuPauseState);
  level = SpaceManager::PushBack(MenuPauseState, CameraHeight);
  // The visibility belongs to SDL, not to the test, so it is set to a known state first.
  SDL_ShowCursor(SDL_ENABLE);
  CheckDependencies(PointerDescription());
  ValidateComponents(PointerDescription());
  // Even a component built by the reader must leave the pointer alone as long as it joins no
  // object.
  delete ComponentRegistry::GetReader("MenuCursor")(Json::Value(Json::objectValue));
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  CreateObjectFromJson(LevelSpace()->state->objects, PointerDescription(), "pointer");
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

TEST_F(MenuCursorTest, ThePointerPictureFollowsTheMouseWithItsTipOnIt)
{
  MakeBlank(MenuPauseState);
  level = SpaceManager::PushBack(MenuPauseState, CameraHeight);
  Object* pointer = CreateObjectFromJson(LevelSpace()->state->objects, PointerDescription(), "pointer");
  for (const glm::vec2 mouse : {glm::vec2(-12.0f, 6.0f), glm::vec2(9.0f, -4.5f)})
  {
    // Window points are whole pixels, so the mouse lands slightly off the point asked for; the
    // picture is compared with where it landed.
    const glm::vec2 landed = PointAt(mouse);
    Step(1);
    EXPECT_NEAR(pointer->transform.position.x, landed.x + 0.5f, 1e-3f);
    EXPECT_NEAR(pointer->transform.position.y, landed.y - 1.0f, 1e-3f);
    EXPECT_EQ(pointer->transform.position.z, 5.0f);
  }
}
