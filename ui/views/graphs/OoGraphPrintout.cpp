/*
 * Draws the graphs of one holder on a printed page. PrintPage takes the holder from the job the
 * printout owns, switches a printer back end to file mode while it draws, and has the holder fit
 * its content to the page. Without a job there is no holder and nothing is drawn.
 */
#include "ui/views/graphs/OoGraphPrintout.h"

#include "drawing/dc/DCImp.h"
#include "drawing/dc/OoDC.h"
#include "drawing/holder/OoGraphHolder.h"

#include <algorithm>
#include <utility>

namespace {

// A printer's back end draws as a file target while the page is drawn, and
// the holder knows whether the job is a preview; both come back on every
// exit.
class PrintingAsFile {
 public:
  // The kind is read before it is changed, because afterwards the destructor could not tell a
  // printer from a file target.
  PrintingAsFile(DCImp& imp, OoGraphHolder& holder, bool preview)
      : m_imp(imp), m_holder(holder), m_printer(imp.GetKind() == kDrawingPrinter) {
    if (!m_printer) return;
    m_imp.SetKind(kDrawingFile);
    m_holder.SetPreviewMark(preview ? 1 : 0);
  }
  ~PrintingAsFile() {
    m_holder.SetPreviewMark(0);
    if (m_printer) m_imp.SetKind(kDrawingPrinter);
  }
  PrintingAsFile(const PrintingAsFile&) = delete;
  PrintingAsFile& operator=(const PrintingAsFile&) = delete;

 private:
  DCImp& m_imp;
  OoGraphHolder& m_holder;
  bool m_printer;
};

}  // namespace

// The base is built before m_job, so the title is read while the pointer still holds the job.
OoGraphPrintout::OoGraphPrintout(OoPrintableWindow* window, std::unique_ptr<OoGraphPrintJob> job)
    : OoPrintout(window, job ? job->title : std::string()), m_job(std::move(job)) {}

OoGraphPrintout::~OoGraphPrintout() = default;

const std::string& OoGraphPrintout::GetTitle() const {
  static const std::string none;
  return m_job ? m_job->title : none;
}

OoGraphHolder* OoGraphPrintout::GetHolder() const { return m_job ? m_job->holder : nullptr; }

void OoGraphPrintout::PrintPage(OoDC& dc, int /*page*/, const OoRect& /*pageRect*/, bool preview) {
  OoGraphHolder* holder = GetHolder();
  if (holder == nullptr || !dc.HasBackEnd()) return;
  const PrintingAsFile printing(dc.BackEnd(), *holder, preview);
  OoSize extent = holder->GetContentSize();
  // Each side is capped on its own: 6000 by 3000 becomes 4096 by 3000.
  extent.width = std::min(extent.width, kMaxPrintedGraphExtent);
  extent.height = std::min(extent.height, kMaxPrintedGraphExtent);
  const OoSize target{this->pageRect.right - this->pageRect.left, this->pageRect.bottom - this->pageRect.top};
  holder->DrawFitted(dc, extent, target);
}
