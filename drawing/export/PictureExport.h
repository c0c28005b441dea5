#pragma once
// Picture files of graphs: the extensions cairo writes itself, the raster
// encoders of the picture exports (our own table, by MIME type), the saving
// of a recorded picture through one of them, and the text of a type no path
// writes.
#include "foundation/values/OoColor.h"

#include <optional>
#include <string>
#include <vector>

class OoMetafilePicture;

// The raster encoders; a picture is played into an image and saved by
// libpng (PNG), dlib (BMP, JPEG), giflib (GIF) or libtiff (TIFF).
enum EImageEncoder : int {
  kEncoderPng = 0,
  kEncoderBmp = 1,
  kEncoderJpeg = 2,
  kEncoderGif = 3,
  kEncoderTiff = 4,
};

struct OoImageEncoderInfo {
  std::string mimeType;
  int encoder = kEncoderPng;
};

// The encoders in their order: "image/png", "image/bmp", "image/jpeg",
// "image/gif", "image/tiff".
const std::vector<OoImageEncoderInfo>& ImageEncoders();
// The encoder of a raster extension ("png", "bmp", "jpg", "gif", "tif"), -1
// for any other.
int RasterEncoderOf(const std::string& extension);
// PNG and TIFF keep the picture's transparency; BMP, JPEG and GIF lie on an
// opaque ground.
bool EncoderKeepsTransparency(int encoder);

// "pdf", "eps", "svg" and "png" (lower-case, without the dot).
bool IsCairoFileExtension(const std::string& extension);
// The MIME type of a raster extension ("png", "bmp", "jpg", "gif", "tif"),
// empty for any other.
std::string RasterMimeType(const std::string& extension);

// Unsupported picture type ".<extension>": use .svg, .pdf, .png, .bmp, .jpg,
// .gif or .tif.
std::string UnsupportedPictureTypeText(const std::string& extension);

// Plays the picture into an image of its bounds' size (over the background
// colour when one is given; BMP, JPEG and GIF are opaque, so they get white
// without one) and writes it with the encoder through
// WriteFileReplacing: the target is replaced only by a complete file. False
// with the reason in failure ("Out of Memory" when the image cannot be made,
// else "Generic Error").
bool SavePictureImage(const OoMetafilePicture& picture, int encoder, std::optional<OoColor> background,
                      const std::string& path, std::string& failure);
