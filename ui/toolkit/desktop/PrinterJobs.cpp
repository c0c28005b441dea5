#include "ui/toolkit/desktop/PrinterJobs.h"

#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/desktop/PageSetup.h"
#include "ui/toolkit/wx/WxPrintoutAdapter.h"

#include <gtk/gtk.h>
#include <wx/gtk/print.h>
#include <wx/log.h>
#include <wx/print.h>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// The local file a job on the desktop's "Print to File" printer writes;
// nothing for a job on any other printer or to a file that is not local.
std::optional<std::filesystem::path> OutputFileOf(const wxPrintData& data) {
  auto* native = dynamic_cast<wxGtkPrintNativeData*>(data.GetNativeData());
  GtkPrintSettings* settings = native != nullptr ? native->GetPrintConfig() : nullptr;
  if (settings == nullptr) return std::nullopt;
  const gchar* printer = gtk_print_settings_get_printer(settings);
  const gchar* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI);
  if (printer == nullptr || uri == nullptr || g_strcmp0(printer, g_dgettext("gtk30", "Print to File")) != 0)
    return std::nullopt;
  gchar* file = g_filename_from_uri(uri, nullptr, nullptr);
  if (file == nullptr) return std::nullopt;
  std::filesystem::path path(file);
  g_free(file);
  return path;
}

// When a file was last written; nothing when there is no file.
std::optional<std::filesystem::file_time_type> WrittenAt(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_time_type at = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  return at;
}

// Did the job leave its file? It is there, not empty, and written by this
// job rather than left by an earlier one.
bool WroteItsFile(const std::filesystem::path& path, const std::optional<std::filesystem::file_time_type>& before) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size == 0) return false;
  const std::optional<std::filesystem::file_time_type> after = WrittenAt(path);
  return after && (!before || *after != *before);
}

// The preview frame, which owns the preview and through it the adapter.
EPrintResult ShowPreview(std::unique_ptr<OoPrintout> printout, const std::string& title, wxWindow* parent) {
  wxPrintDialogData previewData(PrinterData());
  auto* preview = new wxPrintPreview(new WxPrintoutAdapter(std::move(printout), title, true), nullptr, &previewData);
  if (!preview->IsOk()) {
    delete preview;
    return EPrintResult::kFailed;
  }
  auto* frame = new wxPreviewFrame(preview, parent, wxString::FromUTF8(title));
  frame->Initialize();
  frame->Show(true);
  return EPrintResult::kDone;
}

}  // namespace

EPrintResult RunPrinterJob(std::unique_ptr<OoPrintout> printout, const std::string& title, EPrintRun run,
                           wxWindow* parent, bool pagesOffered, bool selectionOffered) {
  if (!printout) return EPrintResult::kFailed;
  if (run == EPrintRun::kPreview) return ShowPreview(std::move(printout), title, parent);
  WxPrintoutAdapter adapter(std::move(printout), title);
  wxPrintDialogData data(PrinterData());
  data.EnablePageNumbers(pagesOffered);
  data.EnableSelection(selectionOffered);
  // A file the print dialog does not change: what it held before the job.
  const std::optional<std::filesystem::path> directFile = OutputFileOf(data.GetPrintData());
  const std::optional<std::filesystem::file_time_type> directBefore =
      directFile ? WrittenAt(*directFile) : std::nullopt;
  wxPrinter printer(&data);
  adapter.SetDialogData(&printer.GetPrintDialogData());
  // A job that fails is told by the caller in the program's own words: the
  // toolkit's log of the error would make a second box for it.
  const bool printed = [&] {
    const wxLogNull quiet;
    return printer.Print(parent, &adapter, run == EPrintRun::kWithDialog);
  }();
  if (!printed) {
    // Only the print dialog is cancelled by the user: a job without it that
    // the desktop calls cancelled found no printer or file to print to.
    const bool cancelled = wxPrinter::GetLastError() == wxPRINTER_CANCELLED && run == EPrintRun::kWithDialog;
    return cancelled ? EPrintResult::kCancelled : EPrintResult::kFailed;
  }
  // The printer and paper chosen in the print dialog are where the next job
  // starts.
  PrinterData() = printer.GetPrintDialogData().GetPrintData();
  // A job that drew no page, or whose file is missing or empty afterwards,
  // printed nothing though the printer took it.
  if (adapter.PagesPrinted() == 0) return EPrintResult::kFailed;
  const std::optional<std::filesystem::path> file = OutputFileOf(PrinterData());
  if (!file) return EPrintResult::kDone;
  const std::optional<std::filesystem::file_time_type> before = file == directFile ? directBefore : std::nullopt;
  return WroteItsFile(*file, before) ? EPrintResult::kDone : EPrintResult::kFailed;
}
