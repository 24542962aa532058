#include "core/HeapPolicy.h"

#include <malloc.h>

namespace
{
// The largest threshold the C library takes; a block above it is still mapped on its own.
constexpr int LargestKeptBlock = 32 * 1024 * 1024;
// Free memory at the top of the heap is given back only beyond this.
constexpr int KeptTop = 256 * 1024 * 1024;
}

void KeepFreedMemory()
{
  mallopt(M_MMAP_THRESHOLD, LargestKeptBlock);
  mallopt(M_TRIM_THRESHOLD, KeptTop);
}
