#pragma once
// The window layer's loaders of the program's resources. Every resource is a
// file of the resource folder (drawing/export/OoResourceData.h names them); bitmaps
// come through the drawing layer's one loader (LoadDibResource), so both
// layers show the same pictures. A missing or unreadable resource answers an
// empty menu or a bitmap that is not IsOk(): nothing is drawn.
#include "drawing/holder/OoMenuItem.h"
#include "foundation/values/OoRect.h"
#include "foundation/values/OoSize.h"

#include <string>
#include <vector>

class wxBitmap;
class wxBitmapBundle;
class wxCursor;
class wxIcon;
class wxIconBundle;
class wxWindow;
class OoWnd;

// The program's own icon, on every window; the document template shares its number.
inline constexpr int kProgramIconId = 128;

// Menu resource id as data: the file's top-level entries in order, each an
// <item id="..." text="..."/>, a <separator/> (an entry with no text) or a
// <popup text="..."> holding its own entries. Empty when the resource is
// missing; a file that is no such menu throws std::runtime_error naming the
// file and the entry.
std::vector<OoMenuItem> LoadMenuResource(int id);
// The same by resource name ("menu-NAME.xml").
std::vector<OoMenuItem> LoadMenuResource(const std::string& name);
// Bitmap resource id.
wxBitmap LoadBitmapById(int id);
// Icon resource id at its own size and colours.
wxIcon LoadIconResource(int id);
// Icon resource id with its other sizes: "icon-<id>.png" and each
// "icon-<id>-<size>.png" of the sizes a desktop asks for (16, 24, 48, 64,
// 128, 256) that exists; empty when none does.
wxIconBundle LoadIconBundleResource(int id);
// The icon resource id, with its sizes, on every top-level window that has
// no icon of its own (dialogs, palettes, pop-outs), from now on.
void SetDefaultWindowIcon(int id);
// Cursor resource id; its hot spot is the top-left pixel.
wxCursor LoadCursorResource(int id);
// Metafile resource id: a picture drawn at any size, with its bounds, the
// SVG's viewBox (else its width and height; sides of 1 to 32767), in bounds;
// (0, 0, 0, 0) and a bundle that is not IsOk() when the resource is missing
// or is no such SVG.
wxBitmapBundle LoadMetafileResource(int id, OoRect& bounds);
// The same picture from SVG text.
wxBitmapBundle LoadMetafileText(const std::string& svg, OoRect& bounds);
// Image resource name (PNG or JPEG) as a bitmap, its width and height in
// size; (0, 0) when missing or undecodable.
wxBitmap LoadCImageResource(const std::string& name, OoSize& size);
// Puts icon resource id on the button's left, beside its text; false when
// the window is no push button or the icon is missing.
bool SetButtonIcon(OoWnd& button, int iconId);
// Gives the top-level window that holds window icon resource id, with its
// sizes (LoadIconBundleResource), as its title bar's icon; false when there
// is no such window or the icon is missing.
bool SetTopLevelIcon(wxWindow* window, int iconId);
