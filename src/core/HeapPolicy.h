#pragma once

// Keeps the large blocks the process frees (decoded pictures, the driver's texture storage, sound buffers)
// for its next allocations instead of handing them back to the system. The C library's default maps each
// large block fresh and unmaps it when freed, so every picture decoded touches new pages; on a virtual
// machine each first touch is a fault of several microseconds, and a HUD panel took five times as long to
// decode as in memory already touched. What the process holds stays at its peak instead of falling back.
void KeepFreedMemory();
