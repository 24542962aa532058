#include "FuzzSupport.h"

#include "core/Context.h"
#include "core/Error.h"
#include "core/Game.h"
#include "graphics/TextureCache.h"
#include "spaces/SpaceManager.h"
#include "spaces/StateFactory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <stdlib.h>

namespace fs = std::filesystem;

namespace
{
// Several times the pictures the game ships, so those stay cached from input to input.
constexpr std::size_t CachedTexturesKept = 512;

std::string MakeScratchFolder()
{
  std::string pattern = (fs::temp_directory_path() / "hullrun-fuzz-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so the string itself holds the real name afterwards.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("no scratch folder");
  return pattern + "/";
}

// Runs at exit, so a failure goes into the error code instead of being thrown. Symbolic links are
// removed without following them, which leaves the linked shipped files alone.
void RemoveScratchFolder()
{
  std::error_code ignored;
  fs::remove_all(ScratchFolder(), ignored);
}
}

const std::string& ScratchFolder()
{
  static const std::string folder = MakeScratchFolder();
  // Registered once the name exists, so that it runs before the name is destroyed at exit.
  static const bool removedAtExit = std::atexit(RemoveScratchFolder) == 0;
  (void)removedAtExit;
  return folder;
}

void WriteInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void WriteInput(const std::string& path, const std::string& text)
{
  WriteInput(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void QuietStandardOutput()
{
  const char* verbose = std::getenv("FUZZ_VERBOSE");
  if (verbose && *verbose == '1')
    return;
  // A stream without a buffer drops everything at once, without formatting.
  std::cout.rdbuf(nullptr);
}

void StartGraphics()
{
  try
  {
    Context::Init();
  }
  catch (const Error& error)
  {
    std::cerr << "No OpenGL context (run under xvfb-run):";
    for (const std::string& line : error.Lines())
      std::cerr << ' ' << line;
    std::cerr << std::endl;
    // Leaves before the handler below is registered, so StopGraphics is not run for graphics that
    // never started.
    std::exit(1);
  }
  Game::StartGraphics();
  // At exit as the game shuts down, so that what the caches hold is released, not reported as leaked.
  std::atexit([] {
    SpaceManager::Clear();
    Game::StopGraphics();
  });
}

void EnterAudioFolder()
{
  // Made absolute before the working folder changes, since a relative link target would be
  // resolved from the link's own folder.
  const fs::path shipped = fs::absolute("Resources/audio");
  const fs::path folder = fs::path(ScratchFolder()) / "Resources" / "audio";
  fs::create_directories(folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped))
  {
    const fs::path name = entry.path().filename();
    // Linking these two as well would make a target's WriteInput truncate the shipped file through
    // the link.
    if (name != "AudioConfig.txt" && name != "LevelMusic.txt")
      fs::create_symlink(entry.path(), folder / name);
  }
  fs::current_path(ScratchFolder());
}

void ForgetInput()
{
  SpaceManager::Clear();
  StateFactory::ResetExists();
  if (CachedTextureCount() > CachedTexturesKept)
    PurgeTextures();
}
