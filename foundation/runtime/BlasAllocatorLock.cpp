#include "foundation/runtime/BlasAllocatorLock.h"

#include <mutex>

#ifndef VQ10_WRAP_BLAS_ALLOCATOR
#include <dlfcn.h>
#endif

namespace {

std::mutex& AllocatorMutex() {
  static std::mutex mutex;
  return mutex;
}

using AllocateFunction = void* (*)(int);
using ReleaseFunction = void (*)(void*);

// The work buffer a thread keeps between its BLAS calls: the library's
// buffers all have one size, so a thread that gave one back takes it again
// without the table or the lock (pool workers that multiply small matrices
// call the allocator hundreds of thousands of times a second, and queued at
// the lock). A thread keeps one buffer; a second one it holds at once comes
// from the table and goes back to it. The kept buffer goes back to the table
// when the thread ends (the main thread's before the library's own clean-up
// at exit).
struct ThreadBuffer {
  ThreadBuffer() = default;
  ThreadBuffer(const ThreadBuffer&) = delete;
  ThreadBuffer& operator=(const ThreadBuffer&) = delete;
  ~ThreadBuffer() {
    if (area == nullptr || inUse || release == nullptr) return;
    std::lock_guard<std::mutex> hold(AllocatorMutex());
    release(area);
  }
  void* area = nullptr;
  bool inUse = false;
  ReleaseFunction release = nullptr;
};

thread_local ThreadBuffer t_buffer;

void* AllocateBuffer(AllocateFunction allocate, int procpos) {
  ThreadBuffer& kept = t_buffer;
  if (kept.area != nullptr && !kept.inUse) {
    kept.inUse = true;
    return kept.area;
  }
  std::lock_guard<std::mutex> hold(AllocatorMutex());
  return allocate(procpos);
}

void ReleaseBuffer(ReleaseFunction release, void* area) {
  ThreadBuffer& kept = t_buffer;
  if (area != nullptr && area == kept.area) {
    kept.inUse = false;
    return;
  }
  if (area != nullptr && kept.area == nullptr) {
    kept.area = area;
    kept.inUse = false;
    kept.release = release;
    return;
  }
  std::lock_guard<std::mutex> hold(AllocatorMutex());
  release(area);
}

}  // namespace

#ifdef VQ10_WRAP_BLAS_ALLOCATOR

// The library linked in: the linker renames its own definitions __real_ and
// sends every call to the __wrap_ forms below. The names are the linker's.
extern "C" {

void* __real_blas_memory_alloc(int procpos);
void __real_blas_memory_free(void* area);

void* __wrap_blas_memory_alloc(int procpos) { return AllocateBuffer(&__real_blas_memory_alloc, procpos); }

void __wrap_blas_memory_free(void* area) { ReleaseBuffer(&__real_blas_memory_free, area); }

}  // extern "C"

bool BlasAllocatorIsLocked() { return true; }

#else

namespace {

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
  return AllocateBuffer(library.allocate, procpos);
}

void blas_memory_free(void* area) {
  const LibraryAllocator& library = Library();
  if (library.release == nullptr) return;
  ReleaseBuffer(library.release, area);
}

}  // extern "C"

bool BlasAllocatorIsLocked() {
  const LibraryAllocator& library = Library();
  return library.allocate != nullptr && library.release != nullptr;
}

#endif
