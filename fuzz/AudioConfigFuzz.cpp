// One "AudioConfig.txt" (the list of banks), read as start-up reads it; the banks it can name are the
// shipped ones. One audio system serves every input: opening and closing the sound device for each would
// leave ten inputs a second, and what the system keeps from one input to the next (the banks loaded) is
// bounded by the shipped banks.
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
  static AudioSystem audio;
  audio.LoadAudioConfig();
  return 0;
}
