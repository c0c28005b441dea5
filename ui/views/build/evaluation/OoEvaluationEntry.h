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
#include "ui/views/build/evaluation/OoReportEntry.h"

#include <memory>

class OoBuildEvalReport;

class OoEvaluationEntry : public OoReportEntry, public OoDesignBuilder {
 public:
  OoEvaluationEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId);
  ~OoEvaluationEntry() override;

  // The page, then the report's grid.
  void OnAttached() override;

  const std::shared_ptr<OoBuildEvalReport>& GetReport() const { return m_report; }

 private:
  // The job of the progress task.
  void Evaluate();

  std::shared_ptr<OoBuildEvalReport> m_report;
};
