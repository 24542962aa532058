#pragma once

#include "graphics/TextureImage.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// Decodes pictures one after another on a thread of its own at the lowest priority, so it works in time
// the game leaves idle (a splash, a menu), and holds each for the first request of its path. A request
// never waits: a picture not decoded yet is left to the one asking, and the thread drops it. A thread
// starved by busier ones can then never hold up a frame. The thread starts with the first Add and is
// stopped, after the picture in hand, when this goes.
class BackgroundDecoder
{
public:
  // The thread stops taking pictures while those it holds come to heldBytesLimit: a picture asked for
  // late, or never, would otherwise hold its memory for the whole run. The rest decode when asked for.
  explicit BackgroundDecoder(std::size_t heldBytesLimit);
  ~BackgroundDecoder();
  BackgroundDecoder(const BackgroundDecoder&) = delete;
  BackgroundDecoder& operator=(const BackgroundDecoder&) = delete;

  // Queues the paths not queued, in hand or held already, smallest file first, each to be refused above
  // maxSide.
  void Add(const std::vector<std::string>& paths, int maxSide);
  // The picture decoded for path, handed out once. Nothing when it was not added, was taken already, did
  // not fit under the limit or is not decoded yet; a path not decoded yet is taken off the queue, or its
  // picture dropped when it comes, as the one asking decodes it now.
  std::optional<TextureImage> Take(const std::string& path);
  // Returns once the queue is empty and no picture is in hand.
  void WaitUntilIdle();
  std::size_t HeldBytes();

private:
  struct Queued
  {
    std::string path;
    int maxSide;
  };

  void Run();

  const std::size_t heldBytesLimit;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Queued> queue;
  // The path being decoded, and whether it was asked for meanwhile (its picture is then dropped).
  std::string inHand;
  bool inHandTaken = false;
  std::map<std::string, TextureImage> held;
  std::size_t heldBytes = 0;
  bool stopping = false;
  std::thread thread;
};
