/*
 * Writes text to the clipboard, joining a session recorded as open in ClipboardState or opening,
 * emptying and closing one just for the call.
 */
#include "drawing/Clipboard.h"

#include "foundation/ClipboardStore.h"

void OpenClipboardForMainWindow(ClipboardState& state) { state.openedHere = OpenClipboardStore(); }

void CloseClipboardChecked(ClipboardState& state) { state.openedHere = !CloseClipboardStore(); }

void PutTextOnClipboard(ClipboardState& state, const std::string& text) {
  const bool openHere = !state.openedHere;
  if (openHere) {
    if (!OpenClipboardStore()) return;
    EmptyClipboardStore();
  }
  SetClipboardText(text);
  if (openHere) CloseClipboardStore();
}
