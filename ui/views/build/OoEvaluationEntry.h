#pragma once
// OoEvaluationEntry: the page that shows the build evaluation of the design
// chosen so far (page kind 13, after the factor or fraction page of the
// regular two-level, minimum-run, irregular, Plackett-Burman, Taguchi and
// definitive screening builds). Made, it runs "Evaluating design" as a
// progress task: it builds the design (unless the context holds it built),
// reuses the context's build evaluation unless none was made or it was made
// for another highest alias degree (math preference BuildMaxAliasDegree),
// and makes the report. The report fills the page in a read-only grid,
// which copies and prints it. A build that fails leaves the page without a
// report; the page factory then takes the build to another page.
#include "builders/driver/OoDesignBuilder.h"
#include "ui/views/build/OoBaseEntry.h"

#include <memory>

class OoBuildEvalReport;
class OoExportableGridView;
class OoReportTable;

class OoEvaluationEntry : public OoBaseEntry, public OoDesignBuilder {
 public:
  static constexpr int kReportId = 100;

  OoEvaluationEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId);
  ~OoEvaluationEntry() override;

  // The page, then the report's grid.
  void OnAttached() override;
  void Layout() override;
  void SetInitialFocus() override;
  OoPrintout* CreatePrintout(OoPrintInfo* info) override;
  bool CanPrint() override { return m_view != nullptr; }

  const std::shared_ptr<OoBuildEvalReport>& GetReport() const { return m_report; }
  OoExportableGridView* GetReportView() const { return m_view; }

 private:
  // The job of the progress task.
  void Evaluate();

  std::shared_ptr<OoBuildEvalReport> m_report;
  std::shared_ptr<OoReportTable> m_table;
  OoExportableGridView* m_view = nullptr;
};
