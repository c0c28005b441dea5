#pragma once
// The print steps of a shell view: each step handed to the view's own
// OnBeginPrinting, OnPrint and OnEndPrinting; and how a view's print job that
// did not print is told to the user.
#include "foundation/text/MessageCatalogue.h"
#include "foundation/text/MessageIds.h"
#include "ui/toolkit/desktop/OoPrintout.h"
#include "ui/toolkit/desktop/PrinterJobs.h"

template <class View>
class ViewPrintSteps : public OoPrintSteps {
 public:
  explicit ViewPrintSteps(View& view) : m_view(view) {}
  int BeginPrinting(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device) override {
    return m_view.OnBeginPrinting(printout, dc, device);
  }
  void PrintPage(OoPrintout& printout, OoDC& dc, const OoPrintDevice& device, int page, int lastPage) override {
    m_view.OnPrint(printout, dc, device, page, lastPage);
  }
  void EndPrinting(OoPrintout& printout) override { m_view.OnEndPrinting(printout); }

 private:
  View& m_view;
};

// A failed job is said in an error box; a job the user cancelled ends quietly.
inline void ShowPrintJobFailure(EPrintResult result) {
  if (result != EPrintResult::kFailed) return;
  QueueMessage(kMsgPrintJobFailed);
  ShowQueuedError();
}
