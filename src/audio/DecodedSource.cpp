/*
 * Copies frames out of a fully decoded sound, filling with silence once a one-shot has ended.
 */
#include "audio/DecodedSource.h"

void DecodedSource::Read(float* out, std::size_t count)
{
  const std::size_t length = sound->Frames();
  for (std::size_t frame = 0; frame < count; ++frame, ++position)
  {
    float* target = out + 2 * frame;
    if (length == 0 || (!loop && position >= length))
    {
      target[0] = target[1] = 0.0f;
      continue;
    }
    // Position itself keeps counting and only the index wraps: in a loop of 100 frames, position
    // 250 reads frame 50. An empty sound was dealt with above, as the modulo would divide by zero.
    const std::size_t index = loop ? position % length : position;
    target[0] = sound->samples[2 * index];
    target[1] = sound->samples[2 * index + 1];
  }
}
