/*
 * Relays view broadcasts and palette notifications to the two pages, relying on the order in which
 * they are added: gauges at 0, sheet at 1.
 */
#include "ui/toolkit/palettes/OoFactorsToolbox.h"

namespace {

constexpr std::uint16_t kMsgGraphViewChanged = 1001;
constexpr std::uint16_t kMsgFlagMoved = 1004;
constexpr std::uint16_t kMsgGaugesOnly = 1017;

}  // namespace

OoFactorsToolbox::OoFactorsToolbox(wxWindow* parent, LBroadcaster& view, OoToolDialog* gauges, OoToolDialog* sheet)
    : OoToolbox(parent, kCommandId, "Factors Tool") {
  AddPage(gauges, "Gauges");
  AddPage(sheet, "Sheet");
  // Comes last, so that the pages are in place before a broadcast can arrive.
  view.AddListener(this);
}

void OoFactorsToolbox::OnMessage(std::uint16_t id, void* /*parameter*/) {
  if (id == kMsgGraphViewChanged || id == kMsgFlagMoved) {
    for (int i = 0; i < GetPageCount(); ++i) GetPage(i)->Notify(OoPropertyKey(kRefreshKey, 0));
    // Fits only after the refresh, since refreshed pages may need another size.
    FitToPages();
  } else if (id == kMsgGaugesOnly) {
    if (OoToolDialog* gauges = GetPage(0)) gauges->Notify(OoPropertyKey(kMsgGaugesOnly, 0));
  }
}

void OoFactorsToolbox::Notify(const OoPropertyKey& key) {
  for (int i = 0; i < GetPageCount(); ++i) GetPage(i)->Notify(key);
}
