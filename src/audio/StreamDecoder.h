#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SoundStream;

// The thread that keeps every stream's ring topped up, a block per stream in turn, and naps briefly when
// all are full. It starts with the first stream and is stopped and joined when this goes.
class StreamDecoder
{
public:
  // How long the thread sleeps when no stream has room: far below what a ring holds.
  static constexpr int NapMilliseconds = 5;

  StreamDecoder() = default;
  ~StreamDecoder();
  StreamDecoder(const StreamDecoder&) = delete;
  StreamDecoder& operator=(const StreamDecoder&) = delete;

  void Add(std::shared_ptr<SoundStream> stream);
  // Cuts the nap short, for a stream that has just started or restarted.
  void Wake();
  // The rings of every stream added.
  std::size_t RingBytes();

private:
  void Run();

  std::mutex mutex;
  std::condition_variable woken;
  bool wake = false;
  bool stopping = false;
  std::vector<std::shared_ptr<SoundStream>> streams;
  std::thread thread;
};
