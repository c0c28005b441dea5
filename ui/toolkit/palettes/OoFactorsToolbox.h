#pragma once
// The "Factors Tool" palette (command 32010) over two pages its maker gives
// ("Gauges" and "Sheet"). It listens to its view's broadcasts: a changed
// graph view (1001) or a moved flag (1004) refreshes both pages and fits the
// palette to them; 1017 goes to the first page.
#include "foundation/tables/LBroadcaster.h"
#include "ui/toolkit/palettes/OoToolbox.h"

class OoFactorsToolbox : public OoToolbox, public LListener {
 public:
  static constexpr int kCommandId = 32010;
  static constexpr int kRefreshKey = 200000;

  OoFactorsToolbox(wxWindow* parent, LBroadcaster& view, OoToolDialog* gauges, OoToolDialog* sheet);
  void OnMessage(std::uint16_t id, void* parameter) override;
  // A notification to the palette goes to both pages.
  void Notify(const OoPropertyKey& key) override;
};
