#include "ui/toolkit/desktop/WindowDrawingHooks.h"

#include "drawing/dc/OoClientDC.h"
#include "drawing/export/OoMetafilePicture.h"
#include "drawing/dc/TextMeasurement.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/OoColor.h"
#include "foundation/runtime/WindowThread.h"

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/settings.h>
#include <wx/window.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Installed {
  ClientContextHook clientContext;
  DisplayMetricsHook displayMetrics;
  ClipboardClosedHook clipboardClosed;
  TextBoxSizeHook textBoxSize;
  SystemColorProvider systemColors = nullptr;
  WindowThreadPoster windowThread;
};

std::optional<Installed>& Previous() {
  static std::optional<Installed> previous;
  return previous;
}

// A client DC of the window for the length of the drawing context.
OoWindowPaintContext ClientContextOf(void* handle) {
  auto* window = static_cast<wxWindow*>(handle);
  if (window == nullptr) return {};
  auto* dc = new wxClientDC(window);
  wxGraphicsContext* graphics = dc->GetGraphicsContext();
  auto* context = graphics != nullptr ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
  if (context == nullptr) {
    delete dc;
    return {};
  }
  const wxSize size = window->GetClientSize();
  return {context, {size.GetWidth(), size.GetHeight()}, [dc] { delete dc; }};
}

OoRect ToRect(const wxRect& rect) { return {rect.GetLeft(), rect.GetTop(), rect.GetRight() + 1, rect.GetBottom() + 1}; }

OoDisplayMetrics MeasureDisplay() {
  OoDisplayMetrics metrics;
  metrics.workArea = ToRect(wxGetClientDisplayRect());
  wxRect all;
  for (unsigned i = 0; i < wxDisplay::GetCount(); ++i) all.Union(wxDisplay(i).GetGeometry());
  if (!all.IsEmpty()) metrics.virtualScreen = ToRect(all);
  metrics.colorDepth = wxDisplayDepth();
  return metrics;
}

// The toolkit numbers its system colours as the desktop numbers them.
OoColor ToolkitSystemColor(int id) {
  const wxColour colour = wxSystemSettings::GetColour(static_cast<wxSystemColour>(id));
  if (!colour.IsOk()) return OoColor();
  return OoColor(colour.Red(), colour.Green(), colour.Blue());
}

// A picture as a bitmap of its bounds over white.
wxBitmap PictureAsBitmap(const OoMetafilePicture& picture) {
  const OoRect bounds = picture.GetBounds();
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, bounds.Width(), bounds.Height());
  cairo_t* context = cairo_create(image);
  cairo_set_source_rgb(context, 1, 1, 1);
  cairo_paint(context);
  cairo_set_source_surface(context, picture.GetHandle(), -bounds.left, -bounds.top);
  cairo_paint(context);
  cairo_destroy(context);
  cairo_surface_flush(image);
  wxImage result(bounds.Width(), bounds.Height());
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < bounds.Height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < bounds.Width(); ++x) {
      result.SetRGB(x, y, (row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF);
    }
  }
  cairo_surface_destroy(image);
  return wxBitmap(result);
}

// The desktop's name of a named format of the store.
std::string DesktopFormatName(const std::string& format) {
  if (format == "Rich Text Format") return "text/rtf";
  if (format == "HTML Format") return "text/html";
  return format;
}

// The desktop takes HTML as the document itself: the data from the offset
// its "StartHTML:" line gives, all of it when there is no such line.
std::string DesktopFormatData(const std::string& format, const std::string& data) {
  if (format != "HTML Format") return data;
  const std::string key = "StartHTML:";
  const std::size_t at = data.find(key);
  if (at == std::string::npos) return data;
  std::size_t offset = 0;
  for (std::size_t i = at + key.size(); i < data.size() && data[i] >= '0' && data[i] <= '9'; ++i)
    offset = std::min<std::size_t>(offset * 10 + static_cast<std::size_t>(data[i] - '0'), data.size());
  return data.substr(offset);
}

// The store's content onto the desktop's clipboard: the text and every named
// format as one composite object, or the picture as a bitmap.
void HandOnToDesktop() {
  const std::optional<std::string> text = GetClipboardText();
  const auto picture = std::dynamic_pointer_cast<const OoMetafilePicture>(GetClipboardPicture());
  const std::vector<std::string> formats = GetClipboardFormatNames();
  if (!text && formats.empty() && (picture == nullptr || picture->IsEmpty())) return;
  if (!wxTheClipboard->Open()) return;
  if (text || !formats.empty()) {
    auto* composite = new wxDataObjectComposite;
    if (text) composite->Add(new wxTextDataObject(wxString::FromUTF8(text->c_str())), true);
    for (const std::string& format : formats) {
      const std::string data = DesktopFormatData(format, GetClipboardFormat(format).value_or(std::string()));
      auto* object = new wxCustomDataObject(wxDataFormat(wxString::FromUTF8(DesktopFormatName(format))));
      object->SetData(data.size(), data.data());
      composite->Add(object, !text && format == formats.front());
    }
    wxTheClipboard->SetData(composite);
  } else {
    // The desktop takes bitmaps as PNG.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    wxTheClipboard->SetData(new wxBitmapDataObject(PictureAsBitmap(*picture)));
  }
  wxTheClipboard->Close();
}

}  // namespace

void InstallWindowDrawingHooks() {
  Installed previous;
  previous.clientContext = SetClientContextHook(ClientContextOf);
  previous.displayMetrics = SetDisplayMetricsHook(MeasureDisplay);
  previous.clipboardClosed = SetClipboardClosedHook(HandOnToDesktop);
  previous.textBoxSize = InstallMeasuredTextBoxSize();
  previous.systemColors = SetSystemColorProvider(ToolkitSystemColor);
  // Queued on the application's event loop; CallAfter is safe from workers.
  previous.windowThread = SetWindowThreadPoster([](WindowThreadTask task) {
    if (wxTheApp != nullptr) wxTheApp->CallAfter(std::move(task));
  });
  if (!Previous()) Previous() = std::move(previous);
}

void RemoveWindowDrawingHooks() {
  if (!Previous()) return;
  SetClientContextHook(Previous()->clientContext);
  SetDisplayMetricsHook(Previous()->displayMetrics);
  SetClipboardClosedHook(Previous()->clipboardClosed);
  SetTextBoxSizeHook(Previous()->textBoxSize);
  SetSystemColorProvider(Previous()->systemColors);
  SetWindowThreadPoster(Previous()->windowThread);
  Previous().reset();
}
