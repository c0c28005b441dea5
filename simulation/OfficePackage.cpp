#include "simulation/OfficePackage.h"

#include "drawing/OoMetafilePicture.h"

#include <cairo.h>
#include <zip.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

constexpr int kMaxPictureSide = 4096;

std::string ZipReason(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text != nullptr ? std::string(text) : std::string("unknown zip error");
}

struct SourceRelease {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};

std::string ReadWholeSource(zip_source_t* source) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_source_stat(source, &stat) < 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
    throw std::runtime_error("The package could not be measured.");
  if (zip_source_open(source) < 0) throw std::runtime_error(ZipReason(zip_source_error(source)));
  std::string bytes(static_cast<std::size_t>(stat.size), '\0');
  const zip_int64_t read = bytes.empty() ? 0 : zip_source_read(source, bytes.data(), stat.size);
  zip_source_close(source);
  if (read < 0 || static_cast<zip_uint64_t>(read) != stat.size)
    throw std::runtime_error("The package could not be read back.");
  return bytes;
}

cairo_status_t AppendPng(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string BuildOfficePackage(const std::vector<OoPackagePart>& parts) {
  zip_error_t error;
  zip_error_init(&error);
  std::unique_ptr<zip_source_t, SourceRelease> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (!buffer) throw std::runtime_error(ZipReason(&error));
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  if (archive == nullptr) throw std::runtime_error(ZipReason(&error));
  // The archive owns the buffer from here; it is kept for reading after
  // the archive is closed.
  zip_source_keep(buffer.get());
  for (const auto& part : parts) {
    zip_source_t* data = zip_source_buffer(archive, part.data.data(), part.data.size(), 0);
    if (data == nullptr || zip_file_add(archive, part.name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
      if (data != nullptr) zip_source_free(data);
      const std::string reason = ZipReason(zip_get_error(archive));
      zip_discard(archive);
      throw std::runtime_error(reason);
    }
  }
  if (zip_close(archive) < 0) {
    const std::string reason = ZipReason(zip_get_error(archive));
    zip_discard(archive);
    throw std::runtime_error(reason);
  }
  return ReadWholeSource(buffer.get());
}

std::vector<OoPackagePart> ReadOfficePackage(const std::string& zipBytes) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
  if (source == nullptr) throw std::runtime_error(ZipReason(&error));
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) {
    zip_source_free(source);
    throw std::runtime_error(ZipReason(&error));
  }
  std::vector<OoPackagePart> parts;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) < 0) continue;
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (file == nullptr) continue;
    OoPackagePart part;
    part.name = stat.name;
    part.data.resize(static_cast<std::size_t>(stat.size));
    const zip_int64_t read = part.data.empty() ? 0 : zip_fread(file, part.data.data(), stat.size);
    zip_fclose(file);
    if (read >= 0 && static_cast<zip_uint64_t>(read) == stat.size) parts.push_back(std::move(part));
  }
  zip_discard(archive);
  return parts;
}

OoOfficePicture RenderOfficePicture(const OoMetafilePicture& picture) {
  const OoRect bounds = picture.GetBounds();
  if (picture.IsEmpty() || bounds.Width() <= 0 || bounds.Height() <= 0)
    throw std::runtime_error("The clipboard holds nothing to export.");
  double scale = 2.0;
  scale = std::min(scale, static_cast<double>(kMaxPictureSide) / bounds.Width());
  scale = std::min(scale, static_cast<double>(kMaxPictureSide) / bounds.Height());
  const int width = std::max(1, static_cast<int>(std::lround(bounds.Width() * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(bounds.Height() * scale)));
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    throw std::runtime_error("Out of Memory");
  }
  cairo_t* context = cairo_create(image);
  cairo_set_source_rgb(context, 1.0, 1.0, 1.0);
  cairo_paint(context);
  cairo_scale(context, static_cast<double>(width) / bounds.Width(), static_cast<double>(height) / bounds.Height());
  cairo_translate(context, -bounds.left, -bounds.top);
  cairo_set_source_surface(context, picture.GetHandle(), 0, 0);
  cairo_paint(context);
  const bool drawn = cairo_status(context) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(context);
  OoOfficePicture result;
  const bool written =
      drawn && cairo_surface_write_to_png_stream(image, AppendPng, &result.png) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(image);
  if (!written) throw std::runtime_error("Out of Memory");
  result.width = width;
  result.height = height;
  return result;
}

void PngSize(const std::string& png, int& width, int& height) {
  width = height = 0;
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return;
  const auto word = [&](std::size_t at) {
    return static_cast<int>((static_cast<unsigned char>(png[at]) << 24) |
                            (static_cast<unsigned char>(png[at + 1]) << 16) |
                            (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]));
  };
  width = word(16);
  height = word(20);
}

std::string EscapeXml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}
