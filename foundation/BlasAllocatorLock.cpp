#include "foundation/BlasAllocatorLock.h"

#include <mutex>

#ifndef VQ10_WRAP_BLAS_ALLOCATOR
#include <dlfcn.h>
#endif

namespace {

std::mutex& AllocatorMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

#ifdef VQ10_WRAP_BLAS_ALLOCATOR

// The library linked in: the linker renames its own definitions __real_ and
// sends every call to the __wrap_ forms below. The names are the linker's.
extern "C" {

void* __real_blas_memory_alloc(int procpos);
void __real_blas_memory_free(void* area);

void* __wrap_blas_memory_alloc(int procpos) {
  std::lock_guard<std::mutex> hold(AllocatorMutex());
  return __real_blas_memory_alloc(procpos);
}

void __wrap_blas_memory_free(void* area) {
  std::lock_guard<std::mutex> hold(AllocatorMutex());
  __real_blas_memory_free(area);
}

}  // extern "C"

bool BlasAllocatorIsLocked() { return true; }

#else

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

#endif
