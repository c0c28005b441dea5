#include "foundation/ClipboardStore.h"

#include <mutex>
#include <utility>

namespace {

struct Store {
  std::mutex mutex;
  bool open = false;
  std::optional<std::string> text;
  std::shared_ptr<const OoClipboardPicture> picture;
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
  ClipboardClosedHook closed;
  {
    std::lock_guard<std::mutex> lock(store.mutex);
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
  return true;
}

bool SetClipboardText(const std::string& text) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (!store.open) return false;
  store.text = text;
  store.picture.reset();
  return true;
}

bool SetClipboardPicture(std::shared_ptr<const OoClipboardPicture> picture) {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  if (!store.open) return false;
  store.picture = std::move(picture);
  store.text.reset();
  return true;
}

std::optional<std::string> GetClipboardText() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  return store.text;
}

std::shared_ptr<const OoClipboardPicture> GetClipboardPicture() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  return store.picture;
}

void ResetClipboardStore() {
  Store& store = TheStore();
  std::lock_guard<std::mutex> lock(store.mutex);
  store.open = false;
  store.text.reset();
  store.picture.reset();
}
