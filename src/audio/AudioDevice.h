#pragma once

#include <SDL2/SDL.h>
#include <string>

class AudioMixer;

// The sound output: SDL_mixer's device, opened as 44.1 kHz stereo float whatever the hardware wants
// (SDL converts), with the mixer feeding it through SDL_mixer's music hook.
class AudioDevice
{
public:
  static constexpr int SampleRate = 44100;
  static constexpr int BufferFrames = 1024;

  // False, with SDL's reason, when no output device can be opened. SDL's audio must be initialised.
  bool Open(AudioMixer& mixer, std::string& reason);
  void Close();

  bool IsOpen() const { return open; }
  // SDL's id of the opened output; removal events for it mean the device is gone.
  SDL_AudioDeviceID Id() const { return id; }

private:
  static void Feed(void* mixer, Uint8* stream, int length);

  bool open = false;
  SDL_AudioDeviceID id = 0;
};
