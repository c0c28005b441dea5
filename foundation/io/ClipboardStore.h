#pragma once
// The program's clipboard: one process-wide store holding a text or a
// picture, and beside them data in named formats ("SYLK", "Rich Text
// Format", "HTML Format", "XML Spreadsheet"), opened and closed as the
// desktop's clipboard is. The drawing layer puts legend texts and graph
// pictures into it, the grids their copies in several formats at once; the
// window layer bridges it to the desktop's clipboard. Texts and format data
// are kept byte for byte.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
// Each replaces the content, named formats included; false (nothing set)
// unless the store is open.
bool SetClipboardText(const std::string& text);
bool SetClipboardPicture(std::shared_ptr<const OoClipboardPicture> picture);
// Adds the data under the format's name beside what the store holds (data
// of the same name is replaced in its place); false (nothing set) unless the
// store is open.
bool SetClipboardFormat(const std::string& format, const std::string& data);

// The content, when it is of that kind.
std::optional<std::string> GetClipboardText();
std::shared_ptr<const OoClipboardPicture> GetClipboardPicture();
// The data of a named format, when the store holds it.
std::optional<std::string> GetClipboardFormat(const std::string& format);
// The names of the formats held, in the order they were added.
std::vector<std::string> GetClipboardFormatNames();

// Called after each closing of the store, outside its lock: the window
// layer hands the content on to the desktop's clipboard. Installs the hook
// (an empty one removes it) and answers the previous one.
using ClipboardClosedHook = std::function<void()>;
ClipboardClosedHook SetClipboardClosedHook(ClipboardClosedHook hook);

// Closed and empty, as at start (tests).
void ResetClipboardStore();
