#pragma once
// The heap settings of a program that factors large model matrices: blocks
// of a few megabytes (a 4,096-run model matrix, its copies and work arrays)
// are taken from the heap and their freed memory kept for the next one,
// instead of a fresh mapping whose every page is faulted in again, and the
// heap's first stretch asks for huge pages, so that a new block faults in a
// few large pages rather than hundreds of small ones. Memory
// freed at the heap's top beyond kMatrixHeapTrimBytes still goes back to the
// system. Call once at program start, before the first analysis; returns
// false (and changes nothing further) when the C library refuses a setting.
#include <cstddef>

// Blocks up to this size come from the heap (the largest the C library allows).
inline constexpr std::size_t kMatrixHeapMapBytes = std::size_t{32} << 20;
// Free memory kept at the heap's top before it is given back.
inline constexpr std::size_t kMatrixHeapTrimBytes = std::size_t{256} << 20;
// The heap grows by at least this much at a time; the stretch added at start
// is backed by huge pages where the system offers them.
inline constexpr std::size_t kMatrixHeapPadBytes = std::size_t{128} << 20;

bool KeepMatrixMemoryInHeap();

// Marks the heap of the calling thread's own arena for huge pages, as the
// main heap's first stretch is; for a long-lived worker that analyses large
// matrices, called once from the thread itself. Best effort.
void AskForHugePagesInThisThreadsHeap();
