#pragma once
// OoOverlayRangeReport: the graphical optimization criteria as a table: each
// factor's search range, then each response-side criterion's overlay limits.
// It reads the optimization at every write.
#include "reports/optimization/OoOptiReportBase.h"

#include <memory>

class OoOverlayRangeReport : public OoOptiReportBase {
 public:
  using OoOptiReportBase::OoOptiReportBase;

  void Write(OoExportStream& stream, const OoRect& range) override;
  int GetColumnWidthPrefIndex() const override { return 21; }
};

// A new report of the optimization, owned by the caller.
std::unique_ptr<OoOverlayRangeReport> CreateOverlayRangeReport(std::shared_ptr<OoOptimization> optimization);
