// One "AudioConfig.txt" (the list of banks), read by a fresh audio system as start-up reads it; the
// banks it can name are the shipped ones.
#include "FuzzSupport.h"

#include "audio/AudioSystem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  QuietStandardOutput();
  EnterAudioFolder();
  WriteInput("Resources/audio/LevelMusic.txt", "{}");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  WriteInput("Resources/audio/AudioConfig.txt", data, size);
  AudioSystem audio;
  audio.LoadAudioConfig();
  return 0;
}
