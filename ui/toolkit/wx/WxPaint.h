#pragma once
// The paint hand-over of our windows, and what tests read back of a window.
#include "foundation/values/OoColor.h"
#include "foundation/values/OoSize.h"

#include <string>

class OoWindow;
class wxImage;
class wxWindow;
typedef struct _cairo_surface cairo_surface_t;

// Paints the window's peer: the paint context as an OoDC of a client area,
// the update rectangle set while Draw runs, the back end finished.
void PaintWindow(OoWindow& window, wxWindow& peer);
// Draws the window as it paints into a new image of the size (the caller
// destroys it).
cairo_surface_t* DrawWindowToImage(OoWindow& window, const OoSize& size);
// Draws a top-level window with its native controls and own drawing into
// a PNG file; false when it could not.
bool SaveWindowPng(wxWindow& topLevel, const std::string& path);
// The colour of a pixel of a PNG file; "none" outside it or without the file.
OoColor PngPixel(const std::string& path, int x, int y);
// The image as a new ARGB32 cairo image (alpha premultiplied; the caller
// destroys it); null for an image that is not IsOk().
cairo_surface_t* SurfaceFromImage(const wxImage& image);
