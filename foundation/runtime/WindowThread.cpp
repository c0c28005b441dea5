/*
 * Keeps one process-wide poster behind a mutex and hands it the tasks that arrive from any thread.
 */
#include "foundation/runtime/WindowThread.h"

#include <mutex>
#include <utility>

namespace {

std::mutex& PosterMutex() {
  static std::mutex mutex;
  return mutex;
}

WindowThreadPoster& Poster() {
  static WindowThreadPoster poster;
  return poster;
}

}  // namespace

WindowThreadPoster SetWindowThreadPoster(WindowThreadPoster poster) {
  std::lock_guard<std::mutex> lock(PosterMutex());
  return std::exchange(Poster(), std::move(poster));
}

bool PostToWindowThread(WindowThreadTask task) {
  if (!task) return false;
  WindowThreadPoster poster;
  {
    std::lock_guard<std::mutex> lock(PosterMutex());
    // The copy lets the poster run after the lock is released, so it may call back here without
    // deadlock.
    poster = Poster();
  }
  if (!poster) return false;
  poster(std::move(task));
  return true;
}
