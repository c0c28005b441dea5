#include "foundation/text/StatusText.h"

#include <mutex>
#include <utility>

namespace {

// The hook may be installed on one thread while a job on another sets a text;
// the lock guards only the hook object, which is called on a copy.
std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}

StatusTextHook& Hook() {
  static StatusTextHook hook;
  return hook;
}

StatusTextHook CurrentHook() {
  std::lock_guard<std::mutex> lock(HookMutex());
  return Hook();
}

}  // namespace

StatusTextHook SetStatusTextHook(StatusTextHook hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  return std::exchange(Hook(), std::move(hook));
}

bool HasStatusTextHook() { return static_cast<bool>(CurrentHook()); }

void SetStatusText(const std::string& text) {
  const StatusTextHook hook = CurrentHook();
  if (hook) hook(text);
}

void SetStatusText(int stringId) {
  const StatusTextHook hook = CurrentHook();
  if (hook) hook(GetResourceString(stringId));
}

std::string GetResourceString(int id) {
  switch (id) {
    case kIdleStatusTextId:
      return "For Help, press F1";
    default:
      return std::string();
  }
}
