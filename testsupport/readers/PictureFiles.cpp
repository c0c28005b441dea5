/*
 * Decodes a GIF, TIFF or JPEG file into one common pixel form. Each reader starts with an unread
 * picture, opens the file, decodes it, packs the samples through one helper and closes the file
 * before it returns. The read flag is set last, so callers must test it before they use the size
 * or pixels: after a failed JPEG decode the width and height may already be filled in.
 */
#include "testsupport/readers/PictureFiles.h"

#include <gif_lib.h>
#include <tiffio.h>

#include <csetjmp>
#include <cstdio>

// jpeglib.h takes FILE and size_t from the headers before it.
#include <jpeglib.h>

namespace testsupport {

namespace {

constexpr std::uint32_t kOpaque = 0xFF;

// Puts red in the top byte and alpha in the lowest: 0x12, 0x34, 0x56, 0xFF give 0x123456FF.
// Nothing is masked, so each argument must be at most 255.
std::uint32_t Rgba(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return (r << 24) | (g << 16) | (b << 8) | a;
}

// The transparent index of the image's graphics control block; -1 without one.
int TransparentIndex(GifFileType* file, int image) {
  GraphicsControlBlock control;
  if (DGifSavedExtensionToGCB(file, image, &control) != GIF_OK) return NO_TRANSPARENT_COLOR;
  return control.TransparentColor;
}

constexpr int kRgbChannels = 3;

struct JpegErrors {
  // Must stay the first member: libjpeg hands back only a pointer to the manager, and
  // JumpOutOfJpeg casts it to the whole struct to reach the jump buffer.
  jpeg_error_mgr manager;
  std::jmp_buf failed;
};

[[noreturn]] void JumpOutOfJpeg(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->failed, 1);
}

// Decodes the open file's rows into the RGB samples; false on libjpeg's error.
bool DecompressJpeg(std::FILE* file, int& width, int& height, std::vector<JSAMPLE>& rgb) {
  jpeg_decompress_struct info{};
  JpegErrors errors{};
  info.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = JumpOutOfJpeg;
  // The direct call returns 0 and decoding goes on; a libjpeg error comes back here with 1. The
  // jump point must be set before the first libjpeg call that can fail.
  if (setjmp(errors.failed) != 0) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  rgb.resize(static_cast<std::size_t>(width) * height * kRgbChannels);
  while (info.output_scanline < info.output_height) {
    // Rows lie without padding: at width 10, scanline 2 starts at sample 2 * 10 * 3 = 60.
    JSAMPLE* row = rgb.data() + static_cast<std::size_t>(info.output_scanline) * width * kRgbChannels;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

}  // namespace

ReadPicture ReadGifFile(const std::string& path) {
  ReadPicture picture;
  int error = 0;
  GifFileType* file = DGifOpenFileName(path.c_str(), &error);
  if (file == nullptr) return picture;
  if (DGifSlurp(file) == GIF_OK && file->ImageCount > 0) {
    const SavedImage& image = file->SavedImages[0];
    // The image's own colour map wins over the file's global one; with neither, the picture stays
    // unread.
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : file->SColorMap;
    const int transparent = TransparentIndex(file, 0);
    picture.width = image.ImageDesc.Width;
    picture.height = image.ImageDesc.Height;
    if (map != nullptr && picture.width > 0 && picture.height > 0) {
      picture.rgba.reserve(static_cast<std::size_t>(picture.width) * picture.height);
      for (int i = 0; i < picture.width * picture.height; ++i) {
        const int index = image.RasterBits[i];
        // An index past the map becomes black instead of reading outside it. A transparent pixel
        // keeps its colour and gets alpha 0.
        const GifColorType colour = index < map->ColorCount ? map->Colors[index] : GifColorType{0, 0, 0};
        picture.rgba.push_back(Rgba(colour.Red, colour.Green, colour.Blue, index == transparent ? 0 : kOpaque));
      }
      picture.read = true;
    }
  }
  DGifCloseFile(file, &error);
  return picture;
}

ReadPicture ReadTiffFile(const std::string& path) {
  ReadPicture picture;
  TIFF* file = TIFFOpen(path.c_str(), "r");
  if (file == nullptr) return picture;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  TIFFGetField(file, TIFFTAG_IMAGEWIDTH, &width);
  TIFFGetField(file, TIFFTAG_IMAGELENGTH, &height);
  std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * height);
  // The origin is given because libtiff's plain RGBA call puts the bottom row first. The final 0
  // lets it carry on after a read error.
  if (width > 0 && height > 0 &&
      TIFFReadRGBAImageOriented(file, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) {
    picture.width = static_cast<int>(width);
    picture.height = static_cast<int>(height);
    picture.rgba.reserve(raster.size());
    // libtiff packs alpha highest and red lowest, so 0xFF332211 becomes 0x112233FF.
    for (const std::uint32_t abgr : raster)
      picture.rgba.push_back(Rgba(TIFFGetR(abgr), TIFFGetG(abgr), TIFFGetB(abgr), TIFFGetA(abgr)));
    picture.read = true;
  }
  TIFFClose(file);
  return picture;
}

ReadPicture ReadJpegFile(const std::string& path) {
  ReadPicture picture;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return picture;
  std::vector<JSAMPLE> rgb;
  const bool decoded = DecompressJpeg(file, picture.width, picture.height, rgb);
  std::fclose(file);
  if (!decoded) return picture;
  picture.rgba.reserve(rgb.size() / kRgbChannels);
  for (std::size_t i = 0; i < rgb.size(); i += kRgbChannels)
    picture.rgba.push_back(Rgba(rgb[i], rgb[i + 1], rgb[i + 2], kOpaque));
  picture.read = true;
  return picture;
}

}  // namespace testsupport
