#include "audio/AudioMixer.h"
#include "audio/DecodedSource.h"
#include "audio/StreamTestSupport.h"

namespace
{
const std::size_t Buffer = 1024;
const char* const Song = "event:/Test/song";

// Two looping layers of different lengths, so their wraps fall on different frames; the second follows a
// parameter through its curve.
AudioEventDescription SongDescription(bool withNoise = true)
{
  AudioEventDescription song;
  song.path = Song;
  song.bus = "bus:/Music";
  song.parameters = {{"Intensity", 0.0f}};
  AudioLayer chime;
  chime.file = "chime.ogg";
  chime.loop = true;
  chime.gain = 0.5f;
  song.layers.push_back(chime);
  if (withNoise)
  {
    AudioLayer noise;
    noise.file = "noise.wav";
    noise.loop = true;
    noise.curves.push_back(ParameterCurve{"Intensity", {{0.0f, 0.2f}, {1.0f, 0.6f}}});
    song.layers.push_back(noise);
  }
  return song;
}

// A mixer playing the song offline, each layer decoded whole or streamed; the test runs the decoders.
class SongMixer
{
public:
  SongMixer(const AudioEventDescription& song, const std::vector<bool>& streamed) : mixer(StreamRate)
  {
    SoundCache whole(StreamRate, 1e9);
    SoundCache streaming(StreamRate, 0.0);
    std::vector<std::shared_ptr<LayerSource>> sources;
    for (std::size_t layer = 0; layer < song.layers.size(); ++layer)
    {
      const std::string path = "Resources/audio/" + song.layers[layer].file;
      if (streamed[layer])
      {
        streams.push_back(
          std::make_shared<SoundStream>(streaming.Get(path).streamed, song.layers[layer].loop, StreamRate));
        sources.push_back(streams.back());
      }
      else
        sources.push_back(std::make_shared<DecodedSource>(whole.Get(path).whole, song.layers[layer].loop));
    }
    Change([&](AudioMixer& target) {
      target.AddEvent(Song, std::make_unique<AudioEventInstance>(song, sources, StreamRate));
    });
  }

  void Change(AudioMixer::Change change)
  {
    std::vector<AudioMixer::Change> changes{std::move(change)};
    mixer.Apply(changes);
  }

  // One buffer of the mix, the streams' decoders run first when asked.
  std::vector<float> Render(bool decode)
  {
    if (decode)
      for (const auto& stream : streams)
        FillUp(*stream);
    std::vector<float> out(2 * Buffer);
    mixer.Render(out.data(), static_cast<int>(Buffer));
    return out;
  }

private:
  AudioMixer mixer;
  std::vector<std::shared_ptr<SoundStream>> streams;
};

void ForEach(std::vector<SongMixer*> mixers, const AudioMixer::Change& change)
{
  for (SongMixer* mixer : mixers)
    mixer->Change(change);
}

class StreamedMixTest : public AudioTest
{
protected:
  void SetUp() override
  {
    AudioTest::SetUp();
    WriteStreamSounds();
  }
};
}

// Three passes of the longer layer, with a parameter change and a restart on the way: streamed layers
// stay aligned with each other and with what the whole decode mixes.
TEST_F(StreamedMixTest, AStreamedSongMixesAsItsWholeDecode)
{
  SongMixer whole(SongDescription(), {false, false});
  SongMixer streamed(SongDescription(), {true, true});
  SongMixer oneOfEach(SongDescription(), {true, false});
  const std::vector<SongMixer*> mixers{&whole, &streamed, &oneOfEach};
  ForEach(mixers, [](AudioMixer& target) { target.Event(Song)->Start(); });
  for (std::size_t buffer = 0; buffer < 3 * NoiseFrames / Buffer; ++buffer)
  {
    if (buffer == 30)
      ForEach(mixers, [](AudioMixer& target) { target.Event(Song)->SetParameter("Intensity", 0.8f); });
    if (buffer == 50)
      ForEach(mixers, [](AudioMixer& target) { target.Event(Song)->Start(); });
    const std::vector<float> expected = whole.Render(false);
    ASSERT_GT(Peak(expected), 0.05f) << "buffer " << buffer;
    ASSERT_EQ(FirstDifferentFrame(streamed.Render(true), expected), Buffer) << "buffer " << buffer;
    ASSERT_EQ(FirstDifferentFrame(oneOfEach.Render(true), expected), Buffer) << "buffer " << buffer;
  }
}

// The noise layer's decoder stops after the head: the chime plays on alone, nothing waits, and when the
// decoder runs again the noise comes back on the frame the whole decode has it on.
TEST_F(StreamedMixTest, AStarvedLayerFallsSilentAndRejoinsInStep)
{
  SongMixer whole(SongDescription(), {false, false});
  SongMixer chimeAlone(SongDescription(false), {false});
  SongMixer starved(SongDescription(), {false, true});
  ForEach({&whole, &chimeAlone, &starved}, [](AudioMixer& target) { target.Event(Song)->Start(); });
  const std::size_t headBuffers = SoundCache::HeadFrames / Buffer;
  for (std::size_t buffer = 0; buffer < 3 * headBuffers; ++buffer)
  {
    const bool decoding = buffer >= 2 * headBuffers;
    const std::vector<float> both = whole.Render(false);
    const std::vector<float> alone = chimeAlone.Render(false);
    const std::vector<float>& expected = buffer >= headBuffers && !decoding ? alone : both;
    ASSERT_EQ(FirstDifferentFrame(starved.Render(decoding), expected), Buffer) << "buffer " << buffer;
  }
}
