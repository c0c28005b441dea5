#pragma once
// OoResponsePowerEntry: the power page of a factorial build (page kind 17),
// after the response page when some response has both a delta and a sigma.
// Made, it takes the response power report of the build context (the
// builder set up when it is not yet); without one it throws
// std::runtime_error "Couldn't create power report!", and the design-build
// window stays on the response page without a message. The report fills the
// page in a read-only grid, which copies and prints it. It is the last page:
// Continue reads "Finish".
#include "ui/views/build/evaluation/OoReportEntry.h"

#include <memory>

class OoResponsePowerReport;

class OoResponsePowerEntry : public OoReportEntry {
 public:
  OoResponsePowerEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId);
  ~OoResponsePowerEntry() override;

  // The page, then the report's grid.
  void OnAttached() override;
  bool IsFinalPage() override { return true; }

  const std::shared_ptr<OoResponsePowerReport>& GetReport() const { return m_report; }

 private:
  std::shared_ptr<OoResponsePowerReport> m_report;
};
