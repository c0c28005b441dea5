#pragma once
// OoGraphPrintout: the print job of one graph holder, one page. The page is
// drawn as a file target (the graphs then draw their backgrounds and
// legend as for an export), with the holder told whether the job is a
// preview; the graphs' extent counts at most 4096 each way and the picture
// is fitted into the page rectangle keeping its aspect ratio.
#include "ui/toolkit/desktop/OoPrintout.h"

#include <memory>
#include <string>

struct OoGraphPrintJob;
class OoGraphHolder;

// The largest extent of the graphs a page is fitted to, each way.
inline constexpr int kMaxPrintedGraphExtent = 4096;

class OoGraphPrintout : public OoPrintout {
 public:
  OoGraphPrintout(OoPrintableWindow* window, std::unique_ptr<OoGraphPrintJob> job);
  ~OoGraphPrintout() override;

  bool IsGraphPrintout() override { return true; }
  void PrintPage(OoDC& dc, int page, const OoRect& pageRect, bool preview) override;
  std::string GetKindName() const { return "Graph"; }

  const std::string& GetTitle() const;
  OoGraphHolder* GetHolder() const;

 private:
  std::unique_ptr<OoGraphPrintJob> m_job;
};
