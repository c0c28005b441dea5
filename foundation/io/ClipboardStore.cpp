/*
 * Keeps the clipboard content in one static Store, whose mutex every public function holds while
 * it touches the data. Changes to the content are accepted only between OpenClipboardStore and
 * CloseClipboardStore, while the getters also read a closed store. Text and picture replace each
 * other and clear the named formats, so SetClipboardFormat must come after the text or picture it
 * accompanies. Closing runs the hook.
 */
#include "foundation/io/ClipboardStore.h"

#include <mutex>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The open flag spans several calls, while the mutex is held only within one.
struct Store {
  std::mutex mutex;
  bool open = false;
  std::optional<std::string> text;
  std::shared_ptr<const OoClipboardPicture> picture;
  std::vector<std::pair<std::string, std::string>> formats;
  ClipboardClosedHook closed;
};

Store& TheStore() {
  static Store store;
  return store;
}

}  // namespace

bool OpenClipboardStore() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (store.open) return false;
  store.open = true;
  return true;
}

bool CloseClipboardStore() {
  Store& store = TheStore();
  // The hook is copied under the lock and run after its release. The mutex is not recursive, so a
  // hook that reads the content would otherwise block on it.
  ClipboardClosedHook closed;
  {
    std::lock_guard<std::mutex> lock(store.mutex);
    // A second close finds the flag already false and does not run the hook again.
    if (!std::exchange(store.open, false)) return false;
    closed = store.closed;
  }
  if (closed) closed();
  return true;
}

ClipboardClosedHook SetClipboardClosedHook(ClipboardClosedHook hook) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  return std::exchange(store.closed, std::move(hook));
}

bool IsClipboardStoreOpen() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  return store.open;
}

bool EmptyClipboardStore() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (!store.open) return false;
  store.text.reset();
  store.picture.reset();
  store.formats.clear();
  return true;
}

bool SetClipboardText(const std::string& text) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (!store.open) return false;
  store.text = text;
  store.picture.reset();
  store.formats.clear();
  return true;
}

bool SetClipboardPicture(std::shared_ptr<const OoClipboardPicture> picture) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (!store.open) return false;
  store.picture = std::move(picture);
  store.text.reset();
  store.formats.clear();
  return true;
}

bool SetClipboardFormat(const std::string& format, const std::string& data) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (!store.open) return false;
  // Overwriting in place keeps the order: adding A, B and then A again still lists A, B.
  const auto held = std::find_if(store.formats.begin(), store.formats.end(),
                                 [&format](const auto& entry) { return entry.first == format; });
  if (held != store.formats.end()) {
    held->second = data;
  } else {
    store.formats.emplace_back(format, data);
  }
  return true;
}

std::optional<std::string> GetClipboardFormat(const std::string& format) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  for (const auto& [name, data] : store.formats)
    if (name == format) return data;
  return std::nullopt;
}

std::vector<std::string> GetClipboardFormatNames() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  std::vector<std::string> names;
  for (const auto& entry : store.formats) names.push_back(entry.first);
  return names;
}

std::optional<std::string> GetClipboardText() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  return store.text;
}

std::shared_ptr<const OoClipboardPicture> GetClipboardPicture() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  // The shared pointer keeps the picture alive for the caller even after the store is emptied.
  return store.picture;
}

void ResetClipboardStore() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  // Works on a closed store too, runs no hook and leaves the installed one in place.
  store.open = false;
  store.text.reset();
  store.picture.reset();
  store.formats.clear();
}
