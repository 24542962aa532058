/*
 * Tests AudioSystem against SDL's audio device: none to open, a device lost with and without a
 * replacement, window focus lost and regained, and shutdown during a stream. Where position
 * matters the sound is a looping ramp, so the value last heard tells how far it has come. Device
 * and focus events are built by hand and given to InputManager, which reaches the audio through
 * EngineGlobals::audioSystem; a test must set that pointer before it sends one. OutputCapture
 * records what the device is sent, and CaptureStdout what is printed.
 */
#include "audio/OfflineMix.h"
#include "audio/StreamTestSupport.h"
#include "core/EngineGlobals.h"
#include "core/InputManager.h"
#include "support/CaptureStdout.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdlib>

namespace
{
const char* const RampBank =
  R"({"buses": ["bus:/SFX"], "events": {"event:/Test/ramp": {"bus": "bus:/SFX", "fadeOut": 0.5,
      "parameters": {"Pause": 0}, "layers": [{"file": "ramp.wav", "loop": true}]}}})";

SDL_Event DeviceRemoved(SDL_AudioDeviceID id, bool capture)
{
  SDL_Event event{};
  event.adevice.type = SDL_AUDIODEVICEREMOVED;
  event.adevice.which = id;
  event.adevice.iscapture = capture ? 1 : 0;
  return event;
}

SDL_Event Focus(Uint8 change)
{
  SDL_Event event{};
  event.window.type = SDL_WINDOWEVENT;
  event.window.event = change;
  return event;
}
}

TEST_F(AudioTest, WithoutASoundDeviceOneLineSaysSoNothingPlaysAndTheVolumesAreKept)
{
  const std::string previous = std::getenv("SDL_AUDIODRIVER");
  // Has to be set before the AudioSystem is made, as SDL reads the driver's name when its audio
  // starts.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  WriteText("Resources/audio/AudioConfig.txt", "Test.bank\n");
  WriteText("Resources/audio/Test.bank", RampBank);
  std::string printed;
  {
    CaptureStdout output;
    AudioSystem audio;
    audio.LoadAudioConfig();
    audio.PlayEvent("event:/Test/ramp");
    audio.PlayEvent("event:/Test/unknown");
    audio.SetEventParameter(1.0f, "event:/Test/ramp", "Pause");
    audio.StopEvent("event:/Test/ramp", false);
    audio.SetMasterVolume(0.5f);
    audio.SetBusVolume("bus:/Nowhere", 0.5f);
    audio.SetMasterPaused(true);
    audio.Update();
    EXPECT_FALSE(audio.IsOn());
    EXPECT_FALSE(audio.IsEventPlaying("event:/Test/ramp"));
    EXPECT_EQ(audio.GetMasterVolume(), 0.5f) << "the player's choice is kept for the settings file";
    EXPECT_EQ(audio.GetBusVolume("bus:/Nowhere"), 0.5f);
    EXPECT_EQ(audio.GetBusVolume("bus:/SFX"), 1.0f);
    // Unlike the volumes, a pause asked for while the sound is off is not kept:
    // SetMasterPaused(true) above leaves no trace.
    EXPECT_FALSE(audio.IsMasterPaused());
    EXPECT_EQ(audio.GetLevelMusic("LevelOne"), "");
    printed = output.Text();
  }
  setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  EXPECT_EQ(printed.rfind("Audio is off: no sound device could be opened (", 0), 0u) << printed;
  // The one newline is that of the notice itself; the unknown event, the unknown bus and the
  // named-sound file, which this test does not write, must add no line of their own.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

// SDL_mixer hands the device the mixer's own output, frame for frame: the tests that render the mix offline
// check what is heard. Noise shows a frame dropped, repeated, changed or out of place.
TEST_F(AudioTest, TheDeviceIsSentTheMixFrameForFrame)
{
  WriteStreamSounds();
  const std::string bank = R"({"buses": ["bus:/SFX"], "events": {"event:/Test/noise": {"bus": "bus:/SFX",
      "layers": [{"file": "noise.wav", "loop": true}]}}})";
  auto offline = StartOfflineAudio(bank);
  offline->PlayEvent("event:/Test/noise");
  offline->Update();
  // Exactly one pass of the loop, which serves as the reference for any stretch of it.
  const StereoFrames pass = OfflineMix(*offline).Record(NoiseFrames);

  auto audio = StartAudio(bank);
  audio->PlayEvent("event:/Test/noise");
  audio->Update();
  OutputCapture capture;
  const StereoFrames sent = capture.Record(4 * 1024);
  ASSERT_EQ(sent.left.size(), 4u * 1024u);
  auto sameFrame = [&](std::size_t sentFrame, std::size_t passFrame) {
    // The capture may run over the loop's end, so the frame after NoiseFrames - 1 is compared with
    // frame 0.
    passFrame %= NoiseFrames;
    return sent.left[sentFrame] == pass.left[passFrame] && sent.right[sentFrame] == pass.right[passFrame];
  };
  // Where the capture began in the pass: a frame and the next agree nowhere else.
  std::size_t start = 0;
  while (start < NoiseFrames && !(sameFrame(0, start) && sameFrame(1, start + 1)))
    ++start;
  ASSERT_LT(start, NoiseFrames) << "the device was sent frames the mix never made";
  // Starts at 2 because the search has matched frames 0 and 1 already.
  for (std::size_t frame = 2; frame < sent.left.size(); ++frame)
    ASSERT_TRUE(sameFrame(frame, start + frame)) << "frame " << frame << " of the capture";
}

// The ramp decoded whole, and streamed (every sound longer than a stream's head is).
class DeviceLossTest : public AudioTest, public testing::WithParamInterface<double>
{
};

INSTANTIATE_TEST_SUITE_P(Decoding, DeviceLossTest, testing::Values(SoundCache::StreamAboveSeconds, 0.0),
                         [](const testing::TestParamInfo<double>& info) {
                           return std::string(info.param > 0.0 ? "Whole" : "Streamed");
                         });

TEST_P(DeviceLossTest, ALostDeviceIsReplacedAndThePlayingEventsCarryOn)
{
  auto audio = StartAudio(RampBank, GetParam());
  EngineGlobals::audioSystem = audio.get();
  audio->PlayEvent("event:/Test/ramp");
  audio->Update();
  float lastHeard = 0.0f;
  {
    OutputCapture before;
    lastHeard = before.Record(8 * 1024).left.back();
  }
  // The ramp must be well off 0 here, or carrying on could not be told from starting again: the
  // check below allows values down to lastHeard - 0.001, which is then still above 0.049.
  ASSERT_GT(lastHeard, 0.05f);

  // Removal of a capture device or of a device this system does not hold changes nothing.
  const SDL_AudioDeviceID held = audio->DeviceId();
  ASSERT_NE(held, 0u);
  for (const SDL_Event& other : {DeviceRemoved(held, true), DeviceRemoved(held + 7, false)})
  {
    CaptureStdout output;
    InputManager::GetInstance()->HandleEvent(other);
    EXPECT_EQ(output.Text(), "");
    EXPECT_EQ(audio->DeviceId(), held);
  }

  OutputCapture capture;
  // The loss is raised by the callback given to Record, so it happens with the capture already in
  // place.
  const auto after = capture.Record(4 * 1024, [&] {
    CaptureStdout output;
    InputManager::GetInstance()->HandleEvent(DeviceRemoved(held, false));
    EXPECT_EQ(output.Text(), "Audio device lost; the sound goes on through the default output device\n");
  });
  ASSERT_TRUE(audio->IsOn());
  EXPECT_TRUE(audio->IsEventPlaying("event:/Test/ramp"));
  // The ramp carries on upwards from where it was instead of starting again at 0.
  EXPECT_GT(after.left.front(), lastHeard - 0.001f);
  EXPECT_LT(after.left.front(), lastHeard + 0.1f);
  audio->SetEventParameter(1.0f, "event:/Test/ramp", "Pause");
  audio->StopEvent("event:/Test/ramp", true);
  audio->Update();
  const auto cut = capture.Record(4 * 1024);
  // The event has a fade-out of 0.5 s, 22050 frames at 44.1 kHz, so silence after 2048 frames
  // shows that StopEvent with true cuts the sound without that fade. It also shows that the event
  // still obeys calls after the change of device.
  EXPECT_EQ(Peak(std::vector<float>(cut.left.begin() + 2048, cut.left.end())), 0.0f);
}

TEST_F(AudioTest, ALostDeviceWithNoReplacementTurnsTheSoundOffNothingPlaysAndTheVolumesAreKept)
{
  auto audio = StartAudio(RampBank);
  EngineGlobals::audioSystem = audio.get();
  audio->PlayEvent("event:/Test/ramp");
  audio->Update();
  const SDL_AudioDeviceID held = audio->DeviceId();
  ASSERT_NE(held, 0u);

  // No device can open any more: SDL's audio is stopped, and starting it again asks for a driver that
  // does not exist.
  const std::string previous = std::getenv("SDL_AUDIODRIVER");
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // SDL counts the starts of a subsystem, so one quit may not stop it; the loop repeats until
  // SDL_WasInit says it has stopped, at most 8 times.
  for (int holder = 0; holder < 8 && SDL_WasInit(SDL_INIT_AUDIO); ++holder)
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  std::string printed;
  {
    CaptureStdout output;
    InputManager::GetInstance()->HandleEvent(DeviceRemoved(held, false));
    audio->PlayEvent("event:/Test/ramp");
    audio->PlayEvent("event:/Test/unknown");
    audio->SetEventParameter(1.0f, "event:/Test/ramp", "Pause");
    audio->SetMasterVolume(0.5f);
    audio->SetBusVolume("bus:/Nowhere", 0.5f);
    audio->SetMasterPaused(true);
    audio->StopEvent("event:/Test/ramp", false);
    audio->Update();
    printed = output.Text();
  }
  setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  EXPECT_FALSE(audio->IsOn());
  EXPECT_FALSE(audio->IsEventPlaying("event:/Test/ramp"));
  EXPECT_EQ(audio->GetMasterVolume(), 0.5f) << "the player's choice is kept for the settings file";
  EXPECT_FALSE(audio->IsMasterPaused());
  EXPECT_EQ(printed.rfind("Audio is off: the sound device was lost and no other could be opened (", 0), 0u) << printed;
  // The calls above include an unknown event and an unknown bus, which a system that is on would
  // report; once the sound is off they must add no line.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}

TEST_F(AudioTest, FocusLossPausesTheSoundAndFocusGainResumesItOnlyAfterALoss)
{
  auto audio = StartAudio(RampBank);
  EngineGlobals::audioSystem = audio.get();
  InputManager* input = InputManager::GetInstance();
  // InputManager is one shared instance, so the count may hold losses from an earlier test.
  input->focusLostCount = 0;

  input->HandleEvent(Focus(SDL_WINDOWEVENT_FOCUS_GAINED));
  EXPECT_FALSE(audio->IsMasterPaused()) << "a gain without an earlier loss must not pause";

  struct Step
  {
    Uint8 change;
    bool paused;
  };
  // Two losses in a row followed by one gain must end unpaused, so a single gain undoes them both.
  for (const Step& step : {Step{SDL_WINDOWEVENT_FOCUS_LOST, true}, Step{SDL_WINDOWEVENT_FOCUS_GAINED, false},
                           Step{SDL_WINDOWEVENT_FOCUS_LOST, true}, Step{SDL_WINDOWEVENT_FOCUS_GAINED, false},
                           Step{SDL_WINDOWEVENT_FOCUS_GAINED, false}, Step{SDL_WINDOWEVENT_FOCUS_LOST, true},
                           Step{SDL_WINDOWEVENT_FOCUS_LOST, true}, Step{SDL_WINDOWEVENT_FOCUS_GAINED, false}})
  {
    input->HandleEvent(Focus(step.change));
    EXPECT_EQ(audio->IsMasterPaused(), step.paused);
  }

  audio->PlayEvent("event:/Test/ramp");
  input->HandleEvent(Focus(SDL_WINDOWEVENT_FOCUS_LOST));
  audio->Update();
  OutputCapture capture;
  const auto paused = capture.Record(4 * 1024);
  // The first buffer may have been mixed just before the pause arrived.
  EXPECT_EQ(Peak(std::vector<float>(paused.left.begin() + 1024, paused.left.end())), 0.0f);
  input->HandleEvent(Focus(SDL_WINDOWEVENT_FOCUS_GAINED));
  audio->Update();
  EXPECT_GT(Peak(capture.Record(4 * 1024).left), 0.0f);
}

// Shut down mid-play: the stream's decoder thread ends with the system (and, under the sanitizers, nothing
// it held is left behind). A streamed event runs one thread more than the same event decoded whole.
TEST_F(AudioTest, ShuttingDownWhileAStreamPlaysEndsItsDecoderThread)
{
  // Counted before this test makes a system, as the figure to return to at the end.
  const int threadsBefore = ThreadCount();
  int threadsPlaying[2] = {0, 0};
  for (const bool streamed : {false, true})
  {
    auto audio = StartAudio(RampBank, streamed ? 0.0 : SoundCache::StreamAboveSeconds);
    audio->PlayEvent("event:/Test/ramp");
    audio->Update();
    OutputCapture capture;
    // Sound must be coming out before the threads are counted, so the event is known to be
    // playing.
    EXPECT_GT(Peak(capture.Record(4 * 1024).left), 0.0f);
    threadsPlaying[streamed] = ThreadCount();
  }
  EXPECT_EQ(threadsPlaying[true], threadsPlaying[false] + 1);
  // Each system is destroyed at the end of its pass of the loop, so none of its threads may be
  // left here.
  EXPECT_EQ(ThreadCount(), threadsBefore);
}
