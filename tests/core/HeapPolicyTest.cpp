#include "core/HeapPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

namespace
{
// Decoded pictures of about 1,000 × 1,000 and 1,250 × 1,250 pixels.
constexpr std::size_t PictureBytes = 4 * 1024 * 1024;
constexpr std::size_t LargerPictureBytes = 6 * 1024 * 1024;
constexpr long PageBytes = 4096;

long PageFaultsSoFar()
{
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// Page faults taken in allocating a picture's block and writing every byte of it, then freeing it.
long FaultsOfOnePicture(std::size_t bytes)
{
  const long before = PageFaultsSoFar();
  auto* block = static_cast<unsigned char*>(std::malloc(bytes));
  std::memset(block, 1, bytes);
  // Read back, so the writes are not optimised away with the block.
  const bool written = block[bytes - 1] == 1;
  std::free(block);
  EXPECT_TRUE(written);
  return PageFaultsSoFar() - before;
}
}

// Pictures of mixed sizes, as a level's load decodes them: the third reuses the pages of the first two
// instead of touching fresh ones.
TEST(HeapPolicyTest, APictureAfterLargerOnesReusesTheirPages)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's allocator keeps its own policy";
#endif
  KeepFreedMemory();
  FaultsOfOnePicture(PictureBytes);
  FaultsOfOnePicture(LargerPictureBytes);
  // Without the policy the C library maps the larger block on its own, and then gives the next picture
  // fresh pages: a fault for each of its 1,024.
  EXPECT_LT(FaultsOfOnePicture(PictureBytes), static_cast<long>(PictureBytes) / PageBytes / 10);
}
