#pragma once

// Keeps the large blocks the process frees (decoded pictures, the driver's texture storage, sound buffers)
// for its next allocations instead of handing them back to the system. The C library's default maps each
// large block fresh and unmaps it when freed, so every picture decoded touches new pages; on a virtual
// machine each first touch is a fault of several microseconds: decoding a HUD panel again and again took
// 9.4 ms each time that way, 2.6 ms in pages kept. What the process holds stays at its peak instead.
void KeepFreedMemory();
