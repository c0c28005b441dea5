/*
 * Puts text, pictures and HTML into the clipboard store and reads HTML back, each access bracketed
 * by an open and a close. PutOnClipboard serves text and pictures and leaves the bracket to the
 * caller while the state's flag is set. The HTML functions take no state and open the store for
 * themselves.
 */
#include "drawing/export/Clipboard.h"

#include "drawing/export/OoMetafilePicture.h"
#include "foundation/io/ClipboardStore.h"

#include <functional>
#include <memory>
#include <utility>

namespace {

// Built on the first call and returned by reference, so SetDesktopClipboardReader can swap the
// held function in place.
DesktopClipboardReader& DesktopReader() {
  static DesktopClipboardReader reader;
  return reader;
}

// Opens and empties the clipboard unless the state has it open, puts the
// content, and closes it again when it opened it.
void PutOnClipboard(ClipboardState& state, const std::function<void()>& put) {
  const bool openHere = !state.openedHere;
  if (openHere) {
    if (!OpenClipboardStore()) return;
    EmptyClipboardStore();
  }
  put();
  if (openHere) CloseClipboardStore();
}

}  // namespace

void OpenClipboardForMainWindow(ClipboardState& state) { state.openedHere = OpenClipboardStore(); }

// A failed close leaves the flag true, so later puts still count the store as open and go in
// without emptying it.
void CloseClipboardChecked(ClipboardState& state) { state.openedHere = !CloseClipboardStore(); }

void PutTextOnClipboard(ClipboardState& state, const std::string& text) {
  PutOnClipboard(state, [&text] { SetClipboardText(text); });
}

void PutMetafileOnClipboard(ClipboardState& state, const OoMetafilePicture& picture) {
  PutOnClipboard(state, [&picture] { SetClipboardPicture(std::make_shared<OoMetafilePicture>(picture)); });
}

DesktopClipboardReader SetDesktopClipboardReader(DesktopClipboardReader reader) {
  return std::exchange(DesktopReader(), std::move(reader));
}

std::string GetClipboardHtml() {
  // Calling an empty std::function would throw, hence the test.
  if (DesktopReader()) DesktopReader()();
  if (!OpenClipboardStore()) return std::string();
  std::string html = GetClipboardFormat("HTML Format").value_or(std::string());
  CloseClipboardStore();
  const auto end = html.find('\0');
  if (end != std::string::npos) html.erase(end);
  return html;
}

void PutHtmlOnClipboard(const std::string& text) {
  if (!OpenClipboardStore()) return;
  SetClipboardFormat("HTML Format", text);
  CloseClipboardStore();
}
