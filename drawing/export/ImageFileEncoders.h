#pragma once
// The GIF, TIFF and JPEG files of an ARGB image surface, written by giflib,
// libtiff and libjpeg, each opened by so-name on its first use (a run that
// writes none never maps them).
//
// GIF: one image of at most 256 colours over an opaque picture. A picture of
// no more colours keeps each exactly; one of more is reduced by giflib's
// median cut, and each colour of the table is then the mean of the pixels it
// stands for (so a flat area keeps its colour exactly).
// TIFF: 8-bit RGB, or RGB with unassociated alpha when any pixel is not
// opaque, LZW with the horizontal predictor, one strip of rows at a time.
// JPEG: baseline JFIF of the opaque picture's RGB (alpha ignored) at the
// quality given (0 to 100), libjpeg's defaults otherwise.
#include <cairo.h>

#include <string>

// False when the image is not an ARGB image in good state, the library
// cannot be loaded or the file cannot be written.
bool WriteGifFile(cairo_surface_t* image, const std::string& path);
bool WriteTiffFile(cairo_surface_t* image, const std::string& path);
bool WriteJpegFile(cairo_surface_t* image, const std::string& path, int quality);
