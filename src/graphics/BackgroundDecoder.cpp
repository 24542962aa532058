/*
 * Moves picture decoding onto a worker thread and hands the results over through a map keyed by
 * path. Add queues work and starts the worker, Run decodes one picture at a time, and Take moves a
 * finished one out or calls off the work on it. The queue, the path in hand, the held pictures and
 * their byte count are shared under one mutex, and one condition variable signals changes to both
 * the worker and WaitUntilIdle.
 */
#include "graphics/BackgroundDecoder.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <filesystem>
#include <utility>

namespace
{
std::size_t Bytes(const TextureImage& image)
{
  return image.Pixels() ? 4u * static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) : 0u;
}
}

BackgroundDecoder::BackgroundDecoder(std::size_t heldBytesLimit) : heldBytesLimit(heldBytesLimit) {}

BackgroundDecoder::~BackgroundDecoder()
{
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Set under the lock so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping = true;
  }
  changed.notify_all();
  if (thread.joinable())
    thread.join();
}

void BackgroundDecoder::Add(const std::vector<std::string>& paths, int maxSide)
{
  // Smallest files first: a level's many small pictures are ready soonest, and a short run (a test, a quick
  // quit) decodes them rather than one screen-sized picture it may never show.
  std::vector<std::pair<std::uintmax_t, std::string>> bySize;
  for (const std::string& path : paths)
  {
    std::error_code unreadable;
    const std::uintmax_t size = std::filesystem::file_size(path, unreadable);
    // A file whose size cannot be read counts as 0, so it is still queued, ahead of the others.
    bySize.emplace_back(unreadable ? 0 : size, path);
  }
  std::stable_sort(bySize.begin(), bySize.end(),
                   [](const auto& one, const auto& other) { return one.first < other.first; });
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& sized : bySize)
    {
      const std::string& path = sized.second;
      const bool known =
        path == inHand || held.count(path) ||
        std::any_of(queue.begin(), queue.end(), [&path](const Queued& queued) { return queued.path == path; });
      if (!known)
        queue.push_back({path, maxSide});
    }
  }
  if (!thread.joinable())
    thread = std::thread(&BackgroundDecoder::Run, this);
  changed.notify_all();
}

std::optional<TextureImage> BackgroundDecoder::Take(const std::string& path)
{
  std::lock_guard<std::mutex> lock(mutex);
  const auto found = held.find(path);
  if (found != held.end())
  {
    TextureImage image = std::move(found->second);
    held.erase(found);
    heldBytes -= Bytes(image);
    return image;
  }
  if (path == inHand)
    inHandTaken = true;
  queue.erase(std::remove_if(queue.begin(), queue.end(), [&path](const Queued& queued) { return queued.path == path; }),
              queue.end());
  return std::nullopt;
}

void BackgroundDecoder::WaitUntilIdle()
{
  std::unique_lock<std::mutex> lock(mutex);
  changed.wait(lock, [this] { return stopping || (queue.empty() && inHand.empty()); });
}

std::size_t BackgroundDecoder::HeldBytes()
{
  std::lock_guard<std::mutex> lock(mutex);
  return heldBytes;
}

void BackgroundDecoder::Run()
{
  // Below every other thread of the game, so the decoding only takes what they leave.
  SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
  std::unique_lock<std::mutex> lock(mutex);
  while (true)
  {
    changed.wait(lock, [this] { return stopping || !queue.empty(); });
    if (stopping)
      return;
    const Queued next = queue.front();
    queue.pop_front();
    // The limit is tested before decoding, so the last picture accepted may carry the total past
    // it. From then on queued paths are discarded one by one, and the notification lets
    // WaitUntilIdle see the queue run empty.
    if (heldBytes >= heldBytesLimit)
    {
      changed.notify_all();
      continue;
    }
    inHand = next.path;
    inHandTaken = false;
    // Decoding runs unlocked so Take and Add do not wait for it; inHand marks the path meanwhile.
    lock.unlock();
    TextureImage image;
    image.Load(next.path, next.maxSide);
    lock.lock();
    if (!inHandTaken)
    {
      heldBytes += Bytes(image);
      held.emplace(next.path, std::move(image));
    }
    inHand.clear();
    changed.notify_all();
  }
}
