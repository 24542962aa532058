#include "menus/SavedSettings.h"
#include "menus/ScratchFolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
// Every test that starts the game reads the player's settings file, and the settings page writes it.
// For the whole test program the file lives in a scratch folder of its own, never in the real
// preference folder of whoever runs the tests (a game started by a test inherits the variable too).
class SettingsFolderIsolation : public testing::Environment
{
public:
  void SetUp() override
  {
    folder = std::make_unique<ScratchFolder>();
    redirect = std::make_unique<SettingsFolderOverride>(SavedSettings::FolderVariable, folder->path);
  }
  void TearDown() override
  {
    redirect.reset();
    folder.reset();
  }

private:
  std::unique_ptr<ScratchFolder> folder;
  std::unique_ptr<SettingsFolderOverride> redirect;
};

testing::Environment* const isolation = testing::AddGlobalTestEnvironment(new SettingsFolderIsolation);
}
