/*
 * Decodes a GIF or TIFF into one common pixel form: rows from the top left, one 32-bit word a
 * pixel, red in the highest byte and alpha in the lowest. Each reader begins with a fresh
 * ReadPicture and sets read only once all pixels are in, so a file that can't be opened or decoded
 * gives back a picture without that mark.
 */
#include "testsupport/PictureFiles.h"

#include <gif_lib.h>
#include <tiffio.h>

namespace testsupport {

namespace {

constexpr std::uint32_t kOpaque = 0xFF;

// Each channel must lie in 0 to 255, or its high bits spill into the neighbour. Rgba(0x12, 0x34,
// 0x56, 0xFF) gives 0x123456FF.
std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return (r << 24) | (g << 16) | (b << 8) | a;
}

// The transparent index of the image's graphics control block; -1 without one.
int TransparentIndex(GifFileType* file, int image) {
  GraphicsControlBlock control;
  // Raster indices are never negative, so without a control block no pixel matches and the whole
  // image comes out opaque.
  if (DGifSavedExtensionToGCB(file, image, &control) != GIF_OK) return NO_TRANSPARENT_COLOR;
  return control.TransparentColor;
}

}  // namespace

ReadPicture ReadGifFile(const std::string& path) {
  ReadPicture picture;
  int error = 0;
  GifFileType* file = DGifOpenFileName(path.c_str(), &error);
  if (file == nullptr) return picture;
  if (DGifSlurp(file) == GIF_OK && file->ImageCount > 0) {
    const SavedImage& image = file->SavedImages[0];
    // The image's own colour map goes before the file's shared one. With neither, the size is
    // still filled in but read stays unset.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : file->SColorMap;
    const int transparent = TransparentIndex(file, 0);
    picture.width = image.ImageDesc.Width;
    picture.height = image.ImageDesc.Height;
    if (map != nullptr && picture.width > 0 && picture.height > 0) {
      picture.rgba.reserve(static_cast<std::size_t>(picture.width) * picture.height);
      for (int i = 0; i < picture.width * picture.height; ++i) {
        const int index = image.RasterBits[i];
        // An index past the end of the map becomes black instead of reading beyond the table.
        const GifColorType colour = index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0};
        picture.rgba.push_back(Rgba(colour.Red, colour.Green, colour.Blue, index == transparent ? 0 : kOpaque));
      }
      picture.read = true;
    }
  }
  // Closing frees the saved images and maps, so the pixels have to be copied out before this.
  DGifCloseFile(file, &error);
  return picture;
}

ReadPicture ReadTiffFile(const std::string& path) {
  ReadPicture picture;
  TIFF* file = TIFFOpen(path.c_str(), "r");
  if (file == nullptr) return picture;
  // TIFFGetField leaves its target alone when the tag is absent, so the zeros make such a file
  // fail the size test below.
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  TIFFGetField(file, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(file, TIFFTAG_IMAGELENGTH, &height);
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
  if (width > 0 && height > 0 &&
      TIFFReadRGBAImageOriented(file, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) {
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgba.reserve(raster.size());
    // libtiff packs red in the lowest byte, so the channels are turned round: 0xFF563412 becomes
    // 0x123456FF.
    for (const std::uint32_t abgr : raster)
      picture.rgba.push_back(Rgba(TIFFGetR(abgr), TIFFGetG(abgr), TIFFGetB(abgr), TIFFGetA(abgr)));
    picture.read = true;
  }
  TIFFClose(file);
  return picture;
}

}  // namespace testsupport
