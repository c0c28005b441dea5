#include "ui/toolkit/desktop/WindowDrawingHooks.h"

#include "drawing/dc/OoClientDC.h"
#include "drawing/export/Clipboard.h"
#include "drawing/export/OoMetafilePicture.h"
#include "drawing/dc/TextMeasurement.h"
#include "foundation/io/ClipboardStore.h"
#include "foundation/runtime/DisplayMetrics.h"
#include "foundation/values/OoColor.h"
#include "foundation/runtime/WindowThread.h"
#include "simulation/HtmlTables.h"

#include <cairo-svg.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/settings.h>
#include <wx/strconv.h>
#include <wx/thread.h>
#include <wx/window.h>

#ifdef VQ10_HAVE_GTK
#include <gtk/gtk.h>
#include <gdk/gdkx.h>
#endif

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
  DesktopClipboardReader desktopReader;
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

// The name a spreadsheet on the desktop offers and looks for SYLK under.
constexpr const char* kDesktopSylkFormat = "application/x-openoffice-sylk;windows_formatname=\"Sylk\"";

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

// The desktop's text, SYLK, comma-separated values and HTML.
struct DesktopTable {
  std::optional<std::string> text;
  std::optional<std::string> sylk;
  std::optional<std::string> csv;
  std::optional<std::string> html;
  bool operator==(const DesktopTable&) const = default;
};

// What the store last took from another program's clipboard: reading it
// again hands nothing back to the desktop.
std::optional<DesktopTable>& TakenFromDesktop() {
  static std::optional<DesktopTable> taken;
  return taken;
}

// The store's content in the desktop's forms; none when it holds other data.
std::optional<DesktopTable> StoreAsDesktopTable() {
  DesktopTable table;
  table.text = GetClipboardText();
  for (const std::string& format : GetClipboardFormatNames()) {
    if (format == "SYLK") {
      table.sylk = GetClipboardFormat(format);
    } else if (format == kClipboardCsvFormat) {
      table.csv = GetClipboardFormat(format);
    } else if (format == kClipboardHtmlFormat) {
      table.html = GetClipboardFormat(format);
    } else {
      return std::nullopt;
    }
  }
  return table;
}

// Gives back the references to a recording that an SVG surface took and
// kept after it was destroyed. cairo's SVG surface takes one each time it
// writes a recording painted into it (the recording behind the paint's
// snapshot) and never lets go, so the recording would outlive its last
// owner; nothing else holds these references once the surface is gone.
void ReleaseReferencesKeptBySvg(cairo_surface_t* recording, unsigned int before) {
  for (unsigned int count = cairo_surface_get_reference_count(recording); count > before; --count)
    cairo_surface_destroy(recording);
}

// A picture as an SVG document of its bounds, a point a pixel.
std::string PictureAsSvg(const OoMetafilePicture& picture) {
  const OoRect bounds = picture.GetBounds();
  cairo_surface_t* recording = picture.GetHandle();
  const unsigned int references = cairo_surface_get_reference_count(recording);
  std::string svg;
  cairo_write_func_t append = [](void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(append, &svg, bounds.Width(), bounds.Height());
  cairo_t* context = cairo_create(surface);
  cairo_set_source_surface(context, recording, -bounds.left, -bounds.top);
  cairo_paint(context);
  cairo_destroy(context);
  // Finishing writes the document's last bytes.
  cairo_surface_finish(surface);
  const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  ReleaseReferencesKeptBySvg(recording, references);
  return written ? svg : std::string();
}

// Adds the data under the desktop's format name.
void AddDesktopData(wxDataObjectComposite& composite, const std::string& name, const std::string& data,
                    bool preferred) {
  auto* object = new wxCustomDataObject(wxDataFormat(wxString::FromUTF8(name)));
  object->SetData(data.size(), data.data());
  composite.Add(object, preferred);
}

// A table's copy: the text as plain text and, beside the named formats, as
// tab-separated values; SYLK also under the name spreadsheets look for.
wxDataObject* TableForDesktop(const std::optional<std::string>& text, const std::vector<std::string>& formats) {
  auto* composite = new wxDataObjectComposite;
  if (text) composite->Add(new wxTextDataObject(wxString::FromUTF8(text->c_str())), true);
  if (text && !formats.empty()) AddDesktopData(*composite, "text/tab-separated-values", *text, false);
  for (const std::string& format : formats) {
    const std::string data = DesktopFormatData(format, GetClipboardFormat(format).value_or(std::string()));
    AddDesktopData(*composite, DesktopFormatName(format), data, !text && format == formats.front());
    if (format == "SYLK") AddDesktopData(*composite, kDesktopSylkFormat, data, false);
  }
  return composite;
}

// A picture: the bitmap (the desktop takes it as PNG) and the SVG document.
wxDataObject* PictureForDesktop(const OoMetafilePicture& picture) {
  if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
  auto* composite = new wxDataObjectComposite;
  composite->Add(new wxBitmapDataObject(PictureAsBitmap(picture)), true);
  if (const std::string svg = PictureAsSvg(picture); !svg.empty())
    AddDesktopData(*composite, "image/svg+xml", svg, false);
  return composite;
}

// The store's content onto the desktop's clipboard: the text and every named
// format as one composite object, or the picture as a bitmap and SVG.
void HandOnToDesktop() {
  const std::optional<std::string> text = GetClipboardText();
  const auto picture = std::dynamic_pointer_cast<const OoMetafilePicture>(GetClipboardPicture());
  const std::vector<std::string> formats = GetClipboardFormatNames();
  if (TakenFromDesktop() && StoreAsDesktopTable() == TakenFromDesktop()) return;
  TakenFromDesktop().reset();
  if (!text && formats.empty() && (picture == nullptr || picture->IsEmpty())) return;
  if (!wxTheClipboard->Open()) return;
  wxTheClipboard->SetData(text || !formats.empty() ? TableForDesktop(text, formats) : PictureForDesktop(*picture));
  wxTheClipboard->Close();
}

// Whether a window of this program owns the desktop's clipboard.
bool OwnsDesktopClipboard() {
#ifdef VQ10_HAVE_GTK
  return gdk_selection_owner_get(GDK_SELECTION_CLIPBOARD) != nullptr;
#else
  return false;
#endif
}

// The data the desktop's clipboard offers under the format's name, if any.
std::optional<std::string> DesktopFormat(const char* name) {
  const wxDataFormat format{wxString(name)};
  if (!wxTheClipboard->IsSupported(format)) return std::nullopt;
  wxCustomDataObject object(format);
  if (!wxTheClipboard->GetData(object)) return std::nullopt;
  return std::string(static_cast<const char*>(object.GetData()), object.GetSize());
}

// Browsers may hand HTML over as UTF-16 with its byte order mark; the
// program's text is UTF-8, up to a zero byte.
std::string HtmlAsUtf8(std::string html) {
  if (html.size() >= 2 && static_cast<unsigned char>(html[0]) == 0xFF && static_cast<unsigned char>(html[1]) == 0xFE) {
    const wxString text(html.data() + 2, wxMBConvUTF16LE(), html.size() - 2);
    html = text.utf8_string();
  }
  if (const auto end = html.find('\0'); end != std::string::npos) html.erase(end);
  return html;
}

// A cell of an HTML table as one field of tab-separated text: its line
// breaks and tabs become spaces.
std::string HtmlCellField(const OoHtmlCell& cell) {
  std::string field = cell.Text();
  std::replace_if(
      field.begin(), field.end(), [](char c) { return c == '\n' || c == '\t'; }, ' ');
  return field;
}

// The first table of the HTML as tab-separated text, a line a row; a cell
// spanning columns is followed by empty fields for the columns it covers.
std::optional<std::string> HtmlTableAsText(const std::string& html) {
  const std::optional<OoHtmlTable> table = ParseHtmlTable(html);
  if (!table || table->rows.empty()) return std::nullopt;
  std::string text;
  for (const std::vector<OoHtmlCell>& row : table->rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) line += '\t';
      line += HtmlCellField(row[i]);
      line.append(static_cast<std::size_t>(std::max(row[i].span - 1, 0)), '\t');
    }
    text += line + "\r\n";
  }
  return text;
}

DesktopTable ReadDesktopTable() {
  DesktopTable table;
  if (!wxTheClipboard->Open()) return table;
  table.sylk = DesktopFormat(kDesktopSylkFormat);
  if (!table.sylk) table.sylk = DesktopFormat("SYLK");
  table.csv = DesktopFormat("text/csv");
  if (const std::optional<std::string> html = DesktopFormat("text/html")) table.html = HtmlAsUtf8(*html);
  if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
    wxTextDataObject text;
    if (wxTheClipboard->GetData(text)) table.text = text.GetText().utf8_string();
  }
  wxTheClipboard->Close();
  return table;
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
  // The desktop's clipboard is the window thread's; a worker reads the store as it is.
  previous.desktopReader = SetDesktopClipboardReader([] {
    if (wxThread::IsMain()) TakeDesktopClipboard();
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
  SetDesktopClipboardReader(Previous()->desktopReader);
  Previous().reset();
}

bool TakeDesktopClipboard() {
  if (OwnsDesktopClipboard()) return false;
  DesktopTable table = ReadDesktopTable();
  if (!table.text && !table.sylk && !table.csv && !table.html) return false;
  // HTML alone (a table copied in a browser) pastes as its table's text.
  if (!table.text && !table.sylk && !table.csv) table.text = HtmlTableAsText(*table.html);
  // The desktop's content stays the desktop's: the store is not handed on.
  const ClipboardClosedHook handOn = SetClipboardClosedHook({});
  bool taken = OpenClipboardStore();
  if (taken) {
    if (table.text) {
      SetClipboardText(*table.text);
    } else {
      EmptyClipboardStore();
    }
    if (table.sylk) SetClipboardFormat("SYLK", *table.sylk);
    if (table.csv) SetClipboardFormat(kClipboardCsvFormat, *table.csv);
    if (table.html) SetClipboardFormat(kClipboardHtmlFormat, *table.html);
    TakenFromDesktop() = table;
    CloseClipboardStore();
  }
  SetClipboardClosedHook(handOn);
  return taken;
}

bool DesktopClipboardOffersTable() {
  if (OwnsDesktopClipboard() || !DesktopClipboardHasOwner() || !wxTheClipboard->Open()) return false;
  const bool offered = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) ||
                       wxTheClipboard->IsSupported(wxDataFormat(wxString(kDesktopSylkFormat))) ||
                       wxTheClipboard->IsSupported(wxDataFormat(wxString("SYLK"))) ||
                       wxTheClipboard->IsSupported(wxDataFormat(wxString("text/csv"))) ||
                       wxTheClipboard->IsSupported(wxDataFormat(wxString("text/html")));
  wxTheClipboard->Close();
  return offered;
}

// The display server's own word on the clipboard's owner: asking an owner
// what it offers waits in a nested main loop and leaves a timer there for a
// second, which nobody would answer here.
bool DesktopClipboardHasOwner() {
#ifdef VQ10_HAVE_GTK
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return true;
  return XGetSelectionOwner(GDK_DISPLAY_XDISPLAY(display),
                            gdk_x11_get_xatom_by_name_for_display(display, "CLIPBOARD")) != None;
#else
  return true;
#endif
}
