/*
 * Turns resources found by id or name into menus, bitmaps, icons, cursors and scalable pictures
 * for wx. Loaders look the bytes up with OoResourceData::Find, except LoadBitmapById, which goes
 * through a cairo surface, and LoadMetafileText, which is handed its text. PNG and JPEG bytes pass
 * through DecodeImage, menus through a recursive XML reader, and SVG text through SvgBounds for
 * its size. A picture that is missing or cannot be decoded comes back empty, whereas a menu that
 * is found but malformed throws std::runtime_error.
 */
#include "ui/toolkit/desktop/ResourceLoaders.h"

#include "drawing/export/OoDibBitmap.h"
#include "drawing/export/OoResourceData.h"
#include "ui/toolkit/windows/OoWnd.h"

#include <cairo.h>
#include <pugixml.hpp>
#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/button.h>
#include <wx/cursor.h>
#include <wx/icon.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#if VQ10_HAVE_GTK
#include <gtk/gtk.h>
#endif

#include <array>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace {

// Each handler is looked up before it is added, so repeated calls register no duplicates. wxImage
// owns the handlers it is given.
void AddImageHandlers() {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler());
  if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr) wxImage::AddHandler(new wxJPEGHandler());
}

// Decodes PNG or JPEG bytes; an image that is not IsOk() when they are
// neither. Decoder complaints stay out of the log: a bad resource shows as
// no picture.
wxImage DecodeImage(const OoResourceData& resource) {
  if (resource.data.empty()) return wxImage();
  AddImageHandlers();
  const wxLogNull quiet;
  wxMemoryInputStream stream(resource.data.data(), resource.data.size());
  wxImage image;
  // wxBITMAP_TYPE_ANY tries the registered handlers in turn, which is why AddImageHandlers has to
  // run first.
  if (!image.LoadFile(stream, wxBITMAP_TYPE_ANY)) return wxImage();
  return image;
}

wxImage LoadImageResource(int id, EResourceType type) {
  OoResourceData resource;
  if (!resource.Find(id, type)) return wxImage();
  return DecodeImage(resource);
}

// A cairo image of premultiplied 32-bit pixels as an image with alpha.
wxImage ImageOfSurface(cairo_surface_t* surface) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  if (width <= 0 || height <= 0) return wxImage();
  // Cairo may still hold drawing back; the flush brings it into memory before the pixels are read
  // directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  wxImage image(width, height, false);
  if (hasAlpha) image.SetAlpha();
  for (int y = 0; y < height; ++y) {
    // Rows are stride bytes apart, which can be more than width * 4, so each row's start is
    // computed from the stride.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];
      const unsigned alpha = hasAlpha ? pixel >> 24 : 255u;
      // Undoes the premultiplication, rounding to nearest: a stored 64 at alpha 128 gives (64 *
      // 255 + 64) / 128 = 128. Alpha 0 answers 0 and so avoids a division by zero.
      auto channel = [&](int shift) {
        const unsigned value = (pixel >> shift) & 0xFFu;
        if (alpha == 0) return static_cast<unsigned char>(0);
        return static_cast<unsigned char>(alpha == 255 ? value : (value * 255 + alpha / 2) / alpha);
      };
      image.SetRGB(x, y, channel(16), channel(8), channel(0));
      if (hasAlpha) image.SetAlpha(x, y, static_cast<unsigned char>(alpha));
    }
  }
  return image;
}

std::string FileNameOf(const OoResourceData& resource) {
  return std::filesystem::path(resource.path).filename().string();
}

int ParseMenuId(const OoResourceData& resource, const pugi::xml_node& node) {
  const pugi::xml_attribute attribute = node.attribute("id");
  const std::string text = attribute.value();
  int id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // The whole attribute must be a number: "12a" stops at the "a", an empty or missing id yields no
  // number, and one too large for an int sets the error. All of these throw.
  if (!attribute || error != std::errc() || end != text.data() + text.size())
    throw std::runtime_error(FileNameOf(resource) + ": the menu item \"" + node.attribute("text").value() +
                             "\" has no valid id");
  return id;
}

// Calls itself for each popup, so menus may nest, and an error at any depth abandons the whole
// menu.
std::vector<OoMenuItem> ReadMenuEntries(const OoResourceData& resource, const pugi::xml_node& parent) {
  std::vector<OoMenuItem> entries;
  for (const pugi::xml_node& node : parent.children()) {
    // Comments and stray text between the elements are passed over.
    if (node.type() != pugi::node_element) continue;
    const std::string name = node.name();
    OoMenuItem entry;
    if (name == "separator") {
      // An entry left at its defaults stands for a separator; items and popups are told apart from
      // it by their text, which must not be empty.
      entries.push_back(entry);
      continue;
    }
    if (name != "item" && name != "popup")
      throw std::runtime_error(FileNameOf(resource) + ": unknown menu entry <" + name + ">");
    entry.text = node.attribute("text").value();
    if (entry.text.empty()) throw std::runtime_error(FileNameOf(resource) + ": a menu <" + name + "> has no text");
    if (name == "item") {
      entry.id = ParseMenuId(resource, node);
    } else {
      entry.submenu = ReadMenuEntries(resource, node);
      // An empty popup would read back as a command.
      if (entry.submenu.empty())
        throw std::runtime_error(FileNameOf(resource) + ": the menu popup \"" + entry.text + "\" is empty");
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The numbers of an SVG's viewBox, or its width and height.
bool SvgBounds(const pugi::xml_node& svg, OoRect& bounds) {
  double numbers[4] = {0, 0, 0, 0};
  std::istringstream viewBox(svg.attribute("viewBox").value());
  // The classic locale fixes the decimal point as ".", whatever global locale the program has set.
  viewBox.imbue(std::locale::classic());
  int count = 0;
  while (count < 4) {
    viewBox >> std::ws;
    // Takes one comma between numbers, so "0 0 100 50" and "0,0,100,50" read alike.
    if (viewBox.peek() == ',') viewBox.get();
    if (!(viewBox >> numbers[count])) break;
    ++count;
  }
  // A viewBox with fewer than four readable numbers is dropped whole: the origin becomes 0, 0 and
  // the size comes from width and height.
  if (count != 4) {
    numbers[0] = numbers[1] = 0;
    numbers[2] = svg.attribute("width").as_double(0);
    numbers[3] = svg.attribute("height").as_double(0);
  }
  // The negated comparisons also turn away NaN, which a plain test for <= 0 would let through.
  if (!(numbers[2] > 0) || !(numbers[3] > 0) || numbers[2] > 32767 || numbers[3] > 32767) return false;
  // Each corner is truncated on its own: x 0.5 with width 10.6 gives a left of 0 and a right of
  // 11.
  bounds = OoRect{static_cast<int>(numbers[0]), static_cast<int>(numbers[1]), static_cast<int>(numbers[0] + numbers[2]),
                  static_cast<int>(numbers[1] + numbers[3])};
  return true;
}

}  // namespace

namespace {

std::vector<OoMenuItem> ReadMenuResource(const OoResourceData& resource) {
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(resource.data.data(), resource.data.size());
  if (!parsed)
    throw std::runtime_error(FileNameOf(resource) + ": bad XML at byte " + std::to_string(parsed.offset) + ": " +
                             parsed.description());
  const pugi::xml_node root = document.child("menu");
  if (!root) throw std::runtime_error(FileNameOf(resource) + ": the root element is not <menu>");
  return ReadMenuEntries(resource, root);
}

}  // namespace

// No such menu gives an empty list, which a menu with entries never does, so the caller can tell
// the two apart.
std::vector<OoMenuItem> LoadMenuResource(int id) {
  OoResourceData resource;
  if (!resource.Find(id, kResourceMenu)) return {};
  return ReadMenuResource(resource);
}

std::vector<OoMenuItem> LoadMenuResource(const std::string& name) {
  OoResourceData resource;
  if (!resource.Find(name, kResourceMenu)) return {};
  return ReadMenuResource(resource);
}

wxBitmap LoadBitmapById(int id) {
  const OoDibBitmap bitmap = LoadDibResource(id);
  if (bitmap.IsEmpty()) return wxBitmap();
  // The pixels are copied out of the cairo surface, so the result does not depend on bitmap
  // staying alive.
  const wxImage image = ImageOfSurface(bitmap.GetBitmap());
  return image.IsOk() ? wxBitmap(image) : wxBitmap();
}

wxIcon LoadIconResource(int id) {
  const wxImage image = LoadImageResource(id, kResourceIcon);
  wxIcon icon;
  if (image.IsOk()) icon.CopyFromBitmap(wxBitmap(image));
  return icon;
}

// The icon under the plain id goes in first, then those named by id and size, such as "7-16" and
// "7-24" for id 7. Sizes that are missing or do not decode are skipped, so the bundle may be
// partial or empty.
wxIconBundle LoadIconBundleResource(int id) {
  static constexpr std::array<int, 6> kOtherSizes = {16, 24, 48, 64, 128, 256};
  wxIconBundle bundle;
  const wxIcon own = LoadIconResource(id);
  if (own.IsOk()) bundle.AddIcon(own);
  for (const int size : kOtherSizes) {
    OoResourceData resource;
    if (!resource.Find(std::to_string(id) + "-" + std::to_string(size), kResourceIcon)) continue;
    const wxImage image = DecodeImage(resource);
    if (!image.IsOk()) continue;
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image));
    bundle.AddIcon(icon);
  }
  return bundle;
}

void SetDefaultWindowIcon(int id) {
#if VQ10_HAVE_GTK
  const wxIconBundle bundle = LoadIconBundleResource(id);
  GList* pixbufs = nullptr;
  for (std::size_t i = 0; i < bundle.GetIconCount(); ++i) {
    const wxBitmap bitmap(bundle.GetIconByIndex(i));
    if (bitmap.IsOk()) pixbufs = g_list_append(pixbufs, bitmap.GetPixbuf());
  }
  // GTK takes its own references to the pictures.
  gtk_window_set_default_icon_list(pixbufs);
  // Frees the list cells alone; the pixbufs were borrowed from the bitmaps.
  g_list_free(pixbufs);
#else
  static_cast<void>(id);
#endif
}

wxCursor LoadCursorResource(int id) {
  wxImage image = LoadImageResource(id, kResourceCursor);
  if (!image.IsOk()) return wxCursor();
  // The hotspot is put at the top left corner. It must be set before the cursor is made, because
  // the wxCursor constructor reads these options from the image.
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, 0);
  image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, 0);
  return wxCursor(image);
}

wxBitmapBundle LoadMetafileResource(int id, OoRect& bounds) {
  // Cleared first, so that a failed load leaves an empty rectangle and not the caller's old one.
  bounds = OoRect{};
  OoResourceData resource;
  if (!resource.Find(id, kResourceMetafile)) return wxBitmapBundle();
  return LoadMetafileText(resource.GetText(), bounds);
}

wxBitmapBundle LoadMetafileText(const std::string& text, OoRect& bounds) {
  bounds = OoRect{};
  pugi::xml_document document;
  if (!document.load_buffer(text.data(), text.size())) return wxBitmapBundle();
  OoRect found;
  // Text whose root is not <svg> gives a null node with no attributes, so SvgBounds finds no size
  // and refuses it.
  if (!SvgBounds(document.child("svg"), found)) return wxBitmapBundle();
  const wxLogNull quiet;
  wxBitmapBundle picture = wxBitmapBundle::FromSVG(text.c_str(), wxSize(found.Width(), found.Height()));
  // The bounds are handed out only once wx has accepted the picture as well.
  if (picture.IsOk()) bounds = found;
  return picture;
}

wxBitmap LoadCImageResource(const std::string& name, OoSize& size) {
  size = OoSize{};
  OoResourceData resource;
  if (!resource.Find(name, kResourceImage)) return wxBitmap();
  const wxImage image = DecodeImage(resource);
  if (!image.IsOk()) return wxBitmap();
  size = OoSize{image.GetWidth(), image.GetHeight()};
  return wxBitmap(image);
}

bool SetButtonIcon(OoWnd& button, int iconId) {
  // The cast gives null both for a window without a peer and for a peer that is no wxButton.
  auto* native = dynamic_cast<wxButton*>(button.GetPeer());
  if (native == nullptr) return false;
  const wxIcon icon = LoadIconResource(iconId);
  if (!icon.IsOk()) return false;
  native->SetBitmap(icon, wxLEFT);
  return true;
}

bool SetTopLevelIcon(wxWindow* window, int iconId) {
  auto* top = dynamic_cast<wxTopLevelWindow*>(window != nullptr ? wxGetTopLevelParent(window) : nullptr);
  if (top == nullptr) return false;
  const wxIconBundle icons = LoadIconBundleResource(iconId);
  // Stopping here lets the window keep the icons it has when the resource offers none.
  if (icons.IsEmpty()) return false;
  top->SetIcons(icons);
  return true;
}
