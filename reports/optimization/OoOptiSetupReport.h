#pragma once
// OoOptiSetupReport: the numerical optimization criteria as a table: each
// factor's search range, then each criterion's goal, limits, weights and
// importance. It reads the optimization at every write.
#include "reports/optimization/OoOptiReportBase.h"

#include <memory>

class OoOptiSetupReport : public OoOptiReportBase {
 public:
  using OoOptiReportBase::OoOptiReportBase;

  void Write(OoExportStream& stream, const OoRect& range) override;
  int GetColumnWidthPrefIndex() const override { return 20; }
};

// A new report of the optimization, owned by the caller.
std::unique_ptr<OoOptiSetupReport> CreateOptiSetupReport(std::shared_ptr<OoOptimization> optimization);
