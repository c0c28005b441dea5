#pragma once
// GIF, TIFF and JPEG files read back for tests by the libraries' own readers
// (giflib's DGifSlurp, libtiff's RGBA reader, libjpeg's decompressor): size
// and straight RGBA pixels.
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

struct ReadPicture {
  bool read = false;
  int width = 0;
  int height = 0;
  // Row by row from the top, 0xRRGGBBAA (a TIFF's colour premultiplied by
  // its alpha, as libtiff's RGBA reader gives it).
  std::vector<std::uint32_t> rgba;

  std::uint32_t At(int x, int y) const { return rgba.at(static_cast<std::size_t>(y) * width + x); }
};

// The first image of a GIF (its transparent index, when it has one, clear).
ReadPicture ReadGifFile(const std::string& path);
// The first directory of a TIFF.
ReadPicture ReadTiffFile(const std::string& path);
// A JPEG decoded to RGB, every pixel opaque; not read when libjpeg reports an
// error.
ReadPicture ReadJpegFile(const std::string& path);

}  // namespace testsupport
