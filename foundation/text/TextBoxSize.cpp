/*
 * Measures text boxes through a replaceable hook shared by the whole process, with fixed character
 * and line sizes as the fallback.
 */
#include "foundation/text/TextBoxSize.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace {

std::mutex& HookMutex() {
  static std::mutex mutex;
  return mutex;
}

TextBoxSizeHook& Hook() {
  static TextBoxSizeHook hook;
  return hook;
}

}  // namespace

TextBoxSizeHook SetTextBoxSizeHook(TextBoxSizeHook hook) {
  std::lock_guard<std::mutex> lock(HookMutex());
  return std::exchange(Hook(), std::move(hook));
}

OoTextBoxSize GetTextBoxSize(int lineCount) {
  const int lines = std::max(0, lineCount);
  TextBoxSizeHook hook;
  {
    std::lock_guard<std::mutex> lock(HookMutex());
    // Copied under the lock but called after its release, so a hook may itself call
    // SetTextBoxSizeHook without deadlock.
    hook = Hook();
  }
  if (hook) return hook(lines);
  // Three lines give 80 by 56 pixels.
  return OoTextBoxSize{kTextBoxCharacters * kTextBoxCharWidth, lines * kTextBoxLineHeight + kTextBoxMargin};
}
