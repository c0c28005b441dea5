/*
 * Keeps the page settings and printer data as process-wide statics and runs the dialog that edits
 * them. RunPageSetupDialog presets the dialog from both records and writes them back only after
 * OK.
 */
#include "ui/toolkit/desktop/PageSetup.h"

#include <wx/cmndata.h>
#include <wx/generic/prntdlgg.h>
#include <wx/window.h>

wxPrintData& PrinterData() {
  static wxPrintData data;
  return data;
}

OoPageSettings& GetPageSettings() {
  static OoPageSettings settings;
  return settings;
}

bool RunPageSetupDialog(wxWindow* owner) {
  OoPageSettings& kept = GetPageSettings();
  // Counted before the dialog shows, so cancelled runs count too.
  ++kept.uses;
  wxPageSetupDialogData data(PrinterData());
  data.EnableMargins(true);
  // A desktop without printers may name no paper: an earlier OK is what
  // counts.
  if (kept.accepted) {
    if (kept.orientation == 1 || kept.orientation == 2)
      data.GetPrintData().SetOrientation(kept.orientation == 2 ? wxLANDSCAPE : wxPORTRAIT);
    data.SetMarginTopLeft(wxPoint(kept.margins.left, kept.margins.top));
    data.SetMarginBottomRight(wxPoint(kept.margins.right, kept.margins.bottom));
  }
  wxGenericPageSetupDialog dialog(owner != nullptr ? owner : wxGetActiveWindow(), &data);
  if (dialog.ShowModal() != wxID_OK) return false;
  const wxPageSetupDialogData& result = dialog.GetPageSetupDialogData();
  PrinterData() = result.GetPrintData();
  // The rectangle holds four distances from the paper's edges, not two corners: margins of 20 all
  // round are stored as 20, 20, 20, 20.
  kept.margins = OoRect{result.GetMarginTopLeft().x, result.GetMarginTopLeft().y, result.GetMarginBottomRight().x,
                        result.GetMarginBottomRight().y};
  kept.minimumMargins = OoRect{result.GetMinMarginTopLeft().x, result.GetMinMarginTopLeft().y,
                               result.GetMinMarginBottomRight().x, result.GetMinMarginBottomRight().y};
  kept.paperSize = static_cast<int>(result.GetPrintData().GetPaperId());
  kept.paper = OoSize{result.GetPaperSize().x, result.GetPaperSize().y};
  const int orientation = static_cast<int>(result.GetPrintData().GetOrientation());
  // Another value leaves the orientation of an earlier OK in place.
  if (orientation == 1 || orientation == 2) kept.orientation = orientation;
  kept.accepted = true;
  return true;
}
