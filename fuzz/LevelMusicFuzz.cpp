// One "LevelMusic.txt" (the named sounds), read as start-up reads it, then asked for the level's music as
// a level asks. One audio system serves every input: opening and closing the sound device for each would
// leave ten inputs a second; the names it keeps from earlier inputs are a few bytes each.
#include "FuzzSupport.h"

#include "audio/AudioSystem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  QuietStandardOutput();
  EnterAudioFolder();
  WriteInput("Resources/audio/AudioConfig.txt", "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  WriteInput("Resources/audio/LevelMusic.txt", data, size);
  static AudioSystem audio;
  audio.LoadAudioConfig();
  audio.GetLevelMusic("LevelOne");
  return 0;
}
