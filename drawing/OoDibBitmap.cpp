/*
 * Owns PNG images loaded by number from the resource folder. One cairo surface belongs to one
 * object: a move hands it over and leaves the source empty, and Free destroys it. The folder
 * setting is shared by the whole process under a mutex; while it is empty, the folder beside the
 * executable serves.
 */
#include "drawing/OoDibBitmap.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <utility>

namespace {

std::mutex& FolderMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string& FolderSet() {
  static std::string folder;
  return folder;
}

std::string FolderBesideProgram() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // When the link cannot be read, the fallback is relative to the working directory.
  if (error) return "resources";
  return (program.parent_path() / "resources").string();
}

}  // namespace

OoDibBitmap::~OoDibBitmap() { Free(); }

OoDibBitmap::OoDibBitmap(OoDibBitmap&& other) noexcept : m_image(std::exchange(other.m_image, nullptr)) {}

OoDibBitmap& OoDibBitmap::operator=(OoDibBitmap&& other) noexcept {
  // Without this test a self-move would destroy the image it is meant to keep.
  if (this != &other) {
    Free();
    m_image = std::exchange(other.m_image, nullptr);
  }
  return *this;
}

void OoDibBitmap::Free() {
  if (m_image != nullptr) cairo_surface_destroy(m_image);
  m_image = nullptr;
}

bool OoDibBitmap::Load(int resourceId) {
  Free();
  const std::filesystem::path path = std::filesystem::path(GetResourceFolder()) / (std::to_string(resourceId) + ".png");
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  // cairo reports failure through an error surface rather than null, and that surface is given
  // back too.
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return false;
  }
  m_image = image;
  return true;
}

OoSize OoDibBitmap::GetSize() const {
  if (m_image == nullptr) return {0, 0};
  return {cairo_image_surface_get_width(m_image), cairo_image_surface_get_height(m_image)};
}

OoDibBitmap LoadDibResource(int resourceId) {
  OoDibBitmap bitmap;
  bitmap.Load(resourceId);
  return bitmap;
}

std::string GetResourceFolder() {
  {
    std::lock_guard<std::mutex> lock(FolderMutex());
    if (!FolderSet().empty()) return FolderSet();
  }
  return FolderBesideProgram();
}

void SetResourceFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(FolderMutex());
  FolderSet() = folder;
}
