#pragma once
// The program's clipboard: one process-wide store holding a text or a
// picture, opened and closed as the desktop's clipboard is. The drawing layer
// puts legend texts and graph pictures into it; the window layer bridges it
// to the desktop's clipboard. Texts are kept byte for byte.
#include <functional>
#include <memory>
#include <optional>
#include <string>

// A picture on the clipboard; the drawing layer's picture record derives
// from it.
class OoClipboardPicture {
 public:
  virtual ~OoClipboardPicture() = default;
};

// Opens the store; false when it is open already.
bool OpenClipboardStore();
// Closes the store; false when it was not open.
bool CloseClipboardStore();
bool IsClipboardStoreOpen();
// Drops the content; false (nothing dropped) unless the store is open.
bool EmptyClipboardStore();
// Each replaces the content; false (nothing set) unless the store is open.
bool SetClipboardText(const std::string& text);
bool SetClipboardPicture(std::shared_ptr<const OoClipboardPicture> picture);

// The content, when it is of that kind.
std::optional<std::string> GetClipboardText();
std::shared_ptr<const OoClipboardPicture> GetClipboardPicture();

// Called after each closing of the store, outside its lock: the window
// layer hands the content on to the desktop's clipboard. Installs the hook
// (an empty one removes it) and answers the previous one.
using ClipboardClosedHook = std::function<void()>;
ClipboardClosedHook SetClipboardClosedHook(ClipboardClosedHook hook);

// Closed and empty, as at start (tests).
void ResetClipboardStore();
