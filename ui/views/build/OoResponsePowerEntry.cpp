/*
 * Shows the power report of a build's responses as a page with a grid. The constructor makes the
 * report and throws if there is none, so an existing page has one. Once attached, the page wraps
 * the report in a table and creates the grid, which then serves layout, focus, commands and
 * printing.
 */
#include "ui/views/build/OoResponsePowerEntry.h"

#include "preferences/groups/OoFontPrefs.h"
#include "reports/evaluation/OoResponsePowerReport.h"
#include "script/ScriptDesignCommands.h"
#include "ui/toolkit/grid/OoExportableGridView.h"
#include "ui/views/design/runsheet/OoReportTable.h"

#include <algorithm>
#include <stdexcept>

namespace {

// WS_VSCROLL | WS_HSCROLL.
constexpr std::uint32_t kReportStyles = 0x300000u;

}  // namespace

OoResponsePowerEntry::OoResponsePowerEntry(wxWindow* parent, OoBuildContext& context, const OoEntryStyle& style,
                                           int templateId)
    : OoBaseEntry(parent, context, style, templateId) {
  Spec().text = "OoResponsePowerEntry";
  m_report = OoResponsePowerSetup::BuildReport(context);
  if (m_report == nullptr) throw std::runtime_error("Couldn't create power report!");
}

OoResponsePowerEntry::~OoResponsePowerEntry() = default;

void OoResponsePowerEntry::OnAttached() {
  OoBaseEntry::OnAttached();
  // The test for an existing view keeps a repeated attach from making a second grid.
  if (m_report != nullptr && m_view == nullptr) {
    m_table = std::make_shared<OoReportTable>(m_report);
    auto* view = new OoExportableGridView(GetPeer(), kReportId, m_table, "OoResponsePowerEntry", GetSheetFont());
    view->AddStyleBits(kReportStyles);
    OoWindowSpec spec = view->GetSpec();
    spec.id = kReportId;
    // A provisional size; the Layout call at the end sets the real bounds.
    spec.rect = OoRect{0, 0, 200, 100};
    // Zero means that the window wasn't created. The view is deleted and m_view stays null, which
    // layout, focus and printing each check for.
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

void OoResponsePowerEntry::Layout() {
  OoBaseEntry::Layout();
  const OoRect& content = GetContentRect();
  // Keeps the grid at least one unit high: with top 40 and bottom 30 the lower edge becomes 41.
  if (m_view != nullptr && m_view->GetPeer() != nullptr)
    m_view->SetBounds(OoRect{content.left, content.top, content.right, std::max(content.top + 1, content.bottom)},
                      true);
}

void OoResponsePowerEntry::SetInitialFocus() {
  if (m_view != nullptr && m_view->GetPeer() != nullptr) {
    m_view->Activate();
    return;
  }
  // Without a grid the page takes the focus itself.
  SetFocus();
}

OoPrintout* OoResponsePowerEntry::CreatePrintout(OoPrintInfo* info) {
  return m_view != nullptr ? m_view->CreatePrintout(info) : nullptr;
}
