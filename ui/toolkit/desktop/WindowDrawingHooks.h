#pragma once
// The window layer's forms of the drawing layer's desktop services, on
// wxWidgets: a window's client area for OoClientDC (the window handle is a
// wxWindow*), the display's metrics, the desktop's system colours, the
// measured run-sheet text box, and the program's clipboard handed on to the
// desktop's when it is closed (a text as text, a picture as a bitmap and SVG of its
// bounds) and what another program copied taken into it before a paste,
// and work posted to the window thread (queued on the event loop).
//
// Installed once the toolkit is initialised; RemoveWindowDrawingHooks puts
// back what was installed before.
void InstallWindowDrawingHooks();
void RemoveWindowDrawingHooks();

// The name the program's clipboard store gives comma-separated values taken
// from the desktop's clipboard.
inline constexpr const char* kClipboardCsvFormat = "CSV";
// The store's name of HTML, the program's own and the desktop's "text/html".
inline constexpr const char* kClipboardHtmlFormat = "HTML Format";

// When another program owns the desktop's clipboard, its plain text, SYLK,
// comma-separated values and HTML replace the content of the program's
// store (SYLK under "SYLK", the values under kClipboardCsvFormat, the HTML
// document under kClipboardHtmlFormat; HTML alone gives the store its first
// table as tab-separated text), without being handed back to the desktop;
// true when the store took something. While the program owns the clipboard
// the store is what it holds, and nothing changes. Installed as the drawing
// layer's desktop clipboard reader (GetClipboardHtml).
bool TakeDesktopClipboard();
// Whether another program owns the desktop's clipboard with text, SYLK,
// comma-separated values or HTML on it (what TakeDesktopClipboard would take).
bool DesktopClipboardOffersTable();
// Whether any program (this one too) owns the desktop's clipboard; with none
// it offers nothing. The paste commands' states ask at every update, and it is
// asked without a question to the owner.
bool DesktopClipboardHasOwner();
