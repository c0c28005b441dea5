#pragma once
// The print steps of a shell view: each step handed to the view's own
// OnBeginPrinting, OnPrint and OnEndPrinting.
#include "ui/toolkit/desktop/OoPrintout.h"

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
