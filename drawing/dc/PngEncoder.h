#pragma once
// The PNG file of an ARGB image surface, written by libpng (the copy cairo
// brings, opened by so-name on first use) unfiltered at the fastest
// deflate level: the pixels a reader decodes are those cairo's own
// PNG writer gives (colour type, straight colour from the premultiplied
// pixels, white background chunk), at a fraction of its time.
#include <cairo.h>

#include <cstddef>
#include <functional>

// Takes the next bytes of the file; false stops the writing.
using PngSink = std::function<bool(const unsigned char* data, std::size_t size)>;

// False when the image is not an ARGB image in good state, libpng fails or
// the sink refused bytes.
bool EncodePng(cairo_surface_t* image, const PngSink& sink);
