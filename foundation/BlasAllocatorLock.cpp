#include "foundation/BlasAllocatorLock.h"

#include <dlfcn.h>

#include <mutex>

namespace {

using AllocateFunction = void* (*)(int);
using ReleaseFunction = void (*)(void*);

// The library's own functions: the next definitions after this program's.
struct LibraryAllocator {
  AllocateFunction allocate = reinterpret_cast<AllocateFunction>(dlsym(RTLD_NEXT, "blas_memory_alloc"));
  ReleaseFunction release = reinterpret_cast<ReleaseFunction>(dlsym(RTLD_NEXT, "blas_memory_free"));
};

// Function-local statics: the library calls the allocator from its own
// start-up code, before this program's static objects are made.
const LibraryAllocator& Library() {
  static const LibraryAllocator library;
  return library;
}

std::mutex& AllocatorMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

extern "C" {

// The names and signatures are the library's.
void* blas_memory_alloc(int procpos) {
  const LibraryAllocator& library = Library();
  if (library.allocate == nullptr) return nullptr;
  std::lock_guard<std::mutex> hold(AllocatorMutex());
  return library.allocate(procpos);
}

void blas_memory_free(void* area) {
  const LibraryAllocator& library = Library();
  if (library.release == nullptr) return;
  std::lock_guard<std::mutex> hold(AllocatorMutex());
  library.release(area);
}

}  // extern "C"

bool BlasAllocatorIsLocked() {
  const LibraryAllocator& library = Library();
  return library.allocate != nullptr && library.release != nullptr;
}
