#pragma once
// Putting texts and pictures on the program's clipboard (foundation's
// clipboard store) for the main window. A ClipboardState remembers whether
// its user opened the clipboard: the functions open it only when it is not
// open here, and close it again only then, so a caller may put several
// things under one opening.
#include <functional>
#include <string>

class OoMetafilePicture;

struct ClipboardState {
  bool openedHere = false;
};

// openedHere := the clipboard could be opened.
void OpenClipboardForMainWindow(ClipboardState& state);
// openedHere := the clipboard could not be closed.
void CloseClipboardChecked(ClipboardState& state);
// The text, byte for byte, as the clipboard's content. When the state is
// not open here the clipboard is opened and emptied first and closed after;
// a clipboard that cannot be opened is left as it was.
void PutTextOnClipboard(ClipboardState& state, const std::string& text);
// The same with a copy of the picture; an empty picture is put as well (it
// pastes as nothing).
void PutMetafileOnClipboard(ClipboardState& state, const OoMetafilePicture& picture);

// The data of the clipboard's "HTML Format" up to its first zero byte;
// empty when the clipboard cannot be opened or holds none. What another
// program copied is brought in first (the desktop reader below).
std::string GetClipboardHtml();
// Brings what another program put on the desktop's clipboard into the
// store; the window layer installs it (none without a display). Answers the
// reader installed before.
using DesktopClipboardReader = std::function<void()>;
DesktopClipboardReader SetDesktopClipboardReader(DesktopClipboardReader reader);
// Replaces the "HTML Format" data with the text, byte for byte, leaving the
// text, picture and other formats there; nothing happens when the clipboard
// cannot be opened.
void PutHtmlOnClipboard(const std::string& text);
