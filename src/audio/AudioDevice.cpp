#include "audio/AudioDevice.h"

#include "audio/AudioMixer.h"

#include <SDL2/SDL_mixer.h>

namespace
{
// SDL numbers opened devices from 1 and SDL_mixer does not tell which one it holds; it is the one
// output device this program has open.
constexpr SDL_AudioDeviceID HighestDeviceId = 32;

SDL_AudioDeviceID FindOpenedDevice()
{
  for (SDL_AudioDeviceID id = 1; id <= HighestDeviceId; ++id)
    if (SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED)
      return id;
  return 0;
}
}

bool AudioDevice::Open(AudioMixer& mixer, std::string& reason)
{
  // SDL_mixer counts nested opens; a device left open by an earlier start-up must really be reopened.
  while (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0)
    Mix_CloseAudio();
  if (Mix_OpenAudioDevice(SampleRate, AUDIO_F32SYS, 2, BufferFrames, nullptr, 0) != 0)
  {
    reason = Mix_GetError();
    return false;
  }
  Mix_HookMusic(&AudioDevice::Feed, &mixer);
  id = FindOpenedDevice();
  open = true;
  return true;
}

void AudioDevice::Close()
{
  if (!open)
    return;
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  open = false;
  id = 0;
}

void AudioDevice::Feed(void* mixer, Uint8* stream, int length)
{
  const int frames = length / static_cast<int>(2 * sizeof(float));
  static_cast<AudioMixer*>(mixer)->Render(reinterpret_cast<float*>(stream), frames);
}
