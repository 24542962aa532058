/*
 * Shares a list of paths among threads through one atomic counter, returning images in the order
 * of the paths.
 */
#include "graphics/PictureDecoder.h"

#include <algorithm>
#include <atomic>
#include <thread>

std::vector<TextureImage> DecodePictures(const std::vector<std::string>& paths, int maxSide)
{
  // Sized up front so each thread writes its own elements without a lock.
  std::vector<TextureImage> images(paths.size());
  std::atomic<std::size_t> next{0};
  const auto work = [&] {
    for (std::size_t index = next++; index < paths.size(); index = next++)
      images[index].Load(paths[index], maxSide);
  };
  // hardware_concurrency may not know, and says 0.
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> workers;
  // Stops at 1 because the caller works too: 3 paths on 8 cores start two workers.
  for (std::size_t count = std::min(cores, paths.size()); count > 1; --count)
    workers.emplace_back(work);
  work();
  for (std::thread& worker : workers)
    worker.join();
  return images;
}
