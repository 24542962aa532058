/*
 * Runs one thread that calls Fill on the streams in rounds, outside the lock, so that Add, Wake
 * and RingBytes need not wait for decoding. A round that decoded something is followed at once by
 * another; an idle one waits until the nap ends or a flag is set.
 */
#include "audio/StreamDecoder.h"

#include "audio/SoundStream.h"

#include <chrono>

StreamDecoder::~StreamDecoder()
{
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  woken.notify_one();
  if (thread.joinable())
    thread.join();
}

void StreamDecoder::Add(std::shared_ptr<SoundStream> stream)
{
  {
    std::lock_guard<std::mutex> lock(mutex);
    streams.push_back(std::move(stream));
    wake = true;
  }
  if (!thread.joinable())
    thread = std::thread(&StreamDecoder::Run, this);
  woken.notify_one();
}

void StreamDecoder::Wake()
{
  {
    std::lock_guard<std::mutex> lock(mutex);
    wake = true;
  }
  woken.notify_one();
}

std::size_t StreamDecoder::RingBytes()
{
  std::lock_guard<std::mutex> lock(mutex);
  std::size_t bytes = 0;
  for (const auto& stream : streams)
    bytes += stream->RingBytes();
  return bytes;
}

void StreamDecoder::Run()
{
  std::vector<std::shared_ptr<SoundStream>> turn;
  std::unique_lock<std::mutex> lock(mutex);
  while (!stopping)
  {
    turn = streams;
    // Cleared before the round, so a wake that arrives during it stays set and skips the nap.
    wake = false;
    lock.unlock();
    bool decoded = false;
    // Fill stands first so that it still runs once decoded is true.
    for (const auto& stream : turn)
      decoded = stream->Fill() || decoded;
    lock.lock();
    if (!decoded)
      woken.wait_for(lock, std::chrono::milliseconds(NapMilliseconds), [this] { return wake || stopping; });
  }
}
