/*
 * The page wraps a report in a table, puts a read-only grid window on that table and hands the
 * grid to the base page as command target and page grid. Derived pages call AttachReport from
 * their OnAttached. Focus, layout and printing then all hinge on whether the grid window came into
 * being.
 */
#include "ui/views/build/evaluation/OoReportEntry.h"

#include "preferences/groups/OoFontPrefs.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/views/design/runsheet/OoReportTable.h"

#include <algorithm>

namespace {

// WS_VSCROLL | WS_HSCROLL.
constexpr std::uint32_t kReportStyles = 0x300000u;

}  // namespace

OoReportEntry::OoReportEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style, int templateId)
    : OoBaseEntry(parent, context, style, templateId) {}

OoReportEntry::~OoReportEntry() = default;

void OoReportEntry::AttachReport(const std::shared_ptr<OoReport>& report, const std::string& name) {
  OoBaseEntry::OnAttached();
  if (report != nullptr && m_view == nullptr) {
    m_table = std::make_shared<OoReportTable>(report);
    // The view is kept in m_view only once its window exists. If CreateWnd returns 0 the view is
    // deleted and m_view stays null, so CanPrint says no, CreatePrintout gives null and the page
    // itself takes the focus.
    auto* view = new OoExportableGridView(GetPeer(), kReportId, m_table, name, GetSheetFont());
    view->AddStyleBits(kReportStyles);
    OoWindowSpec spec = view->GetSpec();
    spec.id = kReportId;
    // A provisional size; the Layout call below replaces it.
    spec.rect = OoRect{0, 0, 200, 100};
    if (view->CreateWnd(&spec) == 0) {
      delete view;
    } else {
      m_view = view;
      SetCommandTarget(view);
      SetPageGrid(view);
    }
  }
  Layout();
}

void OoReportEntry::Layout() {
  OoBaseEntry::Layout();
  const OoRect& content = GetContentRect();
  // The bottom edge is held at least one unit below the top: a content area from 40 to 30 gives a
  // grid from 40 to 41.
  if (m_view != nullptr && m_view->GetPeer() != nullptr)
    m_view->SetBounds(OoRect{content.left, content.top, content.right, std::max(content.top + 1, content.bottom)},
                      true);
}

void OoReportEntry::SetInitialFocus() {
  if (m_view != nullptr && m_view->GetPeer() != nullptr) {
    m_view->Activate();
    return;
  }
  SetFocus();
}

OoPrintout* OoReportEntry::CreatePrintout(OoPrintInfo* info) {
  return m_view != nullptr ? m_view->CreatePrintout(info) : nullptr;
}
