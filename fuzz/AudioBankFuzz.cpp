// One bank file, read as the audio system reads each bank of its list.
#include "FuzzSupport.h"

#include "audio/AudioBank.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  QuietStandardOutput();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string path = ScratchFolder() + "input.bank";
  WriteInput(path, data, size);
  AudioBank bank;
  bank.Load(path);
  return 0;
}
