#pragma once
// OoReportEntry: the base of the build pages that show a report (the build
// evaluation, the response power). Attached with a report, the page makes
// the report's read-only grid (window 100, named as the page) that fills
// the page's content, copies and prints; the grid takes the first focus.
#include "ui/views/build/entry/OoBaseEntry.h"

#include <memory>
#include <string>

class OoExportableGridView;
class OoReport;
class OoReportTable;

class OoReportEntry : public OoBaseEntry {
 public:
  static constexpr int kReportId = 100;

  OoReportEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId);
  ~OoReportEntry() override;

  void Layout() override;
  void SetInitialFocus() override;
  OoPrintout* CreatePrintout(OoPrintInfo* info) override;
  bool CanPrint() override { return m_view != nullptr; }

  OoExportableGridView* GetReportView() const { return m_view; }

 protected:
  // The page, then the report's grid (once, and only with a report) named
  // name, laid out.
  void AttachReport(const std::shared_ptr<OoReport>& report, const std::string& name);

 private:
  std::shared_ptr<OoReportTable> m_table;
  OoExportableGridView* m_view = nullptr;
};
